// On a screen of two device pixels per logical pixel (this program runs with
// QT_SCALE_FACTOR=2): the control at a frame scale of 2 shows every pixel of its canvas on a
// device pixel, and a stack grabs its pages and plays its transitions at device pixels, so a
// transition is as sharp as the pages.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "platform/gui/ImageFile.h"
#include "tests/support/StackFixture.h"

namespace trelvix {
namespace {

using namespace std::chrono_literals;

QImage Rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// A page of columns one device pixel wide, in two colours by turns.
class StripedPage : public QWidget {
public:
    StripedPage(QColor a, QColor b) : A(a), B(b) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int i = 0; i < width() * 2; ++i)
            painter.fillRect(QRectF(i * 0.5, 0, 0.5, height()), i % 2 ? B : A);
    }

private:
    QColor A, B;
};

// Whether some device pixel differs from its right neighbour within the same logical pixel:
// an image scaled up from logical pixels has none.
bool HasDetailFinerThanALogicalPixel(const QImage& image)
{
    const QImage rgb = Rgb(image);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x + 1 < rgb.width(); x += 2)
            if (rgb.pixel(x, y) != rgb.pixel(x + 1, y))
                return true;
    return false;
}

TEST(ScaledScreen, TheScreenHasTwoDevicePixelsPerLogicalPixel)
{
    QWidget window;
    EXPECT_EQ(window.devicePixelRatioF(), 2);
}

TEST(ScaledScreen, AControlAtFrameScaleTwoShowsItsCanvasPixelForPixel)
{
    const auto picture = test::DistinctPicture(8, 6);
    for (const qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        TTrelvix c;
        c.SetBitmap(picture.get());
        c.resize(4, 3);
        c.SetFrameScale(scale);
        c.SetOperation(aoFade);
        c.SetProgress(255);
        const QImage shown = Rgb(c.grab().toImage());
        ASSERT_EQ(shown.size(), QSize(8, 6));
        // At scale 2 the whole picture, one pixel each; at scale 1 its top-left quarter, each
        // pixel doubled both ways.
        EXPECT_EQ(shown == Rgb(ToQImage(*picture)), scale == 2);
        EXPECT_EQ(HasDetailFinerThanALogicalPixel(shown), scale == 2);
    }
}

TEST(ScaledScreen, AStackPlaysAtDevicePixels)
{
    TTrelvixStack stack;
    test::TSteppedStack steps(stack);
    auto* first = new StripedPage(QColor(250, 250, 250), QColor(20, 20, 20));
    auto* second = new StripedPage(QColor(220, 30, 30), QColor(30, 30, 220));
    stack.addWidget(first);
    stack.addWidget(second);
    stack.SetOperation(aoSlider);
    stack.SetDuration(100);
    stack.resize(30, 20);
    stack.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stack));
    const QImage from = Rgb(first->grab().toImage());
    ASSERT_EQ(from.size(), QSize(60, 40));
    ASSERT_TRUE(HasDetailFinerThanALogicalPixel(from));

    stack.setCurrentIndex(1);
    TTrelvix* player = test::PlayerOf(stack);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->FrameScale(), 2);
    player->PaintNow();
    EXPECT_EQ(player->Surface().Width(), 60);
    EXPECT_EQ(player->Surface().Height(), 40);
    EXPECT_EQ(Rgb(stack.grab().toImage()), from);

    steps.Advance(50ms);
    const QImage half = Rgb(stack.grab().toImage());
    EXPECT_TRUE(HasDetailFinerThanALogicalPixel(half));
    EXPECT_GT(test::CountOf(half, QColor(220, 30, 30)), 0);
    EXPECT_GT(test::CountOf(half, QColor(20, 20, 20)), 0);

    steps.Advance(50ms);
    EXPECT_FALSE(stack.InTransition());
    EXPECT_EQ(Rgb(stack.grab().toImage()), Rgb(second->grab().toImage()));
}

} // namespace
} // namespace trelvix

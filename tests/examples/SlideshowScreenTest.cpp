// The slideshow half-way from one picture to the next: what is shown holds parts of both.
// Offscreen it is checked on the window's own grab; on an X server (QT_QPA_PLATFORM=xcb, see
// tests/CMakeLists.txt) on what the screen shows. With TRELVIX_SCREENSHOT=FILE the X server
// test also writes the window, as it is on the screen, to FILE (docs/slideshow.png is made so).
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "examples/slideshow/SlideshowWindow.h"
#include "tests/support/ScreenImages.h"

namespace slideshow {
namespace {

using namespace std::chrono_literals;
using trelvix::test::PixelsOf;

// A landscape of 480 x 320: hills under a sky, by day or at dusk.
QImage Landscape(bool day)
{
    QImage picture(480, 320, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 220);
    sky.setColorAt(0, day ? QColor(70, 140, 230) : QColor(40, 30, 90));
    sky.setColorAt(1, day ? QColor(200, 230, 255) : QColor(250, 130, 70));
    painter.fillRect(picture.rect(), sky);
    if (day) {
        QRadialGradient sun(360, 80, 40);
        sun.setColorAt(0, QColor(255, 250, 200));
        sun.setColorAt(1, QColor(255, 210, 60));
        painter.setBrush(sun);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(360, 80), 36, 36);
    } else {
        QRandomGenerator stars(7);
        painter.setPen(QColor(255, 255, 230));
        for (int i = 0; i < 60; ++i)
            painter.drawPoint(stars.bounded(480), stars.bounded(110));
        painter.setBrush(QColor(255, 240, 200));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(110, 60), 18, 18);
    }
    const QColor far = day ? QColor(90, 160, 90) : QColor(60, 40, 80);
    const QColor near = day ? QColor(40, 120, 50) : QColor(30, 20, 45);
    QPainterPath hills;
    hills.moveTo(0, 230);
    hills.cubicTo(120, 150, 220, 250, 330, 190);
    hills.cubicTo(400, 150, 450, 180, 480, 200);
    hills.lineTo(480, 320);
    hills.lineTo(0, 320);
    painter.fillPath(hills, far);
    QPainterPath valley;
    valley.moveTo(0, 280);
    valley.cubicTo(160, 230, 300, 310, 480, 250);
    valley.lineTo(480, 320);
    valley.lineTo(0, 320);
    painter.fillPath(valley, near);
    return picture;
}

// A slideshow of two landscapes in a window of 640 x 400, brought half-way from the first to
// the second by an Iris of a second on a clock the test holds still.
class SlideshowShowcase {
public:
    SlideshowShowcase()
    {
        Landscape(true).save(Folder.filePath(QStringLiteral("1-day.png")));
        Landscape(false).save(Folder.filePath(QStringLiteral("2-dusk.png")));
        Pictures.emplace(Folder.path());
        TOptions options;
        options.Folder = Folder.path();
        options.Effect = trelvix::aoIris;
        options.Duration = 1000;
        options.Easing = QEasingCurve::Linear;
        options.Interval = 60000;
        Window.emplace(*Pictures, options);
        Window->Control().SetClock([this] { return Now; });
        Window->Control().SetInterval(15);
        Window->resize(640, 400);
    }

    void ShowHalfWay()
    {
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*Window));
        ASSERT_TRUE(Window->Start());
        Now += 1000ms;  // the first picture comes in whole
        for (QDeadlineTimer deadline(10000); Window->InTransition() && !deadline.hasExpired();)
            QTest::qWait(10);
        ASSERT_FALSE(Window->InTransition());
        From = Window->grab().toImage();
        Window->Next();
        ASSERT_TRUE(Window->InTransition());
        Now += 500ms;
        QSignalSpy ticks(&Window->Control(), &trelvix::TTrelvix::ProgressChanged);
        ASSERT_TRUE(ticks.wait(10000));
    }

    QTemporaryDir Folder;
    std::optional<TPictureList> Pictures;
    std::optional<TSlideshowWindow> Window;
    std::chrono::nanoseconds Now{0};
    QImage From;
};

// The second picture as the window shows it once it has come in.
QImage Letterboxed(const QImage& picture, QSize size)
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(20, 0, 600, 400), picture);
    return frame;
}

void ExpectPartsOfBothPictures(const QImage& shown, const QImage& from, const QImage& to)
{
    ASSERT_EQ(shown.size(), from.size());
    const int differing = PixelsOf(from, from, to);
    ASSERT_GT(differing, 100000);
    // The iris half open: about a fifth of the window the new picture, the rest the old.
    EXPECT_GT(PixelsOf(shown, from, to), differing / 4);
    EXPECT_GT(PixelsOf(shown, to, from), differing / 10);
}

TEST(SlideshowHalfWay, TheWindowsGrabShowsPartsOfBothPictures)
{
    SlideshowShowcase show;
    show.ShowHalfWay();
    ExpectPartsOfBothPictures(show.Window->grab().toImage(), show.From,
                              Letterboxed(Landscape(false), show.From.size()));
}

TEST(SlideshowOnXServer, HalfWayTheScreenShowsPartsOfBothPictures)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "grabs the screen of an X server (QT_QPA_PLATFORM=xcb)";
    SlideshowShowcase show;
    show.Window->move(40, 40);
    show.ShowHalfWay();
    QScreen* screen = show.Window->screen();
    const QRect area = show.Window->geometry();
    const QImage drawn = show.Window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = trelvix::test::ScreenOnceItShows(screen, area, drawn);
    EXPECT_EQ(shown, drawn);
    ExpectPartsOfBothPictures(shown, show.From, Letterboxed(Landscape(false), show.From.size()));
    if (const QByteArray path = qgetenv("TRELVIX_SCREENSHOT"); !path.isEmpty()) {
        EXPECT_TRUE(shown.save(QString::fromLocal8Bit(path)));
    }
}

} // namespace
} // namespace slideshow

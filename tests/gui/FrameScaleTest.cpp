// The control's frame scale: its canvas drawn at device pixels (FrameScale pixels per logical
// pixel) and shown over its logical size. At the default scale of 1 nothing changes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QImage>
#include <QSignalSpy>

#include "tests/support/ControlFixture.h"
#include "tests/support/TimedRun.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;
using test::SetPicture;
using test::TextOf;

// The control painted into an image of its size at `ratio` device pixels per logical one.
QImage RenderedAt(TTrelvix& c, qreal ratio)
{
    QImage image(c.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    c.render(&image);
    return image;
}

Rows TextOfImage(const QImage& image)
{
    TBitmap copy;
    copy.SetSize(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            copy.ScanLine(y)[x] = image.pixel(x, y) & 0xFFFFFFu;
    return TextOf(copy);
}

TEST(FrameScale, DefaultsToOneAndIgnoresValuesNotAboveZero)
{
    TTrelvix c;
    c.resize(5, 3);
    EXPECT_EQ(c.FrameScale(), 1);
    EXPECT_EQ(c.FrameWidth(), 5);
    EXPECT_EQ(c.FrameHeight(), 3);
    for (const qreal bad : {0.0, -2.0, std::numeric_limits<qreal>::quiet_NaN(),
                            std::numeric_limits<qreal>::infinity()}) {
        c.SetFrameScale(bad);
        EXPECT_EQ(c.FrameScale(), 1) << bad;
    }
    // Rounded as Qt rounds the size of a grab: 5 x 1.5 = 7.5 -> 8, 3 x 1.5 = 4.5 -> 5.
    c.SetFrameScale(1.5);
    EXPECT_EQ(c.FrameWidth(), 8);
    EXPECT_EQ(c.FrameHeight(), 5);
}

// A picture of the control's device pixels, on a device with two pixels per logical one: at
// scale 2 every pixel of the picture is a pixel of the device; at scale 1 the canvas holds the
// logical size only, and each of its pixels covers two by two device pixels.
TEST(FrameScale, AtTheDeviceRatioEveryCanvasPixelIsADevicePixel)
{
    const Rows picture = {"abcd", "efgh"};
    struct Case {
        qreal Scale;
        Rows Surface;
        Rows Shown;
    };
    const Case cases[] = {
        {2, picture, picture},
        {1, {"ab"}, {"aabb", "aabb"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Scale);
        TTrelvix c;
        SetPicture(c, picture);
        c.resize(2, 1);
        c.SetFrameScale(k.Scale);
        c.SetOperation(aoFade);
        c.SetProgress(255);  // the whole picture
        c.PaintNow();
        EXPECT_EQ(TextOf(c.Surface()), k.Surface);
        EXPECT_EQ(TextOfImage(RenderedAt(c, 2)), k.Shown);
    }
}

// A one-colour frame takes the canvas's shortcut to the screen: it still covers exactly the
// control.
TEST(FrameScale, AUniformFrameFillsTheControl)
{
    TTrelvix c;
    SetPicture(c, {"aaaa", "aaaa"});
    c.resize(2, 1);
    c.SetFrameScale(2);
    c.SetOperation(aoFade);
    c.SetProgress(255);
    c.PaintNow();
    EXPECT_EQ(TextOfImage(RenderedAt(c, 2)), (Rows{"aaaa", "aaaa"}));
}

// Effects lay out their geometry on the canvas, and a timed run takes its end for the
// canvas's size: a Slider over a control of 4 x 2 at scale 2 travels 8 pixels.
TEST(FrameScale, EffectsAndTheirEndsUseTheCanvasSize)
{
    test::TSteppedClock clock;
    TTrelvix c;
    SetPicture(c, {"abcdefgh", "ijklmnop", "qrstuvwx", "yz012345"});
    c.resize(4, 2);
    c.SetFrameScale(2);
    c.SetOperation(aoSlider);
    c.SetClock(clock.Reader());
    c.SetDuration(100);
    QSignalSpy progress(&c, &TTrelvix::ProgressChanged);
    const std::vector<test::TPaint> paints = test::PlaySteppedRun(c, clock, std::chrono::milliseconds(50));
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].Progress, 4);  // half of 8
    EXPECT_TRUE(paints[1].Done);
    EXPECT_EQ(paints[1].Progress, 8);
    EXPECT_EQ(TextOf(c.Surface()), (Rows{"abcdefgh", "ijklmnop", "qrstuvwx", "yz012345"}));
}

} // namespace
} // namespace trelvix

// FillMode: the picture and the backdrop fitted to the control's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ControlFixture.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;
using test::SetPicture;
using test::TextOf;

// What a designer shows: the whole picture as the control fits it. The cases need no scaling
// (a uniform picture, or an aspect kept at its own size), so every pixel is exact; the bars
// and the area beside a padded picture show the background, the picture's pixel (0, 0).
TEST(FillMode, FitsThePictureToTheControl)
{
    struct Case {
        const char* Name;
        TFillMode Mode;
        Rows Picture;
        int Width, Height;
        Rows Shown;
    };
    const Case cases[] = {
        {"pad", TFillMode::Pad, {"ab", "cd"}, 5, 3, {"abaaa", "cdaaa", "aaaaa"}},
        {"fit, bars left and right", TFillMode::PreserveAspectFit, {"ab", "cd"}, 6, 2, {"aaabaa", "aacdaa"}},
        {"fit, bars above and below", TFillMode::PreserveAspectFit, {"ab", "cd"}, 2, 4, {"aa", "ab", "cd", "aa"}},
        {"crop, sides cut", TFillMode::PreserveAspectCrop, {"abcd", "efgh"}, 2, 2, {"bc", "fg"}},
        {"crop, top and bottom cut", TFillMode::PreserveAspectCrop, {"ab", "cd", "ef", "gh"}, 2, 2, {"cd", "ef"}},
        {"stretch", TFillMode::Stretch, {"bb"}, 3, 4, {"bbb", "bbb", "bbb", "bbb"}},
        {"fit, scaled up", TFillMode::PreserveAspectFit, {"b"}, 4, 2, {"bbbb", "bbbb"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        TTrelvix c;
        SetPicture(c, k.Picture);
        c.resize(k.Width, k.Height);
        c.SetFillMode(k.Mode);
        c.SetDesigning(true);
        c.PaintNow();
        EXPECT_EQ(TextOf(c.Surface()), k.Shown);
        EXPECT_EQ(TextOf(*c.Bitmap()), k.Picture) << "the control's own picture stays as it was given";
    }
}

// The effects play on the fitted picture: its sizes set their geometry and their end, and a
// resize fits the picture again. The backdrop is fitted the same way.
TEST(FillMode, EffectsPlayOnTheFittedPictureAndBackdrop)
{
    TTrelvix c;
    c.show();
    SetPicture(c, {"ab", "cd"});
    c.resize(8, 4);
    c.SetOperation(aoSlider);
    c.SetFillMode(TFillMode::Stretch);
    c.SetSteps(1);
    int done = 0;
    c.OnDone = [&](TObject*) { ++done; };
    c.Start();
    for (int tick = 0; tick <= 8; ++tick) {  // Progress 0 .. 8: the stretched picture's width
        c.Tick(nullptr);
        c.PaintNow();
    }
    EXPECT_TRUE(c.Active()) << "a Slider over the stretched picture ends past 8, not past 2";
    c.Tick(nullptr);
    c.PaintNow();
    EXPECT_FALSE(c.Active());
    EXPECT_EQ(done, 1);

    // At Progress -1 a transition shows its backdrop, cropped to the control here.
    TTrelvix t;
    t.show();
    SetPicture(t, {"a"});
    auto backdrop = test::PictureFromText({"bcde", "fghi"});
    t.SetBackdrop(backdrop.get());
    t.resize(2, 2);
    t.SetFillMode(TFillMode::PreserveAspectCrop);
    t.SetOperation(aoFade);
    t.Start();
    t.PaintNow();
    EXPECT_EQ(TextOf(t.Surface()), (Rows{"cd", "gh"}));
    t.resize(4, 2);  // fitted again: now the backdrop's own size
    t.PaintNow();
    EXPECT_EQ(TextOf(t.Surface()), (Rows{"bcde", "fghi"}));
}

// Like the other shaping properties, FillMode cannot change while the control plays.
TEST(FillMode, IsIgnoredWhileActive)
{
    TTrelvix c;
    EXPECT_EQ(c.FillMode(), TFillMode::Pad);
    c.SetFillMode(TFillMode::Stretch);
    EXPECT_EQ(c.FillMode(), TFillMode::Stretch);
    SetPicture(c, {"ab"});
    c.Start();
    c.SetFillMode(TFillMode::PreserveAspectFit);
    EXPECT_EQ(c.FillMode(), TFillMode::Stretch);
    c.Stop();
    c.SetFillMode(TFillMode::PreserveAspectFit);
    EXPECT_EQ(c.FillMode(), TFillMode::PreserveAspectFit);
    EXPECT_TRUE(c.setProperty("FillMode", QVariant::fromValue(TFillMode::PreserveAspectCrop)));
    EXPECT_EQ(c.FillMode(), TFillMode::PreserveAspectCrop);
}

} // namespace
} // namespace trelvix

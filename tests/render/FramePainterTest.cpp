// A frame of the renderer is the control's own paint: same surface, same Progress, same end,
// same error, for every effect over a spread of properties, sizes and Progress values.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "component/effects/EffectTable.h"
#include "render/FramePainter.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/ControlFixture.h"

namespace trelvix {
namespace {

using render::TFramePainter;
using render::TPaintProperties;

struct TPaintCase {
    std::string Name;
    TPaintProperties Properties;
    std::int32_t Width, Height;
};

void PrintTo(const TPaintCase& c, std::ostream* os) { *os << c.Name; }

// Every effect, each with a few combinations: the picture's own size, a larger and a smaller
// control, each modifier, both directions, several Deltas, a Color and an RGB order.
std::vector<TPaintCase> Cases()
{
    struct TVariant {
        const char* Suffix;
        TAnimationModifier Modifier;
        bool Reverse;
        std::int32_t Delta;
        std::int32_t Width, Height;
    };
    const TVariant variants[] = {
        {"Defaults", amLeft, false, 10, 13, 7},
        {"LargerUpReverse", amUp, true, 3, 17, 9},
        {"SmallerRight", amRight, false, 1, 9, 5},
        {"WideDownReverse", amDown, true, 2, 20, 4},
    };
    std::vector<TPaintCase> cases;
    for (const TEffectInfo& effect : Effects)
        for (const TVariant& v : variants) {
            TPaintProperties properties;
            properties.Operation = effect.Operation;
            properties.Modifier = v.Modifier;
            properties.Reverse = v.Reverse;
            properties.Delta = v.Delta;
            properties.Color = RGBColor(0x12, 0x34, 0x56);
            properties.RGBOrder = coGBR;
            cases.push_back({std::string(effect.Name) + v.Suffix, properties, v.Width, v.Height});
        }
    return cases;
}

class RendererMatchesControl : public ::testing::TestWithParam<TPaintCase> {};

TEST_P(RendererMatchesControl, ForEveryProgress)
{
    const TPaintCase& c = GetParam();
    const auto picture = test::DemoLikePicture(13, 7);
    picture->ScanLine(0)[0] = 0x204060;  // a background of its own, unlike the field

    TFramePainter painter(*picture, c.Properties, c.Width, c.Height);
    for (std::int32_t p : {-1, 0, 1, 2, 5, 9, 16, 30, 64, 200, 256, 1000, INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE("Progress " + std::to_string(p));
        // A new control for every paint: the control reports only the first of a series of
        // failing paints.
        TTrelvix control;
        control.SetBitmap(picture.get());
        control.resize(c.Width, c.Height);
        control.SetOperation(c.Properties.Operation);
        control.SetModifier(c.Properties.Modifier);
        control.SetReverse(c.Properties.Reverse);
        control.SetDelta(c.Properties.Delta);
        control.SetColor(c.Properties.Color);
        control.SetRGBOrder(c.Properties.RGBOrder);
        int done = 0;
        control.OnDone = [&](TObject*) { ++done; };
        test::ReportedErrors errors;
        control.SetProgress(p);
        control.PaintNow();

        painter.SetProgress(p);
        std::optional<render::TPaintRecord> record;
        std::string error;
        try {
            record = painter.Paint();
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_TRUE(test::SamePixels(painter.Surface(), control.Surface()));
        EXPECT_EQ(painter.Progress(), control.Progress());
        if (record) {
            EXPECT_TRUE(errors.Messages.empty());
            EXPECT_EQ(record->ProgressIn, p);
            EXPECT_EQ(record->ProgressOut, control.Progress());
            EXPECT_EQ(record->Finished, done == 1);
        } else {
            EXPECT_EQ(errors.Messages, std::vector<std::string>{error});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, RendererMatchesControl, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.Name; });

TEST(FramePainter, AnEmptyPictureShowsTheButtonFaceAsTheControlDoes)
{
    const TBitmap empty;
    TTrelvix control;
    control.resize(4, 3);
    control.PaintNow();
    TFramePainter painter(empty, TPaintProperties{}, 4, 3);
    const render::TPaintRecord record = painter.Paint();
    EXPECT_EQ(painter.Background(), clBtnFace);
    EXPECT_TRUE(test::SamePixels(painter.Surface(), control.Surface()));
    EXPECT_FALSE(record.Finished);
}

} // namespace
} // namespace trelvix

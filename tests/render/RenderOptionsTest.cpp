// The command line read into options: defaults, presets and output kinds. (Bad input is tested
// through the program itself.)
#include <gtest/gtest.h>

#include "component/effects/EffectTable.h"
#include "component/presets/Presets.h"
#include "render/RenderOptions.h"

namespace trelvix::render {
namespace {

// Hands argument lists straight to ParseRenderOptions and compares fields of the returned
// TRenderOptions, with no program run and no state shared between cases. Each list names an --out
// target and either --progress or --play, and the output kind follows from these together with
// --strip. Expected values are partly literals and partly read from PresetFor and the Effects
// table, so the preset loop follows a changed table by itself, while the literal cases do not.
TEST(RenderOptions, DefaultsAreTheControls)
{
    const TRenderOptions o = ParseRenderOptions({"--progress", "5", "--out", "a.png"});
    EXPECT_EQ(o.Properties.Operation, aoMarquee);
    EXPECT_EQ(o.Properties.Modifier, amLeft);
    EXPECT_FALSE(o.Properties.Reverse);
    EXPECT_EQ(o.Properties.Delta, 10);
    EXPECT_EQ(o.Properties.Color, clBlack);
    EXPECT_EQ(o.Properties.RGBOrder, coRGB);
    EXPECT_EQ(o.Steps, 1);
    EXPECT_EQ(o.Interval, 100u);
    EXPECT_EQ(o.MaxFrames, 10000);
    // Neither was given, so both must test as unset rather than hold a made-up path or size.
    EXPECT_FALSE(o.Picture);
    EXPECT_FALSE(o.Size);
    EXPECT_EQ(o.Progress, 5);
    EXPECT_EQ(o.Output, TOutputKind::SingleFrame);
}

TEST(RenderOptions, EveryValueInBothSpellings)
{
    // Mixes --name=value with --name value. The -7 stands as an argument of its own and must be
    // taken as the value of --delta, not as another option. Steps and Interval sit at the ends of
    // their 32-bit ranges, so a narrower or wrongly signed conversion would show.
    const TRenderOptions o = ParseRenderOptions(
        {"--effect=checkerBLINDS", "--modifier", "DOWN", "--reverse", "--delta", "-7", "--steps=-2147483648",
         "--interval", "4294967295", "--color", "#a0b0c0", "--rgb-order", "bgr", "--picture", "p.bmp", "--size",
         "3x4", "--play", "--max-frames", "9", "--keep-frames", "2", "--out", "run.WEBP"});
    EXPECT_EQ(o.Properties.Operation, aoCheckerBlinds);
    EXPECT_EQ(o.Properties.Modifier, amDown);
    EXPECT_TRUE(o.Properties.Reverse);
    EXPECT_EQ(o.Properties.Delta, -7);
    EXPECT_EQ(o.Steps, INT32_MIN);
    EXPECT_EQ(o.Interval, UINT32_MAX);
    // The colour keeps its RRGGBB reading although bgr is given too: the channel order is stored
    // beside it and does not swap its bytes.
    EXPECT_EQ(o.Properties.Color, 0xA0B0C0);
    EXPECT_EQ(o.Properties.RGBOrder, coBGR);
    EXPECT_EQ(o.Picture, "p.bmp");
    EXPECT_EQ(o.Size, (TSize{3, 4}));
    EXPECT_EQ(o.MaxFrames, 9);
    EXPECT_EQ(o.KeepFrames, 2);
    // The extension is matched in any case: run.WEBP counts as .webp.
    EXPECT_EQ(o.Output, TOutputKind::WebP);
}

TEST(RenderOptions, ARunPacedByTime)
{
    const TRenderOptions linear = ParseRenderOptions({"--duration", "1500", "--play", "--out", "a.webp"});
    EXPECT_EQ(linear.Duration, 1500);
    EXPECT_EQ(linear.Easing, QEasingCurve::Linear);
    EXPECT_EQ(linear.Interval, 100u);
    EXPECT_EQ(ParseRenderOptions({"--play", "--out", "a.webp"}).Duration, 0);  // paced by ticks
    // Every name of QEasingCurve::Type, in any case, but those that need more than a name.
    const std::pair<const char*, QEasingCurve::Type> names[] = {
        {"OutBounce", QEasingCurve::OutBounce}, {"inoutsine", QEasingCurve::InOutSine},
        {"OUTCUBIC", QEasingCurve::OutCubic},   {"InQuad", QEasingCurve::InQuad},
        {"cosinecurve", QEasingCurve::CosineCurve}, {"linear", QEasingCurve::Linear}};
    for (const auto& [name, type] : names)
        EXPECT_EQ(ParseRenderOptions({"--duration=300", "--easing", name, "--play", "--out", "a.webp"}).Easing, type)
            << name;
    // A preset's Steps give way to the Duration; its Interval stays.
    const TRenderOptions preset =
        ParseRenderOptions({"--effect", "Fade", "--preset", "--duration", "300", "--play", "--out", "a.webp"});
    EXPECT_EQ(preset.Duration, 300);
    EXPECT_EQ(preset.Interval, PresetFor(aoFade).Interval);
}

TEST(RenderOptions, OutputKinds)
{
    EXPECT_EQ(ParseRenderOptions({"--play", "--out", "frames"}).Output, TOutputKind::FrameDirectory);
    // The closing slash makes it a directory, although the name has a dot in it.
    EXPECT_EQ(ParseRenderOptions({"--play", "--out", "frames.d/"}).Output, TOutputKind::FrameDirectory);
    EXPECT_EQ(ParseRenderOptions({"--play", "--out", "a.webp"}).Output, TOutputKind::WebP);
    // With --strip a .PNG target under --play becomes one picture of 5 frames.
    const TRenderOptions strip = ParseRenderOptions({"--play", "--strip", "5", "--out", "a.PNG"});
    EXPECT_EQ(strip.Output, TOutputKind::Strip);
    EXPECT_EQ(strip.StripFrames, 5u);
}

TEST(RenderOptions, APresetIsTheDemonstrationProgramsAndExplicitValuesWin)
{
    for (const TEffectInfo& effect : Effects) {
        SCOPED_TRACE(effect.Name);
        const TEffectPreset& preset = PresetFor(effect.Operation);
        const TRenderOptions o = ParseRenderOptions({"--effect", effect.Name, "--preset", "--play", "--out", "d"});
        EXPECT_EQ(o.Interval, preset.Interval);
        EXPECT_EQ(o.Steps, preset.Steps);
        // A preset without a Delta must give 1 here, not the 10 that applies without --preset.
        EXPECT_EQ(o.Properties.Delta, preset.Delta.value_or(1));  // the Delta shown at start-up
        EXPECT_EQ(o.Properties.Color, clBlack);
        EXPECT_EQ(o.Properties.RGBOrder, coRGB);
        EXPECT_FALSE(o.Properties.Reverse);
    }
    // The interval stands before --preset and still wins, and --preset stands before the effect it
    // depends on, so the preset can be applied only once the whole line is known. The colour is
    // also accepted without its leading #.
    const TRenderOptions o = ParseRenderOptions({"--interval", "7", "--preset", "--effect", "Blinds", "--delta", "3",
                                                 "--color", "FF0000", "--play", "--out", "d"});
    EXPECT_EQ(o.Interval, 7u);
    EXPECT_EQ(o.Steps, 1);
    EXPECT_EQ(o.Properties.Delta, 3);
    EXPECT_EQ(o.Properties.Color, 0xFF0000);
}

} // namespace
} // namespace trelvix::render

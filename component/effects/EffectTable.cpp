/*
 * Ties each operation to its name, its two drawing routines and its end function in one constant
 * table, and looks rows up by number or by name. Both lookups return a pointer into that table, so
 * callers neither own nor free it, or nullptr when nothing matches.
 */
#include "component/effects/EffectTable.h"

#include <cctype>

#include "component/effects/Effects.h"

namespace trelvix {

// Row order matters: FindEffect picks a row by position and never compares the Operation field. A
// row too few would still compile, leaving a null Name at the end for FindEffectByName to read.
const std::array<TEffectInfo, EffectCount> Effects = {{
    {aoMarquee, "Marquee", DrawMarquee, DrawMarquee, EndOfMarquee},
    {aoBlinds, "Blinds", DrawBlinds, DrawBlindsReverse, EndOfBlinds},
    {aoCheckerboard, "Checkerboard", DrawCheckerboard, DrawCheckerboard, EndOfCheckerboard},
    {aoCrush, "Crush", DrawCrush, DrawCrushReverse, EndOfCrush},
    {aoCrushReveal, "CrushReveal", DrawCrushReveal, DrawCrushRevealReverse, EndOfCrush},
    {aoIris, "Iris", DrawIris, DrawIrisReverse, EndOfIris},
    {aoSlider, "Slider", DrawSlider, DrawSliderReverse, EndOfPictureLength},
    {aoStrip, "Strip", DrawStrip, DrawStripReverse, EndOfPictureLength},
    {aoZoom, "Zoom", DrawZoom, DrawZoom, EndOfZoom},
    {aoFade, "Fade", DrawFade, DrawFade, EndOfFade},
    {aoMosaic, "Mosaic", DrawMosaic, DrawMosaic, EndOfMosaic},
    {aoTwister, "Twister", DrawTwister, DrawTwister, EndOfTurn},
    {aoWave, "Wave", DrawWave, DrawWave, EndOfTurn},
    {aoMonoSlider, "MonoSlider", DrawMonoSlider, DrawMonoSliderReverse, EndOfMonoSlider},
    {aoBands, "Bands", DrawBands, DrawBands, EndOfBands},
    {aoMonoReveal, "MonoReveal", DrawMonoReveal, DrawMonoRevealReverse, EndOfMonoReveal},
    {aoRGB, "RGB", DrawRGB, DrawRGB, EndOfRGB},
    {aoSpiral, "Spiral", DrawSpiral, DrawSpiral, EndOfSpiral},
    {aoCheckerBlinds, "CheckerBlinds", DrawCheckerBlinds, DrawCheckerBlindsReverse, EndOfCheckerBlinds},
}};

const TEffectInfo* FindEffect(int operation)
{
    // Checked while still signed, since the cast below would turn -1 into a huge index.
    if (operation < 0 || operation >= EffectCount)
        return nullptr;
    return &Effects[static_cast<std::size_t>(operation)];
}

const TEffectInfo* FindEffectByName(std::string_view name)
{
    for (const TEffectInfo& effect : Effects) {
        const std::string_view candidate = effect.Name;
        // Equal lengths keep candidate[i] in bounds and stop "Crush" from matching "CrushReveal";
        // an empty name matches nothing.
        if (candidate.size() != name.size())
            continue;
        bool same = true;
        // The casts matter because tolower is undefined for negative char values other than EOF.
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(candidate[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same)
            return &effect;
    }
    return nullptr;
}

} // namespace trelvix

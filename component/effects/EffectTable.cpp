#include "component/effects/EffectTable.h"

#include <cctype>

#include "component/effects/Effects.h"

namespace trelvix {

const std::array<TEffectInfo, EffectCount> Effects = {{
    {aoMarquee, "Marquee", DrawMarquee, DrawMarquee},
    {aoBlinds, "Blinds", DrawBlinds, DrawBlindsReverse},
    {aoCheckerboard, "Checkerboard", DrawCheckerboard, DrawCheckerboard},
    {aoCrush, "Crush", DrawCrush, DrawCrushReverse},
    {aoCrushReveal, "CrushReveal", DrawCrushReveal, DrawCrushRevealReverse},
    {aoIris, "Iris", DrawIris, DrawIrisReverse},
    {aoSlider, "Slider", DrawSlider, DrawSliderReverse},
    {aoStrip, "Strip", DrawStrip, DrawStripReverse},
    {aoZoom, "Zoom", DrawZoom, DrawZoom},
    {aoFade, "Fade", DrawFade, DrawFade},
    {aoMosaic, "Mosaic", DrawMosaic, DrawMosaic},
    {aoTwister, "Twister", DrawTwister, DrawTwister},
    {aoWave, "Wave", DrawWave, DrawWave},
    {aoMonoSlider, "MonoSlider", DrawMonoSlider, DrawMonoSliderReverse},
    {aoBands, "Bands", DrawBands, DrawBands},
    {aoMonoReveal, "MonoReveal", DrawMonoReveal, DrawMonoRevealReverse},
    {aoRGB, "RGB", DrawRGB, DrawRGB},
    {aoSpiral, "Spiral", DrawSpiral, DrawSpiral},
    {aoCheckerBlinds, "CheckerBlinds", DrawCheckerBlinds, DrawCheckerBlindsReverse},
}};

const TEffectInfo* FindEffect(int operation)
{
    if (operation < 0 || operation >= EffectCount)
        return nullptr;
    return &Effects[static_cast<std::size_t>(operation)];
}

const TEffectInfo* FindEffectByName(std::string_view name)
{
    for (const TEffectInfo& effect : Effects) {
        const std::string_view candidate = effect.Name;
        if (candidate.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(candidate[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same)
            return &effect;
    }
    return nullptr;
}

} // namespace trelvix

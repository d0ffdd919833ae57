#pragma once
#include "component/DrawContext.h"
#include "component/effects/EffectEnd.h"

namespace trelvix {

// The effect routines, one pair per operation where the effect has a reverse direction.
void DrawMarquee(TDrawContext& context);
void DrawBlinds(TDrawContext& context);
void DrawBlindsReverse(TDrawContext& context);
void DrawCheckerboard(TDrawContext& context);
void DrawCrush(TDrawContext& context);
void DrawCrushReverse(TDrawContext& context);
void DrawCrushReveal(TDrawContext& context);
void DrawCrushRevealReverse(TDrawContext& context);
void DrawIris(TDrawContext& context);
void DrawIrisReverse(TDrawContext& context);
void DrawSlider(TDrawContext& context);
void DrawSliderReverse(TDrawContext& context);
void DrawStrip(TDrawContext& context);
void DrawStripReverse(TDrawContext& context);
void DrawZoom(TDrawContext& context);
void DrawFade(TDrawContext& context);
void DrawMosaic(TDrawContext& context);
void DrawTwister(TDrawContext& context);
void DrawWave(TDrawContext& context);
void DrawMonoSlider(TDrawContext& context);
void DrawMonoSliderReverse(TDrawContext& context);
void DrawBands(TDrawContext& context);
void DrawMonoReveal(TDrawContext& context);
void DrawMonoRevealReverse(TDrawContext& context);
void DrawRGB(TDrawContext& context);
void DrawSpiral(TDrawContext& context);
void DrawCheckerBlinds(TDrawContext& context);
void DrawCheckerBlindsReverse(TDrawContext& context);

} // namespace trelvix

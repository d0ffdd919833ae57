#pragma once
#include "component/DrawContext.h"
#include "component/effects/EffectEnd.h"

namespace trelvix {

// The effect routines, one pair per operation where the effect has a reverse direction. Each
// draws the frame of context.Progress, which frame composition has already brought within the
// effect's range (EffectEnd.h), and changes nothing else.
void DrawMarquee(const TDrawContext& context);
void DrawBlinds(const TDrawContext& context);
void DrawBlindsReverse(const TDrawContext& context);
void DrawCheckerboard(const TDrawContext& context);
void DrawCrush(const TDrawContext& context);
void DrawCrushReverse(const TDrawContext& context);
void DrawCrushReveal(const TDrawContext& context);
void DrawCrushRevealReverse(const TDrawContext& context);
void DrawIris(const TDrawContext& context);
void DrawIrisReverse(const TDrawContext& context);
void DrawSlider(const TDrawContext& context);
void DrawSliderReverse(const TDrawContext& context);
void DrawStrip(const TDrawContext& context);
void DrawStripReverse(const TDrawContext& context);
void DrawZoom(const TDrawContext& context);
void DrawFade(const TDrawContext& context);
void DrawMosaic(const TDrawContext& context);
void DrawTwister(const TDrawContext& context);
void DrawWave(const TDrawContext& context);
void DrawMonoSlider(const TDrawContext& context);
void DrawMonoSliderReverse(const TDrawContext& context);
void DrawBands(const TDrawContext& context);
void DrawMonoReveal(const TDrawContext& context);
void DrawMonoRevealReverse(const TDrawContext& context);
void DrawRGB(const TDrawContext& context);
void DrawSpiral(const TDrawContext& context);
void DrawCheckerBlinds(const TDrawContext& context);
void DrawCheckerBlindsReverse(const TDrawContext& context);

} // namespace trelvix

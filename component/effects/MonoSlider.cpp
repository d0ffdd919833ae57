#include "component/effects/Effects.h"

namespace trelvix {

// Not built yet: draws nothing over the background.
void DrawMonoSlider(TDrawContext&) {}
void DrawMonoSliderReverse(TDrawContext&) {}

} // namespace trelvix

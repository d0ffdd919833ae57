#include "component/effects/Effects.h"

namespace trelvix {

// Not built yet: draws nothing over the background.
void DrawCrushReveal(TDrawContext&) {}
void DrawCrushRevealReverse(TDrawContext&) {}

} // namespace trelvix

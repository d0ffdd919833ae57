#include "component/effects/Effects.h"

namespace trelvix {

// Not built yet: draws nothing over the background.
void DrawCrush(TDrawContext&) {}
void DrawCrushReverse(TDrawContext&) {}

} // namespace trelvix

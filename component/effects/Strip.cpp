#include "component/effects/Effects.h"

namespace trelvix {

// Not built yet: draws nothing over the background.
void DrawStrip(TDrawContext&) {}
void DrawStripReverse(TDrawContext&) {}

} // namespace trelvix

#include "component/effects/Effects.h"

namespace trelvix {

// Not built yet: draws nothing over the background.
void DrawCheckerBlinds(TDrawContext&) {}
void DrawCheckerBlindsReverse(TDrawContext&) {}

} // namespace trelvix

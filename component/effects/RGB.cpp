#include "component/effects/Effects.h"

namespace trelvix {

// Not built yet: draws nothing over the background.
void DrawRGB(TDrawContext&) {}

} // namespace trelvix

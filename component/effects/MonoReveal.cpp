#include "component/effects/Effects.h"

namespace trelvix {

// Not built yet: draws nothing over the background.
void DrawMonoReveal(TDrawContext&) {}
void DrawMonoRevealReverse(TDrawContext&) {}

} // namespace trelvix

#pragma once
// The control's enumerations. Built with Qt they are also registered with Qt's meta-object
// system, so that property editors and QVariant know their names.
#ifdef QT_CORE_LIB
#include <QObject>
#endif

#include "../platform/graphics/Export.h"

namespace trelvix {
#ifdef QT_CORE_LIB
Q_NAMESPACE_EXPORT(TRELVIX_EXPORT)
#endif

enum TAnimationOperation {
    aoMarquee,
    aoBlinds,
    aoCheckerboard,
    aoCrush,
    aoCrushReveal,
    aoIris,
    aoSlider,
    aoStrip,
    aoZoom,
    aoFade,
    aoMosaic,
    aoTwister,
    aoWave,
    aoMonoSlider,
    aoBands,
    aoMonoReveal,
    aoRGB,
    aoSpiral,
    aoCheckerBlinds,
};

enum TAnimationModifier { amLeft, amRight, amUp, amDown };

enum TRGBOrder { coRGB, coRBG, coGRB, coGBR, coBRG, coBGR };

// How the control fits its picture and backdrop to its size (Qt Quick's names for the same).
enum class TFillMode {
    Pad,                 // unscaled at the top-left corner
    Stretch,             // scaled to the control's size
    PreserveAspectFit,   // scaled to fit inside, aspect kept, centred
    PreserveAspectCrop,  // scaled to cover it, aspect kept, centred, the overflow cut off
};

#ifdef QT_CORE_LIB
Q_ENUM_NS(TAnimationOperation)
Q_ENUM_NS(TAnimationModifier)
Q_ENUM_NS(TRGBOrder)
Q_ENUM_NS(TFillMode)
#endif

} // namespace trelvix

#pragma once
// The control's enumerations. Built with Qt they are also registered with Qt's meta-object
// system, so that property editors and QVariant know their names.
#ifdef QT_CORE_LIB
#include <QEasingCurve>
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
// The curve types that need nothing but their type: QEasingCurve::Type without BezierSpline,
// TCBSpline and Custom, with its names and values. The type of the EasingType properties, so
// that Qt Designer offers only these; stored forms name them as QEasingCurve's.
enum TEasingType {
    Linear = QEasingCurve::Linear,
    InQuad = QEasingCurve::InQuad,
    OutQuad = QEasingCurve::OutQuad,
    InOutQuad = QEasingCurve::InOutQuad,
    OutInQuad = QEasingCurve::OutInQuad,
    InCubic = QEasingCurve::InCubic,
    OutCubic = QEasingCurve::OutCubic,
    InOutCubic = QEasingCurve::InOutCubic,
    OutInCubic = QEasingCurve::OutInCubic,
    InQuart = QEasingCurve::InQuart,
    OutQuart = QEasingCurve::OutQuart,
    InOutQuart = QEasingCurve::InOutQuart,
    OutInQuart = QEasingCurve::OutInQuart,
    InQuint = QEasingCurve::InQuint,
    OutQuint = QEasingCurve::OutQuint,
    InOutQuint = QEasingCurve::InOutQuint,
    OutInQuint = QEasingCurve::OutInQuint,
    InSine = QEasingCurve::InSine,
    OutSine = QEasingCurve::OutSine,
    InOutSine = QEasingCurve::InOutSine,
    OutInSine = QEasingCurve::OutInSine,
    InExpo = QEasingCurve::InExpo,
    OutExpo = QEasingCurve::OutExpo,
    InOutExpo = QEasingCurve::InOutExpo,
    OutInExpo = QEasingCurve::OutInExpo,
    InCirc = QEasingCurve::InCirc,
    OutCirc = QEasingCurve::OutCirc,
    InOutCirc = QEasingCurve::InOutCirc,
    OutInCirc = QEasingCurve::OutInCirc,
    InElastic = QEasingCurve::InElastic,
    OutElastic = QEasingCurve::OutElastic,
    InOutElastic = QEasingCurve::InOutElastic,
    OutInElastic = QEasingCurve::OutInElastic,
    InBack = QEasingCurve::InBack,
    OutBack = QEasingCurve::OutBack,
    InOutBack = QEasingCurve::InOutBack,
    OutInBack = QEasingCurve::OutInBack,
    InBounce = QEasingCurve::InBounce,
    OutBounce = QEasingCurve::OutBounce,
    InOutBounce = QEasingCurve::InOutBounce,
    OutInBounce = QEasingCurve::OutInBounce,
    InCurve = QEasingCurve::InCurve,
    OutCurve = QEasingCurve::OutCurve,
    SineCurve = QEasingCurve::SineCurve,
    CosineCurve = QEasingCurve::CosineCurve,
};

Q_ENUM_NS(TAnimationOperation)
Q_ENUM_NS(TAnimationModifier)
Q_ENUM_NS(TRGBOrder)
Q_ENUM_NS(TFillMode)
Q_ENUM_NS(TEasingType)
#endif

} // namespace trelvix

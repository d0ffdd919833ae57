#pragma once
// The settings of a run that the control and the stack share: which effect, how it is shaped,
// how it is paced and how the pictures fit. One definition of their defaults and of the
// values each takes; the control and the stack add only their own rules (what the control
// ignores while it is active, what makes a transition impossible).
#include <cstdint>

#include <QEasingCurve>

#include "Types.h"
#include "../platform/graphics/Color.h"
#include "../platform/graphics/Export.h"

namespace trelvix {

class TRELVIX_EXPORT TEffectSettings {
public:
    // The control's defaults: Marquee to the left, not reversed, Delta 10, Steps 1, a tick
    // every 100 ms paced by ticks (Duration 0) along a linear curve, black, RGB order, a timer
    // (not a thread), the picture unscaled (Pad).
    TEffectSettings() = default;
    // A transition's defaults (the stack's): the control's, but Fade over 300 ms along
    // OutCubic, a frame every 15 ms, smooth.
    static TEffectSettings Transition();

    TAnimationOperation Operation() const { return FOperation; }
    TAnimationModifier Modifier() const { return FModifier; }
    bool Reverse() const { return FReverse; }
    std::int32_t Delta() const { return FDelta; }
    std::int32_t Steps() const { return FSteps; }
    std::uint32_t Interval() const { return FInterval; }
    int Duration() const { return FDuration; }
    const QEasingCurve& Easing() const { return FEasing; }
    TColor Color() const { return FColor; }
    bool UseThread() const { return FUseThread; }
    TRGBOrder RGBOrder() const { return FRGBOrder; }
    TFillMode FillMode() const { return FFillMode; }
    // Whether the effects' stretching copies filter (a shrunk span's average) instead of
    // combining by AND, the classic rule that the effects' frames are defined by; default
    // false.
    bool Smooth() const { return FSmooth; }

    // Each setter returns whether the setting changed: false for the value it already has and
    // for a value it refuses. Every value of a setting's type is taken but these:
    //   Duration: below 0 (0 paces by ticks, more is the length of a run in milliseconds);
    //   EasingType: the curve types that need more than a type (BezierSpline, TCBSpline,
    //   Custom), refused with a warning that names `className` (set such a curve with
    //   SetEasing).
    bool SetOperation(TAnimationOperation value);
    bool SetModifier(TAnimationModifier value);
    bool SetReverse(bool value);
    bool SetDelta(std::int32_t value);
    bool SetSteps(std::int32_t value);
    bool SetInterval(std::uint32_t value);
    bool SetDuration(int value);
    bool SetEasing(const QEasingCurve& value);
    bool SetEasingType(QEasingCurve::Type value, const char* className = "TEffectSettings");
    bool SetColor(TColor value);
    bool SetUseThread(bool value);
    bool SetRGBOrder(TRGBOrder value);
    bool SetFillMode(TFillMode value);
    bool SetSmooth(bool value);

    friend TRELVIX_EXPORT bool operator==(const TEffectSettings& a, const TEffectSettings& b);
    friend bool operator!=(const TEffectSettings& a, const TEffectSettings& b) { return !(a == b); }

private:
    TAnimationOperation FOperation = aoMarquee;
    TAnimationModifier FModifier = amLeft;
    bool FReverse = false;
    std::int32_t FDelta = 10;
    std::int32_t FSteps = 1;
    std::uint32_t FInterval = 100;
    int FDuration = 0;
    QEasingCurve FEasing{QEasingCurve::Linear};
    TColor FColor = clBlack;
    bool FUseThread = false;
    TRGBOrder FRGBOrder = coRGB;
    TFillMode FFillMode = TFillMode::Pad;
    bool FSmooth = false;
};

// Whether a curve is given by its type alone: every type of QEasingCurve::Type but those that
// need points or a function as well (BezierSpline, TCBSpline, Custom).
TRELVIX_EXPORT bool IsStandardCurve(QEasingCurve::Type type);

} // namespace trelvix

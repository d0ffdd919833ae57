/*
 * Holds the rules by which settings change and compare. Nearly every setter goes straight to
 * Change, which reports whether the stored value became different; SetDuration and SetEasingType
 * check the value first, and a refusal returns the same false as an unchanged value. A caller
 * therefore can't tell the two apart from the result alone.
 */
#include "component/EffectSettings.h"

#include <utility>

namespace trelvix {
namespace {

// Stores `value` into `field`; whether that changed it.
template <typename T>
bool Change(T& field, const T& value)
{
    // Compares before storing, so setting the same value twice returns true at most once.
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

TEffectSettings TEffectSettings::Transition()
{
    // Starts from the control's defaults and overrides five fields, so Delta stays 10 and Steps 1.
    TEffectSettings settings;
    settings.FOperation = aoFade;
    settings.FDuration = 300;
    settings.FEasing = QEasingCurve(QEasingCurve::OutCubic);
    settings.FInterval = 15;
    settings.FSmooth = true;
    return settings;
}

bool TEffectSettings::SetOperation(TAnimationOperation value) { return Change(FOperation, value); }
bool TEffectSettings::SetModifier(TAnimationModifier value) { return Change(FModifier, value); }
bool TEffectSettings::SetReverse(bool value) { return Change(FReverse, value); }
bool TEffectSettings::SetDelta(std::int32_t value) { return Change(FDelta, value); }
bool TEffectSettings::SetSteps(std::int32_t value) { return Change(FSteps, value); }
bool TEffectSettings::SetInterval(std::uint32_t value) { return Change(FInterval, value); }
bool TEffectSettings::SetEasing(const QEasingCurve& value) { return Change(FEasing, value); }
bool TEffectSettings::SetColor(TColor value) { return Change(FColor, value); }
bool TEffectSettings::SetUseThread(bool value) { return Change(FUseThread, value); }
bool TEffectSettings::SetRGBOrder(TRGBOrder value) { return Change(FRGBOrder, value); }
bool TEffectSettings::SetFillMode(TFillMode value) { return Change(FFillMode, value); }
bool TEffectSettings::SetSmooth(bool value) { return Change(FSmooth, value); }

bool TEffectSettings::SetDuration(int value)
{
    // The test short-circuits: -5 returns false and leaves the field alone, while 0 is accepted.
    return value >= 0 && Change(FDuration, value);
}

bool TEffectSettings::SetEasingType(QEasingCurve::Type value, const char* className)
{
    if (!IsStandardCurve(value)) {
        qWarning("%s::SetEasingType: curve type %d needs more than its type and is ignored; set such a curve "
                 "with SetEasing",
                 className, static_cast<int>(value));
        return false;
    }
    // Builds a fresh curve with default amplitude, period and overshoot, so values tuned earlier
    // through SetEasing are not carried over.
    return SetEasing(QEasingCurve(value));
}

bool operator==(const TEffectSettings& a, const TEffectSettings& b)
{
    // Compares each field by hand. A newly added field must be listed here too, or settings that
    // differ only in it would count as equal.
    return a.FOperation == b.FOperation && a.FModifier == b.FModifier && a.FReverse == b.FReverse &&
           a.FDelta == b.FDelta && a.FSteps == b.FSteps && a.FInterval == b.FInterval &&
           a.FDuration == b.FDuration && a.FEasing == b.FEasing && a.FColor == b.FColor &&
           a.FUseThread == b.FUseThread && a.FRGBOrder == b.FRGBOrder && a.FFillMode == b.FFillMode &&
           a.FSmooth == b.FSmooth;
}

bool IsStandardCurve(QEasingCurve::Type type)
{
    // The range test rejects numbers cast to the enum from outside it. The three named types lie
    // inside the range, so they need their own tests.
    return type >= QEasingCurve::Linear && type < QEasingCurve::NCurveTypes && type != QEasingCurve::BezierSpline &&
           type != QEasingCurve::TCBSpline && type != QEasingCurve::Custom;
}

} // namespace trelvix

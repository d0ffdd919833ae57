#pragma once
// The checks that the QML types make of their settings before the shared settings take them:
// a value out of range is refused with a warning on the QML object it was set on, which stays
// as it was.
class QObject;

namespace trelvix {

// One of the 19 effects (0 to 18).
bool EffectInRange(const QObject* owner, int effect);
// Left, Right, Up or Down (0 to 3).
bool DirectionInRange(const QObject* owner, int direction);
// A time of `name` in milliseconds, at least `lowest`.
bool MillisecondsInRange(const QObject* owner, const char* name, int milliseconds, int lowest);

} // namespace trelvix

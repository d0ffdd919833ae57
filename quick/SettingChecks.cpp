/*
 * Tests a setting against its bounds, both included, and on a miss warns on the owner and returns
 * false; the caller must then keep its old value.
 */
#include "quick/SettingChecks.h"

#include <QQmlInfo>

#include "quick/QuickTrelvix.h"

namespace trelvix {

bool EffectInRange(const QObject* owner, int effect)
{
    // Two comparisons suffice while the enumerators between these bounds have no gaps.
    if (effect >= TQuickTrelvix::Marquee && effect <= TQuickTrelvix::CheckerBlinds)
        return true;
    qmlWarning(owner).nospace() << "effect " << effect << " is not one of the 19 effects and is ignored";
    return false;
}

bool DirectionInRange(const QObject* owner, int direction)
{
    if (direction >= TQuickTrelvix::Left && direction <= TQuickTrelvix::Down)
        return true;
    qmlWarning(owner).nospace() << "direction " << direction << " is none of Left, Right, Up, Down and is ignored";
    return false;
}

bool MillisecondsInRange(const QObject* owner, const char* name, int milliseconds, int lowest)
{
    // There is no upper bound: with lowest 1, 0 is refused and 1 passes.
    if (milliseconds >= lowest)
        return true;
    qmlWarning(owner).nospace() << name << " " << milliseconds << " is below " << lowest << " and is ignored";
    return false;
}

} // namespace trelvix

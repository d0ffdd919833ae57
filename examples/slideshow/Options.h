#pragma once
// trelvix-slideshow's command line.
#include <optional>
#include <stdexcept>

#include <QEasingCurve>
#include <QString>
#include <QStringList>

#include <trelvix/Trelvix.h>

namespace slideshow {

// Bad input on the command line; the message says what, in one line.
class EUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TOptions {
    QString Folder;
    std::optional<trelvix::TAnimationOperation> Effect;  // empty: a random effect each time
    int Duration = 1000;                                  // ms of a transition; 0: none
    QEasingCurve::Type Easing = QEasingCurve::OutCubic;
    int Interval = 4000;                                  // ms each picture stays
    bool Help = false;
};

// The options of `arguments` (without the program's name). Raises EUsage for bad input.
TOptions ParseOptions(const QStringList& arguments);

// What --help prints.
QString Usage();

// The effect named `name` in any case ("Fade", "fade", ...), from the control's enumeration.
std::optional<trelvix::TAnimationOperation> EffectNamed(const QString& name);
// The effect's name as users see it: the enumeration's key without its "ao".
QString EffectName(trelvix::TAnimationOperation effect);

} // namespace slideshow

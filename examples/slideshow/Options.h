#pragma once
// trelvix-slideshow's command line.
#include <optional>
#include <stdexcept>
#include <vector>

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
    trelvix::TFillMode FillMode = trelvix::TFillMode::PreserveAspectFit;  // how pictures fit the window
    bool Help = false;
};

// The options of `arguments` (without the program's name), with --opt=value and "--" (what
// follows is the folder) as usual. Qt's own options (-platform NAME, -display NAME, -style
// NAME, -reverse, ...) are let through for QApplication, which takes them. Raises EUsage for
// bad input.
TOptions ParseOptions(const QStringList& arguments);

// The effects random mode picks from: those that read as a transition from one picture to the
// next, starting on the old one and uncovering, sliding, fading or opening into the new one.
// Left out: Marquee (its picture passes through, so the old one shows again half-way), Bands,
// Twister and Wave (the new picture at once, with lines or twisted), and Mosaic (the new
// picture's blocks at once).
const std::vector<trelvix::TAnimationOperation>& RandomEffects();

// What --help prints.
QString Usage();

// The effect named `name` in any case ("Fade", "fade", ...), from the control's enumeration.
std::optional<trelvix::TAnimationOperation> EffectNamed(const QString& name);
// The effect's name as users see it: the enumeration's key without its "ao".
QString EffectName(trelvix::TAnimationOperation effect);

} // namespace slideshow

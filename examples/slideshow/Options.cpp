/*
 * Turns the words of the command line into a TOptions, or throws EUsage at the first check that
 * fails. ParseOptions lets QCommandLineParser split the words, then passes the value of each
 * option given through a converter that checks it; an option not given keeps the default set in
 * TOptions. Effect names in lookups, error messages and the help text all come from the meta-enum
 * of TAnimationOperation, so a new enumerator appears there by itself. The random set is a list
 * kept by hand.
 */
#include "Options.h"

#include <utility>

#include <QCommandLineParser>
#include <QMetaEnum>

namespace slideshow {
namespace {

QMetaEnum Effects()
{
    return QMetaEnum::fromType<trelvix::TAnimationOperation>();
}

// Lists every enumerator in declaration order, including the effects RandomEffects() leaves out:
// those can still be asked for by name.
QString EffectList()
{
    QStringList names;
    const QMetaEnum effects = Effects();
    for (int i = 0; i < effects.keyCount(); ++i)
        names << EffectName(static_cast<trelvix::TAnimationOperation>(effects.value(i)));
    return names.join(QStringLiteral(", "));
}

// The curve named `name` (any case): one of Qt's QEasingCurve types that needs nothing more.
QEasingCurve::Type EasingNamed(const QString& name)
{
    const QMetaEnum types = QMetaEnum::fromType<QEasingCurve::Type>();
    QStringList names;
    for (int i = 0; i < types.keyCount(); ++i) {
        const auto type = static_cast<QEasingCurve::Type>(types.value(i));
        // A curve skipped here can neither be chosen nor turn up in the error message's list,
        // which is gathered on the way.
        if (!trelvix::IsStandardCurve(type))
            continue;
        if (name.compare(QLatin1String(types.key(i)), Qt::CaseInsensitive) == 0)
            return type;
        names << QLatin1String(types.key(i));
    }
    // Both texts go into one arg() call, so a "%2" typed in the name is not taken for a
    // placeholder.
    throw EUsage(QStringLiteral("--easing: unknown curve \"%1\" (one of %2)").arg(name, names.join(QStringLiteral(", "))).toStdString());
}

int Milliseconds(const QString& option, const QString& text, int lowest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt clears ok for empty text, for anything but a whole number and for overflow. The lower
    // bound is inclusive: "--duration 0" passes with lowest 0, "--interval 0" fails with lowest 1.
    if (!ok || value < lowest)
        throw EUsage(QStringLiteral("%1: \"%2\" is not a number of milliseconds from %3").arg(option, text).arg(lowest).toStdString());
    return value;
}

// The fill mode named `name` (any case): pad, stretch, fit or crop.
trelvix::TFillMode FillModeNamed(const QString& name)
{
    // The names are repeated in the error message below and in Usage(); a new mode has to be added
    // in all three places.
    const std::pair<const char*, trelvix::TFillMode> modes[] = {
        {"pad", trelvix::TFillMode::Pad},
        {"stretch", trelvix::TFillMode::Stretch},
        {"fit", trelvix::TFillMode::PreserveAspectFit},
        {"crop", trelvix::TFillMode::PreserveAspectCrop},
    };
    for (const auto& [modeName, mode] : modes)
        if (name.compare(QLatin1String(modeName), Qt::CaseInsensitive) == 0)
            return mode;
    throw EUsage(QStringLiteral("--fill-mode: \"%1\" is not one of pad, stretch, fit, crop").arg(name).toStdString());
}

} // namespace

std::optional<trelvix::TAnimationOperation> EffectNamed(const QString& name)
{
    const QMetaEnum effects = Effects();
    for (int i = 0; i < effects.keyCount(); ++i) {
        const auto effect = static_cast<trelvix::TAnimationOperation>(effects.value(i));
        // Compared without the prefix: "fade" finds aoFade, but "aoFade" finds nothing.
        if (name.compare(EffectName(effect), Qt::CaseInsensitive) == 0)
            return effect;
    }
    return std::nullopt;
}

QString EffectName(trelvix::TAnimationOperation effect)
{
    // The prefix is cut by length, unchecked: aoCheckerBlinds gives "CheckerBlinds". The value
    // must be an enumerator, since valueToKey returns null for others.
    return QLatin1String(Effects().valueToKey(effect)).mid(2);
}

const std::vector<trelvix::TAnimationOperation>& RandomEffects()
{
    // Built on the first call and kept until the program ends, so the reference stays valid. The
    // window picks an index below its size, so it must not be empty.
    static const std::vector<trelvix::TAnimationOperation> effects = {
        trelvix::aoBlinds,      trelvix::aoCheckerboard, trelvix::aoCrush,      trelvix::aoCrushReveal,
        trelvix::aoIris,        trelvix::aoSlider,       trelvix::aoStrip,      trelvix::aoZoom,
        trelvix::aoFade,        trelvix::aoMonoSlider,   trelvix::aoMonoReveal, trelvix::aoRGB,
        trelvix::aoSpiral,      trelvix::aoCheckerBlinds,
    };
    return effects;
}

TOptions ParseOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    // -platform and the other options of Qt's are words after one dash.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // A plain option instead of addHelpOption(), because the caller prints Usage() itself. The
    // descriptions below stay empty for the same reason.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption effect(QStringLiteral("effect"), {}, QStringLiteral("NAME"));
    const QCommandLineOption duration(QStringLiteral("duration"), {}, QStringLiteral("MS"));
    const QCommandLineOption easing(QStringLiteral("easing"), {}, QStringLiteral("NAME"));
    const QCommandLineOption interval(QStringLiteral("interval"), {}, QStringLiteral("MS"));
    const QCommandLineOption fillMode(QStringLiteral("fill-mode"), {}, QStringLiteral("MODE"));
    parser.addOptions({help, effect, duration, easing, interval, fillMode});
    // QApplication's own options, which it takes from the command line itself.
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger",
                             "qwindowgeometry", "qwindowicon", "qwindowtitle", "display", "geometry", "title",
                             "name", "visual", "session", "style", "stylesheet"}) {
        // The value name makes the option take the next word; without it "-platform xcb" would
        // leave "xcb" behind as a folder.
        QCommandLineOption qtOption(QString::fromLatin1(name), {}, QStringLiteral("VALUE"));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    // These take no value; given one, "-reverse photos" would swallow the folder.
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"}) {
        QCommandLineOption qtOption{QString::fromLatin1(name)};
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    // parse() skips the first word as the program's name, so one is put in front; otherwise the
    // first real argument would be lost. Unlike process(), it returns on errors instead of ending
    // the program.
    if (!parser.parse(QStringList{QStringLiteral("trelvix-slideshow")} + arguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().front();
            throw EUsage(QStringLiteral("unknown option %1%2").arg(name.size() == 1 ? "-" : "--", name).toStdString());
        }
        throw EUsage(parser.errorText().toStdString());
    }
    TOptions options;
    // Comes before the checks of values and folder, so "--help" works without a folder.
    if (parser.isSet(help)) {
        options.Help = true;
        return options;
    }
    if (parser.isSet(effect)) {
        const QString value = parser.value(effect);
        // "random" leaves Effect empty, just as if the option had not been given.
        if (value.compare(QLatin1String("random"), Qt::CaseInsensitive) != 0) {
            options.Effect = EffectNamed(value);
            if (!options.Effect)
                throw EUsage(QStringLiteral("--effect: unknown effect \"%1\" (random, or one of %2)")
                                 .arg(value, EffectList())
                                 .toStdString());
        }
    }
    // Of a repeated option value() returns the last: "--duration 500 --duration 0" gives 0.
    if (parser.isSet(duration))
        options.Duration = Milliseconds(QStringLiteral("--duration"), parser.value(duration), 0);
    if (parser.isSet(easing))
        options.Easing = EasingNamed(parser.value(easing));
    if (parser.isSet(interval))
        options.Interval = Milliseconds(QStringLiteral("--interval"), parser.value(interval), 1);
    if (parser.isSet(fillMode))
        options.FillMode = FillModeNamed(parser.value(fillMode));
    const QStringList folders = parser.positionalArguments();
    if (folders.isEmpty())
        throw EUsage("no folder given");
    // An unquoted folder name with a space arrives as two words; naming both shows the user where
    // it split.
    if (folders.size() > 1)
        throw EUsage(QStringLiteral("one folder only (\"%1\" and \"%2\")").arg(folders[0], folders[1]).toStdString());
    options.Folder = folders.front();
    return options;
}

QString Usage()
{
    // %1 becomes the effect list. The defaults are written out here and must be changed together
    // with those in TOptions.
    return QStringLiteral(
               "usage: trelvix-slideshow [OPTIONS] FOLDER\n"
               "Shows the pictures of FOLDER (every format Qt reads; sorted by name) one after another,\n"
               "each fitted to the window, with a transition between each two.\n"
               "\n"
               "  --effect NAME     the transition's effect, or random (the default: a new one each time,\n"
               "                    one of those that read as a transition); one of %1\n"
               "  --duration MS     the length of a transition (default 1000; 0: none)\n"
               "  --easing NAME     its curve, one of Qt's QEasingCurve types (default OutCubic)\n"
               "  --interval MS     how long each picture stays (default 4000)\n"
               "  --fill-mode MODE  how a picture fits the window, on black: pad (unscaled), stretch,\n"
               "                    fit (whole, aspect kept; the default) or crop (filled, aspect kept)\n"
               "\n"
               "Qt's own options (-platform NAME, -display NAME, -style NAME, ...) are taken too.\n"
               "\n"
               "Keys: Right or Space next, Left previous, P pause or resume, Q or Escape quit.\n")
        .arg(EffectList());
}

} // namespace slideshow

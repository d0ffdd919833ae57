#include "Options.h"

#include <QMetaEnum>

namespace slideshow {
namespace {

QMetaEnum Effects()
{
    return QMetaEnum::fromType<trelvix::TAnimationOperation>();
}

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
        if (!trelvix::IsStandardCurve(type))
            continue;
        if (name.compare(QLatin1String(types.key(i)), Qt::CaseInsensitive) == 0)
            return type;
        names << QLatin1String(types.key(i));
    }
    throw EUsage(QStringLiteral("--easing: unknown curve \"%1\" (one of %2)").arg(name, names.join(QStringLiteral(", "))).toStdString());
}

int Milliseconds(const QString& option, const QString& text, int lowest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest)
        throw EUsage(QStringLiteral("%1: \"%2\" is not a number of milliseconds from %3").arg(option, text).arg(lowest).toStdString());
    return value;
}

} // namespace

std::optional<trelvix::TAnimationOperation> EffectNamed(const QString& name)
{
    const QMetaEnum effects = Effects();
    for (int i = 0; i < effects.keyCount(); ++i) {
        const auto effect = static_cast<trelvix::TAnimationOperation>(effects.value(i));
        if (name.compare(EffectName(effect), Qt::CaseInsensitive) == 0)
            return effect;
    }
    return std::nullopt;
}

QString EffectName(trelvix::TAnimationOperation effect)
{
    return QLatin1String(Effects().valueToKey(effect)).mid(2);
}

TOptions ParseOptions(const QStringList& arguments)
{
    TOptions options;
    bool folderGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.Help = true;
            return options;
        }
        if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            if (argument != QLatin1String("--effect") && argument != QLatin1String("--duration") &&
                argument != QLatin1String("--easing") && argument != QLatin1String("--interval"))
                throw EUsage(QStringLiteral("unknown option %1").arg(argument).toStdString());
            if (i + 1 == arguments.size())
                throw EUsage(QStringLiteral("%1 needs a value").arg(argument).toStdString());
            const QString& value = arguments[++i];
            if (argument == QLatin1String("--effect")) {
                if (value.compare(QLatin1String("random"), Qt::CaseInsensitive) == 0) {
                    options.Effect.reset();
                } else {
                    options.Effect = EffectNamed(value);
                    if (!options.Effect)
                        throw EUsage(QStringLiteral("--effect: unknown effect \"%1\" (random, or one of %2)")
                                         .arg(value, EffectList())
                                         .toStdString());
                }
            } else if (argument == QLatin1String("--duration")) {
                options.Duration = Milliseconds(argument, value, 0);
            } else if (argument == QLatin1String("--easing")) {
                options.Easing = EasingNamed(value);
            } else {
                options.Interval = Milliseconds(argument, value, 1);
            }
            continue;
        }
        if (folderGiven)
            throw EUsage(QStringLiteral("one folder only (\"%1\" and \"%2\")").arg(options.Folder, argument).toStdString());
        options.Folder = argument;
        folderGiven = true;
    }
    if (!folderGiven)
        throw EUsage("no folder given");
    return options;
}

QString Usage()
{
    return QStringLiteral(
               "usage: trelvix-slideshow [OPTIONS] FOLDER\n"
               "Shows the pictures of FOLDER (PNG, JPEG, BMP; sorted by name) one after another, each\n"
               "scaled to fit the window, with a transition between each two.\n"
               "\n"
               "  --effect NAME     the transition's effect, or random (the default: a new one each time);\n"
               "                    one of %1\n"
               "  --duration MS     the length of a transition (default 1000; 0: none)\n"
               "  --easing NAME     its curve, one of Qt's QEasingCurve types (default OutCubic)\n"
               "  --interval MS     how long each picture stays (default 4000)\n"
               "\n"
               "Keys: Right or Space next, Left previous, P pause or resume, Q or Escape quit.\n")
        .arg(EffectList());
}

} // namespace slideshow

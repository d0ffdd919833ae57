#pragma once
// Starting a program built here from a test, as CTest starts the tests: directly, or through
// the emulator of a cross-compiled build (qemu-aarch64 for arm64), given as
// TRELVIX_TEST_EMULATOR with its words separated by |.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace trelvix::test {

inline void StartBuiltProgram(QProcess& process, const QString& program, const QStringList& arguments)
{
    const QStringList emulator = QStringLiteral(TRELVIX_TEST_EMULATOR).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (emulator.isEmpty())
        process.start(program, arguments);
    else
        process.start(emulator.front(), emulator.mid(1) + QStringList{program} + arguments);
}

} // namespace trelvix::test

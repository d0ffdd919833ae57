// trelvix-quick-transitions: Main.qml in a window. The QML module Trelvix is looked for on
// QML_IMPORT_PATH, on Qt's own import path, and where Trelvix installs it beside this program.
//
// trelvix-quick-transitions --screenshot FILE: starts the next picture and the other page at
// once, writes the window to FILE a quarter of the way through (as PNG) and quits.
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <cstdio>

namespace {

// Plays both transitions of `window` and writes it to `file` a quarter of their duration in.
void TakeScreenshot(QQuickWindow* window, const QString& file)
{
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, file] {
        // The window is on the screen (its first frame shown): start, then wait.
        QObject::disconnect(window, &QQuickWindow::frameSwapped, window, nullptr);
        QMetaObject::invokeMethod(window, "nextPictureAndPage");
        const int duration = window->property("duration").toInt();
        QTimer::singleShot(duration / 4, window, [window, file] {
            const bool written = window->grabWindow().save(file, "PNG");
            std::fprintf(written ? stdout : stderr, written ? "written %s\n" : "cannot write %s\n", qPrintable(file));
            std::fflush(written ? stdout : stderr);
            QCoreApplication::exit(written ? 0 : 1);
        });
    });
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Trelvix's effects in a Qt Quick window"));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Write the window a quarter of the way through a transition to "
                                                       "<file> (PNG) and quit."),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    parser.process(app);

    QQmlApplicationEngine engine;
    engine.addImportPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TRELVIX_QML_FROM_PROGRAM)));
#ifdef TRELVIX_QML_BUILD_TREE
    engine.addImportPath(QStringLiteral(TRELVIX_QML_BUILD_TREE));
#endif
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
                     Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Main.qml")));
    if (parser.isSet(screenshot)) {
        auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        if (!window)
            return 1;
        TakeScreenshot(window, parser.value(screenshot));
    }
    return app.exec();
}

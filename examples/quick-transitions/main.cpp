// trelvix-quick-transitions: Main.qml in a window. The QML module Trelvix is looked for on
// QML_IMPORT_PATH, on Qt's own import path, and where Trelvix installs it beside this program.
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.addImportPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TRELVIX_QML_FROM_PROGRAM)));
#ifdef TRELVIX_QML_BUILD_TREE
    engine.addImportPath(QStringLiteral(TRELVIX_QML_BUILD_TREE));
#endif
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
                     Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Main.qml")));
    return app.exec();
}

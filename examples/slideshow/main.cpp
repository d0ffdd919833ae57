// trelvix-slideshow FOLDER: the pictures of a folder one after another, with a transition of
// the Trelvix control between each two. Bad input (options, a missing folder, a folder
// without pictures, none of them loading) ends the program with one line on standard error and
// status 2; a picture that does not load is named on standard error and left out. Standard
// output names each picture as it comes in.
#include <optional>

#include <QApplication>
#include <QTextStream>

#include <trelvix/Trelvix.h>

#include "Options.h"
#include "PictureList.h"
#include "SlideshowWindow.h"

int main(int argc, char** argv)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Checked before Qt starts, so that bad input gets its message without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    slideshow::TOptions options;
    try {
        options = slideshow::ParseOptions(arguments);
    } catch (const slideshow::EUsage& error) {
        err << "trelvix-slideshow: " << error.what() << " (see --help)" << Qt::endl;
        return 2;
    }
    if (options.Help) {
        out << slideshow::Usage();
        return 0;
    }
    std::optional<slideshow::TPictureList> pictures;
    try {
        pictures.emplace(options.Folder);
    } catch (const slideshow::EFolder& error) {
        err << "trelvix-slideshow: " << error.what() << Qt::endl;
        return 2;
    }
    pictures->OnSkip = [&err](const QString& message) { err << "trelvix-slideshow: " << message << Qt::endl; };

    QApplication app(argc, argv);
    slideshow::TSlideshowWindow window(*pictures, options);
    const auto nothingToShow = [&] {
        err << "trelvix-slideshow: none of the pictures in \"" << options.Folder << "\" loads" << Qt::endl;
    };
    QObject::connect(&window, &slideshow::TSlideshowWindow::NothingToShow, &app, [&] {
        nothingToShow();
        app.exit(2);
    });
    QObject::connect(&window, &slideshow::TSlideshowWindow::Showing, &app,
                     [&out](const QString& name) { out << "showing " << name << Qt::endl; });
    if (!window.Start()) {
        nothingToShow();
        return 2;
    }
    window.show();
    return app.exec();
}

// A program built against an installed Trelvix alone, as C++17 (./run install-check builds it
// with `pkg-config --cflags --libs trelvix` and -std=c++17, and runs it on the offscreen
// platform): it uses what README shows of the public face, and prints "public face works".
#include <cstdio>
#include <string>

#include <QApplication>
#include <QLabel>
#include <QPixmap>

#include <trelvix/Trelvix.h>

static_assert(TRELVIX_VERSION >= TRELVIX_VERSION_CHECK(3, 0, 1), "the version macros");

namespace {

int failures = 0;

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::printf("FAILED: %s\n", what);
        ++failures;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    using namespace trelvix;

    // Pictures and their canvas.
    TBitmap picture;
    picture.SetSize(4, 2);
    picture.Canvas().Brush.Color = clRed;
    picture.Canvas().FillRect(Rect(0, 0, 4, 2));
    picture.Canvas().SetPixels(1, 1, clBlue);
    Check(picture.Canvas().Pixels(1, 1) == clBlue && picture.Canvas().Pixels(0, 0) == clRed, "the canvas");
    Check(Rect(0, 0, 1, 1) == Rect(0, 0, 1, 1) && Rect(0, 0, 1, 1) != Rect(0, 0, 2, 1), "rectangles compare");
    try {
        TBitmap missing;
        LoadBitmapFromFile(missing, "/nonexistent/picture.png");
        Check(false, "EImageFile for a file that does not load");
    } catch (const EImageFile&) {
    }

    // The control: properties, their change signals, the settings as one value, the end of a
    // run.
    QWidget window;
    window.resize(40, 20);
    auto* control = new TTrelvix(&window);
    control->setGeometry(0, 0, 4, 2);
    control->SetBitmap(&picture);
    Check(control->About()->Strings(1) == std::string("Version: ") + TRELVIX_VERSION_STR, "About names the version");
    int operationChanges = 0;
    QObject::connect(control, &TTrelvix::OperationChanged, control, [&](TAnimationOperation) { ++operationChanges; });
    control->SetOperation(aoFade);
    control->SetOperation(aoFade);
    Check(operationChanges == 1, "OperationChanged once per change");
    TEffectSettings settings = control->Settings();
    settings.SetSteps(1000);
    settings.SetInterval(1);
    settings.SetFillMode(TFillMode::Stretch);
    control->SetSettings(settings);
    Check(control->Settings() == settings, "the settings as one value");
    std::string heard;
    QObject::connect(control, &TTrelvix::ActiveChanged, control, [&](bool active) { heard += active ? "A" : "a"; });
    control->OnDone = [&](TObject*) { heard += "D"; };
    QObject::connect(control, &TTrelvix::Finished, control, [&] {
        heard += "F";
        app.quit();
    });
    window.show();
    control->Start();
    app.exec();
    Check(heard == "AaDF", "Active, OnDone and Finished at the end of a run");

    // The stack.
    TTrelvixStack stack;
    stack.resize(20, 20);
    stack.addWidget(new QLabel(QStringLiteral("one")));
    stack.addWidget(new QLabel(QStringLiteral("two")));
    stack.SetSettings(TEffectSettings::Transition());
    stack.SetDuration(0);  // switch at once
    stack.setCurrentIndex(1);
    Check(stack.currentIndex() == 1 && stack.count() == 2, "the stack's pages");

    if (failures == 0)
        std::printf("public face works\n");
    return failures == 0 ? 0 : 1;
}

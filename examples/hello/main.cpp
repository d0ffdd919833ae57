// A window with one control that reveals a picture through the Iris effect, takes it away
// again, and so on. With a file name (any picture Qt reads) it shows that picture instead of the
// drawn one.
#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTextStream>

#include <trelvix/Trelvix.h>

static QPixmap DrawnPicture()
{
    QPixmap picture(320, 120);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 320, 120);
    gradient.setColorAt(0, QColor(20, 60, 160));
    gradient.setColorAt(1, QColor(240, 170, 40));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Sans"), 28, QFont::Bold));
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Hello, Trelvix"));
    return picture;
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Hello, Trelvix"));
    auto* control = new trelvix::TTrelvix(&window);
    if (argc > 1) {
        trelvix::TBitmap picture;
        trelvix::LoadBitmapFromFile(picture, argv[1]);   // raises trelvix::EImageFile on failure
        control->SetBitmap(&picture);
    } else {
        control->SetBitmapPixmap(DrawnPicture());
    }
    control->setGeometry(10, 10, control->Bitmap()->Width(), control->Bitmap()->Height());
    window.resize(control->width() + 20, control->height() + 20);

    control->SetOperation(trelvix::aoIris);
    control->SetInterval(20);   // milliseconds between frames
    control->SetSteps(4);       // progress per frame
    QTextStream out(stdout);
    QObject::connect(control, &trelvix::TTrelvix::Done, control, [&] {
        out << (control->Reverse() ? "taken away" : "revealed") << Qt::endl;
        control->SetReverse(!control->Reverse());
        control->Start();
    });
    control->Start();

    window.show();
    return app.exec();
}

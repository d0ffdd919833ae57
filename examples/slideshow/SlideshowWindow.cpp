#include "SlideshowWindow.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRandomGenerator>

namespace slideshow {
namespace {

constexpr int EffectCount = trelvix::aoCheckerBlinds + 1;

// Where `picture` goes in `area`: as large as fits with its aspect kept, centred.
QRectF FitRect(const QSize& picture, const QRectF& area)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    const qreal scale = std::min(area.width() / picture.width(), area.height() / picture.height());
    const QSizeF size(picture.width() * scale, picture.height() * scale);
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

} // namespace

TSlideshowWindow::TSlideshowWindow(TPictureList& pictures, const TOptions& options, QWidget* parent)
    : QWidget(parent), FPictures(pictures), FOptions(options), FControl(new trelvix::TTrelvix(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    resize(800, 600);
    FControl->hide();
    FControl->SetDuration(FOptions.Duration);
    FControl->SetEasing(QEasingCurve(FOptions.Easing));
    FControl->SetInterval(15);  // a frame every 15 ms
    // The control raises OnDone inside its paint, with the last frame on the screen; the window
    // takes over once that paint is done. Repaints of a finished control raise it again.
    FControl->OnDone = [this](trelvix::TObject*) {
        QMetaObject::invokeMethod(this, &TSlideshowWindow::EndTransition, Qt::QueuedConnection);
    };
    FAdvance.setSingleShot(true);
    FAdvance.setInterval(FOptions.Interval);
    connect(&FAdvance, &QTimer::timeout, this, &TSlideshowWindow::Next);
}

bool TSlideshowWindow::Start()
{
    const QImage first = FPictures.Step(1);
    if (first.isNull())
        return false;
    Bring(first);
    return true;
}

void TSlideshowWindow::Step(int step)
{
    const QImage picture = FPictures.Step(step);
    if (picture.isNull()) {
        emit NothingToShow();
        return;
    }
    Bring(picture);
}

QImage TSlideshowWindow::Letterboxed(const QImage& picture) const
{
    QImage frame(size(), QImage::Format_RGB32);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FitRect(picture.size(), frame.rect()), picture);
    return frame;
}

void TSlideshowWindow::Bring(const QImage& picture)
{
    FAdvance.stop();
    // What leaves is what the window shows: the picture shown so far, or the frame of the
    // transition that this one takes over (black before the first picture).
    trelvix::TBitmap backdrop;
    if (FInTransition) {
        FControl->Stop();
        backdrop.Assign(&FControl->Surface());
    } else {
        trelvix::AssignFromQImage(backdrop, Letterboxed(FPicture));
    }
    FPicture = picture;
    emit Showing(FPictures.CurrentName());
    UpdateTitle();

    const trelvix::TAnimationOperation effect =
        FOptions.Effect ? *FOptions.Effect
                        : static_cast<trelvix::TAnimationOperation>(QRandomGenerator::global()->bounded(EffectCount));
    const auto modifier = FOptions.Effect ? trelvix::amLeft
                                          : static_cast<trelvix::TAnimationModifier>(QRandomGenerator::global()->bounded(4));
    if (FOptions.Duration == 0 || size().isEmpty()) {
        // No transition: the window shows the new picture at once.
        EndTransition();
        update();
        if (!FPaused)
            FAdvance.start();
        return;
    }
    trelvix::TBitmap next;
    trelvix::AssignFromQImage(next, Letterboxed(FPicture));
    FControl->SetOperation(effect);
    FControl->SetModifier(modifier);
    FControl->SetBackdrop(&backdrop);
    FControl->SetBitmap(&next);
    FControl->setGeometry(rect());
    FControl->show();
    FInTransition = true;
    FControl->Start();
    // The first tick at once: a paint before it would draw the frame of Progress -1, which for
    // several effects is not where they start; the tick's frame (Progress 0) is their first.
    FControl->Tick(nullptr);
    if (FPaused)
        FControl->Pause();
}

void TSlideshowWindow::EndTransition()
{
    if (!FInTransition)
        return;
    FInTransition = false;
    FControl->Stop();
    FControl->hide();
    FControl->SetBitmap(nullptr);
    FControl->SetBackdrop(nullptr);
    update();
    if (!FPaused)
        FAdvance.start();
}

void TSlideshowWindow::TogglePause()
{
    FPaused = !FPaused;
    if (FPaused) {
        FAdvance.stop();
        FControl->Pause();
    } else {
        FControl->Resume();
        if (!FInTransition)
            FAdvance.start();
    }
    UpdateTitle();
}

void TSlideshowWindow::UpdateTitle()
{
    QString title = QStringLiteral("%1 (%2/%3) - trelvix-slideshow")
                        .arg(FPictures.CurrentName())
                        .arg(FPictures.Current() + 1)
                        .arg(FPictures.Names().size());
    if (FPaused)
        title += QStringLiteral(" [paused]");
    setWindowTitle(title);
}

void TSlideshowWindow::paintEvent(QPaintEvent*)
{
    // At the screen's own pixels, so the picture is as sharp as the screen allows.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FitRect(FPicture.size(), rect()), FPicture);
}

void TSlideshowWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Space:
        Next();
        break;
    case Qt::Key_Left:
        Previous();
        break;
    case Qt::Key_P:
        TogglePause();
        break;
    case Qt::Key_Q:
    case Qt::Key_Escape:
        close();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TSlideshowWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The transition's pictures have the old size: the new picture shows at once. (A window
    // shown after its show started gets the size it already had.)
    if (FInTransition && size() != FControl->size())
        EndTransition();
}

} // namespace slideshow

#include "SlideshowWindow.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRandomGenerator>

namespace slideshow {
namespace {

// Where `picture` goes in `area` (of `scale` device pixels per logical one, the picture's
// pixels being device pixels): unscaled at the top-left corner, stretched over it, as large as
// fits with its aspect kept, or as small as covers it with its aspect kept; centred.
QRectF PlaceRect(const QSize& picture, const QRectF& area, trelvix::TFillMode mode, qreal scale)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    switch (mode) {
    case trelvix::TFillMode::Pad:
        return QRectF(area.topLeft(), QSizeF(picture) / scale);
    case trelvix::TFillMode::Stretch:
        return area;
    case trelvix::TFillMode::PreserveAspectFit:
    case trelvix::TFillMode::PreserveAspectCrop:
        break;
    }
    const qreal across = area.width() / picture.width(), down = area.height() / picture.height();
    const qreal factor = mode == trelvix::TFillMode::PreserveAspectFit ? std::min(across, down) : std::max(across, down);
    const QSizeF size(picture.width() * factor, picture.height() * factor);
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
    FControl->SetSmooth(true);  // photos shrink to their average, not to the AND of their pixels
    // Once per transition, with its last frame on the screen: the window takes over.
    connect(FControl, &trelvix::TTrelvix::Finished, this, &TSlideshowWindow::EndTransition);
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
    painter.drawImage(PlaceRect(picture.size(), frame.rect(), FOptions.FillMode, 1), picture);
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
    const std::vector<trelvix::TAnimationOperation>& randomEffects = RandomEffects();
    const trelvix::TAnimationOperation effect =
        FOptions.Effect ? *FOptions.Effect
                        : randomEffects[QRandomGenerator::global()->bounded(static_cast<int>(randomEffects.size()))];
    const auto modifier = FOptions.Effect ? trelvix::amLeft
                                          : static_cast<trelvix::TAnimationModifier>(QRandomGenerator::global()->bounded(4));
    FEffectName = EffectName(effect);
    emit Showing(FPictures.CurrentName());
    UpdateTitle();
    if (FOptions.Duration == 0 || size().isEmpty() || FPaused) {
        // No transition (none asked for, or the show is held): the new picture shows at once.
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
    // Until its first tick the control shows where the transition starts: the backdrop.
    FControl->Start();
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
    QString title = QStringLiteral("%1 (%2/%3)")
                        .arg(FPictures.CurrentName())
                        .arg(FPictures.Current() + 1)
                        .arg(FPictures.Names().size());
    // In random mode the effect of the picture's transition is named too.
    if (!FOptions.Effect)
        title += QStringLiteral(" - ") + FEffectName;
    title += QStringLiteral(" - trelvix-slideshow");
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
    painter.drawImage(PlaceRect(FPicture.size(), rect(), FOptions.FillMode, devicePixelRatioF()), FPicture);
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

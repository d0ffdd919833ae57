#include "platform/gui/GraphicControl.h"

#include <cmath>

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include "platform/gui/Application.h"

namespace trelvix {

TGraphicControl::TGraphicControl(QWidget* owner) : QWidget(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

namespace {

// Whether what `painter` draws on has an alpha channel.
bool HasAlpha(QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device)
        return false;
    switch (device->devType()) {
    case QInternal::Image:
        return static_cast<const QImage*>(device)->hasAlphaChannel();
    case QInternal::Pixmap:
        return static_cast<const QPixmap*>(device)->hasAlphaChannel();
    default:
        return false;
    }
}

} // namespace

void TGraphicControl::SetFrameScale(qreal scale)
{
    if (scale > 0 && std::isfinite(scale))
        FFrameScale = scale;
}

std::int32_t TGraphicControl::FrameWidth() const
{
    return FFrameScale == 1 ? width() : qRound(width() * FFrameScale);
}

std::int32_t TGraphicControl::FrameHeight() const
{
    return FFrameScale == 1 ? height() : qRound(height() * FFrameScale);
}

void TGraphicControl::DispatchPaint()
{
    // Outside a paint event Paint may run handlers that delete the control.
    const QPointer<TGraphicControl> alive(this);
    try {
        Paint();
        if (alive)
            FPaintFailing = false;
    } catch (...) {
        // A paint that fails on every tick is reported once, until a paint succeeds again. (A
        // control that its paint deleted reports what it raised.)
        const bool report = !alive || !FPaintFailing;
        if (alive)
            FPaintFailing = true;
        if (report) {
            try {
                throw;
            } catch (const std::exception& error) {
                Application().HandleException(error);
            } catch (...) {
                Application().HandleUnknownException();
            }
        }
    }
}

void TGraphicControl::PaintNow()
{
    DispatchPaint();
}

void TGraphicControl::paintEvent(QPaintEvent*)
{
    FCanvasToShow = true;
    FInPaintEvent = true;
    DispatchPaint();
    ShowCanvas();
    FInPaintEvent = false;
}

void TGraphicControl::ShowCanvas()
{
    if (!FCanvasToShow)
        return;
    FCanvasToShow = false;
    const std::int32_t w = std::min(FSurface.Width(), FrameWidth());
    const std::int32_t h = std::min(FSurface.Height(), FrameHeight());
    if (w <= 0 || h <= 0)
        return;
    QPainter painter(this);
    if (const std::optional<std::uint32_t> colour = FSurface.UniformColor()) {
        const QColor fill = QColor::fromRgb(*colour | 0xFF000000u);
        if (FFrameScale == 1)
            painter.fillRect(QRect(0, 0, w, h), fill);
        else
            painter.fillRect(QRectF(0, 0, w / FFrameScale, h / FFrameScale), fill);
        return;
    }
    // The canvas's memory, seen as it is: its pixels are 0x00RRGGBB, which Qt's 32-bit RGB
    // format reads with the top byte ignored when it copies them onto a device without alpha
    // (a window's backing store), so the one copy is the one into the backing store.
    // At a frame scale the image says how many of its pixels make a logical one, and the
    // painter puts them on the device pixels of the backing store one to one.
    const TBitmap& surface = FSurface;
    QImage view(reinterpret_cast<const uchar*>(surface.Bits()), FSurface.Width(), FSurface.Height(),
                static_cast<qsizetype>(FSurface.Width()) * 4, QImage::Format_RGB32);
    if (HasAlpha(painter)) {
        // Onto a device with alpha (a grab of a parent widget, a translucent window) Qt copies
        // the top byte as well, which would make every pixel transparent: an opaque copy goes.
        QImage opaque(w, h, QImage::Format_RGB32);
        for (std::int32_t y = 0; y < h; ++y) {
            const std::uint32_t* in = surface.ScanLine(y);
            auto* out = reinterpret_cast<std::uint32_t*>(opaque.scanLine(y));
            for (std::int32_t x = 0; x < w; ++x)
                out[x] = in[x] | 0xFF000000u;
        }
        view = std::move(opaque);
    }
    view.setDevicePixelRatio(FFrameScale);
    painter.drawImage(QPoint(0, 0), view, QRect(0, 0, w, h));
}

} // namespace trelvix

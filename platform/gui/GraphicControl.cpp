#include "platform/gui/GraphicControl.h"

#include <cmath>

#include <QPainter>

#include "platform/gui/Application.h"

namespace trelvix {

TGraphicControl::TGraphicControl(QWidget* owner) : QWidget(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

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
    try {
        Paint();
        FPaintFailing = false;
    } catch (...) {
        // A paint that fails on every tick is reported once, until a paint succeeds again.
        const bool report = !FPaintFailing;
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
    DispatchPaint();
    ShowCanvas();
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
    // format reads with the top byte ignored, so the one copy is the one into the backing store.
    // At a frame scale the image says how many of its pixels make a logical one, and the
    // painter puts them on the device pixels of the backing store one to one.
    const TBitmap& surface = FSurface;
    QImage view(reinterpret_cast<const uchar*>(surface.Bits()), FSurface.Width(), FSurface.Height(),
                static_cast<qsizetype>(FSurface.Width()) * 4, QImage::Format_RGB32);
    view.setDevicePixelRatio(FFrameScale);
    painter.drawImage(QPoint(0, 0), view, QRect(0, 0, w, h));
}

} // namespace trelvix

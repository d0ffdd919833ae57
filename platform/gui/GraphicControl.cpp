#include "platform/gui/GraphicControl.h"

#include <QPainter>

#include "platform/gui/Application.h"

namespace trelvix {

TGraphicControl::TGraphicControl(QWidget* owner) : QWidget(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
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
    const std::int32_t w = std::min(FSurface.Width(), width());
    const std::int32_t h = std::min(FSurface.Height(), height());
    if (w <= 0 || h <= 0)
        return;
    QPainter painter(this);
    if (const std::optional<std::uint32_t> colour = FSurface.UniformColor()) {
        painter.fillRect(QRect(0, 0, w, h), QColor::fromRgb(*colour | 0xFF000000u));
        return;
    }
    // The canvas's memory, seen as it is: its pixels are 0x00RRGGBB, which Qt's 32-bit RGB
    // format reads with the top byte ignored, so the one copy is the one into the backing store.
    const TBitmap& surface = FSurface;
    const QImage view(reinterpret_cast<const uchar*>(surface.Bits()), FSurface.Width(), FSurface.Height(),
                      static_cast<qsizetype>(FSurface.Width()) * 4, QImage::Format_RGB32);
    painter.drawImage(QPoint(0, 0), view, QRect(0, 0, w, h));
}

} // namespace trelvix

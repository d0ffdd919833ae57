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
    DispatchPaint();
    const std::int32_t w = std::min(FSurface.Width(), width());
    const std::int32_t h = std::min(FSurface.Height(), height());
    if (w <= 0 || h <= 0)
        return;
    if (FScreen.width() != w || FScreen.height() != h)
        FScreen = QImage(w, h, QImage::Format_RGB32);
    for (std::int32_t y = 0; y < h; ++y) {
        const std::uint32_t* in = FSurface.ScanLine(y);
        auto* out = reinterpret_cast<std::uint32_t*>(FScreen.scanLine(y));
        for (std::int32_t x = 0; x < w; ++x)
            out[x] = in[x] | 0xFF000000u;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, FScreen);
}

} // namespace trelvix

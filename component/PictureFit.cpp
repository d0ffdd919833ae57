/*
 * Scales a picture to a target size with Qt's painter and keeps the result, so that repeated calls
 * with the same arguments cost a few comparisons. The kept copy is keyed by mode, size and bar
 * colour, not by pixels, so its owner must call Forget when the picture changes.
 */
#include "component/PictureFit.h"

#include <QPainter>

#include "platform/gui/ImageFile.h"

namespace trelvix {

void FitPicture(const TBitmap& picture, TFillMode mode, std::int32_t width, std::int32_t height, TColor bars,
                TBitmap& fitted)
{
    const QSize target(width, height);
    const QSize source(picture.Width(), picture.Height());
    // A 100 x 50 picture for a 200 x 200 target becomes 200 x 100 with Fit and 400 x 200 with
    // Crop; Stretch keeps the target itself.
    QSize scaled = target;
    if (mode == TFillMode::PreserveAspectFit)
        scaled = source.scaled(target, Qt::KeepAspectRatio);
    else if (mode == TFillMode::PreserveAspectCrop)
        scaled = source.scaled(target, Qt::KeepAspectRatioByExpanding);
    if (mode == TFillMode::Pad || picture.Empty() || target.isEmpty() || (scaled == source && source == target)) {
        // The caller may pass one bitmap as both source and result.
        if (&fitted != &picture)
            fitted.Assign(&picture);
        return;
    }
    QImage frame(target, QImage::Format_RGB32);
    frame.fill(QColor::fromRgb(static_cast<QRgb>(ColorToRGB(bars)) | 0xFF000000u));
    {
        // The painter ends with this block, before the image is read.
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // In that example Fit starts at y = 50, and Crop at x = -100, where the painter clips both
        // sides.
        const QRect placed(QPoint((width - scaled.width()) / 2, (height - scaled.height()) / 2), scaled);
        painter.drawImage(placed, ToQImage(picture));
    }
    AssignFromQImage(fitted, frame);
}

const TBitmap& TFittedPicture::Get(const TBitmap& picture, TFillMode mode, std::int32_t width, std::int32_t height,
                                   TColor bars)
{
    if (mode == TFillMode::Pad)
        return picture;
    if (!FValid || mode != FMode || width != FWidth || height != FHeight || bars != FBars) {
        FitPicture(picture, mode, width, height, bars, FFitted);
        FValid = true;
        FMode = mode;
        FWidth = width;
        FHeight = height;
        FBars = bars;
    }
    return FFitted;
}

} // namespace trelvix

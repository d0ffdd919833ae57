#pragma once
#include <string>

#include <QImage>

#include "../graphics/Bitmap.h"
#include "../graphics/Exception.h"
#include "../graphics/Export.h"

namespace trelvix {

// Raised when a picture file cannot be read or written; its message (what()) names the file
// and says why, in one line.
class TRELVIX_EXPORT EImageFile : public Exception {
public:
    using Exception::Exception;
};

// Loads a picture file in any format Qt's image plugins read (PNG, JPEG, BMP, GIF, WebP, TIFF,
// SVG, ...; on Debian qt6-image-formats-plugins and qt6-svg-plugins bring the formats beyond
// Qt's own) into `bitmap`, turned as its EXIF data says. Alpha is dropped; an animation gives
// its first frame. A file that does not load (missing, unreadable, not a picture, damaged)
// raises EImageFile and leaves the bitmap as it was.
TRELVIX_EXPORT void LoadBitmapFromFile(TBitmap& bitmap, const std::string& path);

// Writes `bitmap` as a PNG file; raises EImageFile on failure.
TRELVIX_EXPORT void SaveBitmapToPng(const TBitmap& bitmap, const std::string& path);

// Conversions between a bitmap and a Qt image (24-bit colour; alpha is dropped).
TRELVIX_EXPORT QImage ToQImage(const TBitmap& bitmap);
TRELVIX_EXPORT void AssignFromQImage(TBitmap& bitmap, const QImage& image);

} // namespace trelvix

#pragma once
#include <string>

#include <QImage>

#include "../graphics/Bitmap.h"
#include "../graphics/Exception.h"
#include "../graphics/Export.h"

namespace trelvix {

// Raised when a picture file cannot be read or written; the message names the file.
class TRELVIX_EXPORT EImageFile : public Exception {
public:
    using Exception::Exception;
};

// Loads a PNG, BMP or JPEG file into `bitmap`. On failure raises EImageFile and leaves the
// bitmap as it was.
TRELVIX_EXPORT void LoadBitmapFromFile(TBitmap& bitmap, const std::string& path);

// Writes `bitmap` as a PNG file; raises EImageFile on failure.
TRELVIX_EXPORT void SaveBitmapToPng(const TBitmap& bitmap, const std::string& path);

// Conversions between a bitmap and a Qt image (24-bit colour; alpha is dropped).
TRELVIX_EXPORT QImage ToQImage(const TBitmap& bitmap);
TRELVIX_EXPORT void AssignFromQImage(TBitmap& bitmap, const QImage& image);

} // namespace trelvix

#pragma once
#include <string>

#include <QImage>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Exception.h"

namespace trelvix {

// Raised when a picture file cannot be read or written; the message names the file.
class EImageFile : public Exception {
public:
    using Exception::Exception;
};

// Loads a PNG, BMP or JPEG file into `bitmap`. On failure raises EImageFile and leaves the
// bitmap as it was.
void LoadBitmapFromFile(TBitmap& bitmap, const std::string& path);

// Writes `bitmap` as a PNG file; raises EImageFile on failure.
void SaveBitmapToPng(const TBitmap& bitmap, const std::string& path);

// Conversions between a bitmap and a Qt image (24-bit colour; alpha is dropped).
QImage ToQImage(const TBitmap& bitmap);
void AssignFromQImage(TBitmap& bitmap, const QImage& image);

} // namespace trelvix

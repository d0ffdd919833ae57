/*
 * Moves pictures between files, QImage and TBitmap. Loading decodes with QImageReader and hands
 * the result to AssignFromQImage; saving hands ToQImage's copy to QImageWriter. Pixels get a top
 * byte of 0 on the way into a TBitmap and 0xFF on the way out to Format_RGB32.
 */
#include "platform/gui/ImageFile.h"

#include <cstring>

#include <QImageReader>
#include <QImageWriter>

namespace trelvix {

QImage ToQImage(const TBitmap& bitmap)
{
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
        const std::uint32_t* in = bitmap.ScanLine(y);
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        // The OR sets the top byte whatever it held: 0x00123456 becomes 0xFF123456.
        for (std::int32_t x = 0; x < bitmap.Width(); ++x)
            out[x] = in[x] | 0xFF000000u;
    }
    return image;
}

void AssignFromQImage(TBitmap& bitmap, const QImage& image)
{
    // Other source formats become 32-bit pixels here, which is what lets the loop below read rows
    // as std::uint32_t.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    TBitmap copy;
    copy.SetSize(rgb.width(), rgb.height());
    for (std::int32_t y = 0; y < copy.Height(); ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        std::uint32_t* out = copy.ScanLine(y);
        for (std::int32_t x = 0; x < copy.Width(); ++x)
            out[x] = in[x] & 0x00FFFFFFu;
    }
    bitmap.Assign(&copy);
}

void LoadBitmapFromFile(TBitmap& bitmap, const std::string& path)
{
    QImageReader reader(QString::fromStdString(path));
    // Qt applies the rotation that a photo's EXIF data asks for, as viewers show the photo.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // Throwing here, before AssignFromQImage, is what leaves the caller's bitmap unchanged on
    // failure.
    if (image.isNull()) {
        std::string why;
        switch (reader.error()) {
        case QImageReader::FileNotFoundError:
            why = "file not found";
            break;
        case QImageReader::UnsupportedFormatError:
            why = "not a picture in a format Qt's image plugins read";
            break;
        default:
            why = reader.errorString().toStdString();
            break;
        }
        throw EImageFile("Cannot read picture \"" + path + "\": " + why + ".");
    }
    AssignFromQImage(bitmap, image);
}

void SaveBitmapToPng(const TBitmap& bitmap, const std::string& path)
{
    // The explicit format makes the file a PNG whatever extension the path has.
    QImageWriter writer(QString::fromStdString(path), "png");
    if (!writer.write(ToQImage(bitmap)))
        throw EImageFile("Cannot write picture \"" + path + "\": " + writer.errorString().toStdString() + ".");
}

} // namespace trelvix

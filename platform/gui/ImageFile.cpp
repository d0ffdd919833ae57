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
        for (std::int32_t x = 0; x < bitmap.Width(); ++x)
            out[x] = in[x] | 0xFF000000u;
    }
    return image;
}

void AssignFromQImage(TBitmap& bitmap, const QImage& image)
{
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
    const QByteArray format = reader.format().toLower();
    if (format != "png" && format != "bmp" && format != "jpeg" && format != "jpg") {
        const std::string why = reader.error() == QImageReader::FileNotFoundError
                                    ? "file not found"
                                    : "not a PNG, BMP or JPEG picture";
        throw EImageFile("Cannot read picture \"" + path + "\": " + why + ".");
    }
    const QImage image = reader.read();
    if (image.isNull())
        throw EImageFile("Cannot read picture \"" + path + "\": " + reader.errorString().toStdString() + ".");
    AssignFromQImage(bitmap, image);
}

void SaveBitmapToPng(const TBitmap& bitmap, const std::string& path)
{
    QImageWriter writer(QString::fromStdString(path), "png");
    if (!writer.write(ToQImage(bitmap)))
        throw EImageFile("Cannot write picture \"" + path + "\": " + writer.errorString().toStdString() + ".");
}

} // namespace trelvix

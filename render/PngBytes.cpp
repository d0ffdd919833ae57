/*
 * Encodes a bitmap as PNG entirely in memory, so that a failed encoding throws before the caller
 * has any bytes to write out.
 */
#include "render/PngBytes.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include "platform/gui/ImageFile.h"
#include "render/RenderErrors.h"

namespace trelvix::render {

std::string PngBytes(const TBitmap& bitmap)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(ToQImage(bitmap).convertToFormat(QImage::Format_RGB888)))
        throw ERenderInput("cannot encode a PNG picture: " + writer.errorString().toStdString());
    return bytes.toStdString();
}

} // namespace trelvix::render

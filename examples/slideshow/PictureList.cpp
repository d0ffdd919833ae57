#include "PictureList.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace slideshow {

TPictureList::TPictureList(const QString& folder) : FFolder(folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        throw EFolder(QStringLiteral("no folder \"%1\"").arg(folder).toStdString());
    if (!info.isDir())
        throw EFolder(QStringLiteral("\"%1\" is not a folder").arg(folder).toStdString());
    const QDir dir(folder);
    if (!info.isReadable())
        throw EFolder(QStringLiteral("cannot read folder \"%1\"").arg(folder).toStdString());
    // Files named as Qt's image plugins name their formats (png, jpg, jpeg, webp, svg, ...).
    // Name filters match in any case unless told otherwise.
    QStringList filters;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        filters << QStringLiteral("*.") + QString::fromLatin1(format);
    FNames = dir.entryList(filters, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    if (FNames.isEmpty())
        throw EFolder(QStringLiteral("no pictures (files of a format Qt reads) in \"%1\"").arg(folder).toStdString());
}

QString TPictureList::PathOf(const QString& name) const
{
    return QDir(FFolder).filePath(name);
}

QImage TPictureList::Step(int step)
{
    while (!FNames.isEmpty()) {
        const int count = static_cast<int>(FNames.size());
        const int at = FCurrent < 0 ? (step >= 0 ? 0 : count - 1) : ((FCurrent + step) % count + count) % count;
        QImageReader reader(PathOf(FNames[at]));
        reader.setAutoTransform(true);  // photographs stand as they were taken
        const QImage picture = reader.read();
        if (!picture.isNull()) {
            FCurrent = at;
            return picture;
        }
        if (OnSkip)
            OnSkip(QStringLiteral("skipping \"%1\": %2").arg(PathOf(FNames[at]), reader.errorString()));
        FNames.removeAt(at);
        // Counted from the same place again: the list closed up behind the dropped file.
        if (at == FCurrent)
            FCurrent = -1;
        else if (at < FCurrent)
            --FCurrent;
    }
    FCurrent = -1;
    return {};
}

} // namespace slideshow

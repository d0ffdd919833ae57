#include "quick/QuickPicture.h"

#include <QPainter>
#include <QQmlContext>
#include <QQmlFile>
#include <QQmlInfo>
#include <QQuickItem>
#include <QQuickItemGrabResult>

#include "platform/gui/ImageFile.h"

namespace trelvix {

TQuickPicture::TQuickPicture(QQuickItem* owner, const char* what) : QObject(owner), FOwner(owner), FWhat(what) {}

TQuickPicture::~TQuickPicture() = default;

bool TQuickPicture::SetUrl(const QUrl& url)
{
    if (url == FUrl)
        return false;
    FUrl = url;
    const std::uint64_t request = ++FLoadRequest;
    if (url.isEmpty()) {
        FLoaded.reset();
        SetStatus(Null);
        emit Loaded();
        return true;
    }
    // Loaded from the event loop, so that a url set while the owner is being made is resolved
    // in its finished context, and a series of changes loads once.
    SetStatus(Loading);
    QMetaObject::invokeMethod(this, [this, request] { Load(request); }, Qt::QueuedConnection);
    return true;
}

void TQuickPicture::Load(std::uint64_t request)
{
    if (request != FLoadRequest)
        return;  // another url came meanwhile
    const QQmlContext* context = qmlContext(FOwner);
    const QUrl resolved = context ? context->resolvedUrl(FUrl) : FUrl;
    const QString path = QQmlFile::urlToLocalFileOrQrc(resolved);
    auto picture = std::make_shared<TBitmap>();
    QString why;
    if (path.isEmpty()) {
        why = QStringLiteral("only local files and Qt resources are read");
    } else {
        try {
            LoadBitmapFromFile(*picture, path.toStdString());
        } catch (const EImageFile& error) {
            why = QString::fromStdString(error.what());
        }
    }
    if (!why.isEmpty()) {
        qmlWarning(FOwner).noquote() << QStringLiteral("%1 %2 does not load: %3")
                                            .arg(QLatin1String(FWhat), resolved.toString(), why);
        const bool wasPending = Pending();
        SetStatus(Error);
        if (wasPending)
            emit Settled();
        return;
    }
    const bool wasPending = Pending();
    FLoaded = std::move(picture);
    SetStatus(Ready);
    emit Loaded();
    if (wasPending && !Pending())
        emit Settled();
}

void TQuickPicture::SetStatus(TStatus status)
{
    if (status == FStatus)
        return;
    FStatus = status;
    emit StatusChanged();
}

bool TQuickPicture::SetItem(QQuickItem* item)
{
    if (item == FItem)
        return false;
    FItem = item;
    FTaken.reset();
    FGrab.reset();
    FTaking = false;
    return true;
}

void TQuickPicture::Take(QSize size, QColor behind)
{
    FGrab.reset();
    FTaking = false;
    if (!FItem)
        return;
    FTaken.reset();
    FBehind = behind;
    // Nothing to take from an item outside a window or of no size: the picture stays empty.
    if (size.isEmpty() || !FItem->window())
        return;
    FGrab = FItem->grabToImage(size);
    if (!FGrab)
        return;
    FTaking = true;
    QQuickItemGrabResult* grab = FGrab.data();
    connect(grab, &QQuickItemGrabResult::ready, this, [this, grab] {
        if (grab != FGrab.data())
            return;  // an older look than the one asked for last
        // Device pixels one to one, over the colour behind.
        QImage image = grab->image();
        image.setDevicePixelRatio(1);
        QImage look(image.size(), QImage::Format_RGB32);
        look.fill(FBehind);
        {
            QPainter painter(&look);
            painter.drawImage(QPoint(0, 0), image);
        }
        auto picture = std::make_shared<TBitmap>();
        AssignFromQImage(*picture, look);
        FTaken = std::move(picture);
        FTaking = false;
        // The result is freed once its signal is over.
        QMetaObject::invokeMethod(
            this,
            [this, grab] {
                if (grab == FGrab.data())
                    FGrab.reset();
            },
            Qt::QueuedConnection);
        emit Settled();
    });
}

bool TQuickPicture::Pending() const
{
    if (FItem)
        return FTaking;
    return FStatus == Loading;
}

} // namespace trelvix

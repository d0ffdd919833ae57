#pragma once
#include <cstdint>

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QSize>
#include <QUrl>

#include "quick/QuickRun.h"

class QQuickItem;
class QQuickItemGrabResult;

namespace trelvix {

// One picture of a Qt Quick item, the one it plays or the one behind it: a picture file named by
// a url, or another item whose look is taken when a run starts. The item, when there is one,
// comes first.
//
// A url is resolved against the owner's QML context, as Image.source is (file:, qrc:, or a path
// relative to the QML file), and loaded from the event loop; until then the status is Loading.
// A file that does not load sets the status Error and is told of in one warning that names the
// url; the picture stays as it was.
class TQuickPicture : public QObject {
    Q_OBJECT
public:
    enum TStatus { Null, Loading, Ready, Error };

    // `what` names the property in warnings ("source", "backdrop").
    TQuickPicture(QQuickItem* owner, const char* what);
    ~TQuickPicture() override;

    QUrl Url() const { return FUrl; }
    bool SetUrl(const QUrl& url);
    QQuickItem* Item() const { return FItem; }
    bool SetItem(QQuickItem* item);
    TStatus Status() const { return FStatus; }

    // The picture to play: the item's look as last taken, or the file's; nullptr for none.
    TQuickRun::TPicture Picture() const { return FItem ? FTaken : FLoaded; }
    // Takes the item's look now, `size` device pixels large, over `behind` where it is not
    // opaque. Pending() is true until the picture is there (also while a file loads), and
    // Settled is emitted when it becomes false.
    void Take(QSize size, QColor behind);
    bool Pending() const;

Q_SIGNALS:
    void StatusChanged();
    // The picture of the url has changed (a file loaded).
    void Loaded();
    void Settled();

private:
    void Load(std::uint64_t request);
    void SetStatus(TStatus status);

    QQuickItem* const FOwner;
    const char* const FWhat;
    QUrl FUrl;
    TStatus FStatus = Null;
    std::uint64_t FLoadRequest = 0;
    TQuickRun::TPicture FLoaded;
    QPointer<QQuickItem> FItem;
    TQuickRun::TPicture FTaken;
    QSharedPointer<QQuickItemGrabResult> FGrab;  // the look being taken, or just taken
    bool FTaking = false;
    QColor FBehind;
};

} // namespace trelvix

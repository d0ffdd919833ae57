#pragma once
// The pictures of a folder in the order of the show.
#include <functional>
#include <stdexcept>

#include <QImage>
#include <QString>
#include <QStringList>

namespace slideshow {

// A folder that cannot be shown; the message says why, in one line.
class EFolder : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The picture files of a folder (by their names' endings, in any case: every format Qt's image
// plugins read), sorted by name, and the one shown. A file that does not load when its turn comes is reported, left out
// from then on, and the next one is taken.
class TPictureList {
public:
    // Raises EFolder when `folder` is no folder or holds no picture file.
    explicit TPictureList(const QString& folder);

    // The files still in the show, by name within the folder.
    const QStringList& Names() const { return FNames; }
    // Index of the picture shown in Names(), -1 before the first.
    int Current() const { return FCurrent; }
    QString CurrentName() const { return FCurrent < 0 ? QString() : FNames[FCurrent]; }
    // Path of a file of the list.
    QString PathOf(const QString& name) const;

    // Moves `step` pictures on (1: the next, -1: the previous, wrapping around at either end;
    // before the first picture 1 takes the first and -1 the last) and returns the picture
    // there. Files that do not load on the way are reported through OnSkip and dropped. A null
    // image when none loads.
    QImage Step(int step);

    // Receives one line for each file that does not load.
    std::function<void(const QString& message)> OnSkip;

private:
    QString FFolder;
    QStringList FNames;
    int FCurrent = -1;
};

} // namespace slideshow

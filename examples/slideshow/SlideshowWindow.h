#pragma once
// The slideshow's window: the picture shown, fitted to the window on black (as --fill-mode
// says), and a TTrelvix over it while the next picture comes in.
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <trelvix/Trelvix.h>

#include "Options.h"
#include "PictureList.h"

namespace slideshow {

class TSlideshowWindow : public QWidget {
    Q_OBJECT
public:
    TSlideshowWindow(TPictureList& pictures, const TOptions& options, QWidget* parent = nullptr);

    // Brings in the first picture (from black). False when no picture loads.
    bool Start();
    // The next or previous picture comes in; a transition under way gives way to it at once,
    // from what it shows. While the show is held the picture shows at once, and the show
    // stays held. Emits NothingToShow when no picture loads any more.
    void Next() { Step(1); }
    void Previous() { Step(-1); }
    // Holds the show (and a transition under way) or lets it go on.
    void TogglePause();
    bool Paused() const { return FPaused; }

    bool InTransition() const { return FInTransition; }
    // The control that plays the transitions.
    trelvix::TTrelvix& Control() { return *FControl; }
    // Waits Interval before the next picture comes in by itself (running unless paused).
    const QTimer& Advance() const { return FAdvance; }

Q_SIGNALS:
    // A picture starts to come in (or shows at once without a transition).
    void Showing(const QString& name);
    void NothingToShow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step(int step);
    void Bring(const QImage& picture);
    void EndTransition();
    // `picture` fitted to an image of the window's size, on black.
    QImage Letterboxed(const QImage& picture) const;
    void UpdateTitle();

    TPictureList& FPictures;
    const TOptions FOptions;
    trelvix::TTrelvix* FControl;
    QTimer FAdvance;
    QImage FPicture;  // the picture shown, as loaded
    QString FEffectName;  // of the picture's transition
    bool FInTransition = false;
    bool FPaused = false;
};

} // namespace slideshow

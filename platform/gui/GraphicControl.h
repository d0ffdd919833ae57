#pragma once
#include <QImage>
#include <QWidget>

#include "../graphics/Bitmap.h"
#include "../graphics/Export.h"
#include "../graphics/Object.h"

namespace trelvix {

// A control without a window of its own, drawn by its Paint onto its own canvas, which is put
// on the screen in one copy. It declares itself opaque, so nothing is erased behind it.
class TRELVIX_EXPORT TGraphicControl : public QWidget, public TObject {
    Q_OBJECT
public:
    explicit TGraphicControl(QWidget* owner = nullptr);

    std::int32_t Width() const { return width(); }
    std::int32_t Height() const { return height(); }
    void SetWidth(std::int32_t w) { resize(w, height()); }
    void SetHeight(std::int32_t h) { resize(width(), h); }

    // The canvas's pixels per logical pixel of the control: the canvas is drawn FrameWidth() x
    // FrameHeight() pixels large and shown over the control's width() x height(). At 1 (the
    // default) a canvas pixel is a logical pixel; at a screen's device pixel ratio it is a
    // device pixel, so that the control is as sharp as the widgets around it. Values that are
    // not above 0 are ignored.
    qreal FrameScale() const { return FFrameScale; }
    void SetFrameScale(qreal scale);
    // The control's size in canvas pixels: its logical size times FrameScale, rounded as Qt
    // rounds the size of a widget's grab.
    std::int32_t FrameWidth() const;
    std::int32_t FrameHeight() const;

    // The control's own canvas; its brush colour is the control's background colour.
    TCanvas& Canvas() { return FSurface.Canvas(); }
    // What the control shows: the surface its Paint drew last.
    const TBitmap& Surface() const { return FSurface; }
    TBitmap& Surface() { return FSurface; }

    // Asks for a repaint later, on the GUI thread.
    void Invalidate() { update(); }

    // Whether a form designer holds the control (it is then drawn but never animated).
    bool Designing() const { return FDesigning; }
    void SetDesigning(bool designing) { FDesigning = designing; }

    // Draws the control onto its canvas now, as a paint event does before it puts the canvas on
    // the screen. Errors go to the application's handler.
    void PaintNow();

    // Whether a paint event of the control is under way: Qt is drawing the window, and deleting
    // the control or its window now would pull the ground from under it.
    bool InPaintEvent() const { return FInPaintEvent; }

protected:
    // Draws the control onto its canvas. Errors pass on to the paint dispatch, which still
    // shows what was drawn and then reports them (once while every paint keeps failing).
    virtual void Paint() = 0;

    // Puts the canvas on the screen now, when a paint event is under way and has not done so
    // yet; otherwise does nothing. A Paint that has more to do once its frame is visible calls
    // it; for any other Paint the paint event puts the canvas on the screen after Paint.
    void ShowCanvas();

    void paintEvent(QPaintEvent* event) override;

private:
    void DispatchPaint();

    TBitmap FSurface;
    qreal FFrameScale = 1;
    bool FDesigning = false;
    bool FPaintFailing = false;
    bool FCanvasToShow = false;  // inside a paint event whose canvas is not on the screen yet
    bool FInPaintEvent = false;
};

} // namespace trelvix

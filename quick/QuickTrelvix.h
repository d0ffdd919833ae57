#pragma once
#include <atomic>
#include <cstdint>

#include <QColor>
#include <QEasingCurve>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "component/EffectSettings.h"
#include "quick/QuickPicture.h"
#include "quick/QuickRun.h"

namespace trelvix {

// The QML type Trelvix: an item that plays one of the effects over its own area, as the control
// does in a widget. `source` (a url) or `sourceItem` (another item's look, taken when a run
// starts) is the picture; `backdrop` or `backdropItem` the picture behind it (without one, the
// colour). start() (or running = true) plays a run; finished() comes once per run, after its
// last frame is on the screen. Frames are composed at the window's device pixels, exactly as
// the control composes its paints, and reach the scene graph as one texture per frame.
//
// Properties that shape a run (the pictures, effect, direction, reversed, color, rgbOrder,
// fillMode, useThread) are taken by the next run while one plays; delta, steps, interval,
// duration and easing at once, as by the control.
class TQuickTrelvix : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Trelvix)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QUrl backdrop READ backdrop WRITE setBackdrop NOTIFY backdropChanged)
    Q_PROPERTY(QQuickItem* sourceItem READ sourceItem WRITE setSourceItem NOTIFY sourceItemChanged)
    Q_PROPERTY(QQuickItem* backdropItem READ backdropItem WRITE setBackdropItem NOTIFY backdropItemChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(Effect effect READ effect WRITE setEffect NOTIFY effectChanged)
    Q_PROPERTY(Direction direction READ direction WRITE setDirection NOTIFY directionChanged)
    Q_PROPERTY(bool reversed READ reversed WRITE setReversed NOTIFY reversedChanged)
    Q_PROPERTY(int delta READ delta WRITE setDelta NOTIFY deltaChanged)
    Q_PROPERTY(int steps READ steps WRITE setSteps NOTIFY stepsChanged)
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(QEasingCurve easing READ easing WRITE setEasing NOTIFY easingChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QString rgbOrder READ rgbOrder WRITE setRgbOrder NOTIFY rgbOrderChanged)
    Q_PROPERTY(bool useThread READ useThread WRITE setUseThread NOTIFY useThreadChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY pausedChanged)
    Q_PROPERTY(int progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QObject* clock READ clock WRITE setClock NOTIFY clockChanged)

public:
    // The effects, in the control's order (TAnimationOperation without its prefix). The
    // enumerations have int as their type, so that any number QML gives is a value the setters
    // can refuse.
    enum Effect : int {
        Marquee,
        Blinds,
        Checkerboard,
        Crush,
        CrushReveal,
        Iris,
        Slider,
        Strip,
        Zoom,
        Fade,
        Mosaic,
        Twister,
        Wave,
        MonoSlider,
        Bands,
        MonoReveal,
        RGB,
        Spiral,
        CheckerBlinds,
    };
    Q_ENUM(Effect)
    enum Direction : int { Left, Right, Up, Down };
    Q_ENUM(Direction)
    enum Status : int { Null, Loading, Ready, Error };
    Q_ENUM(Status)
    enum FillMode : int { Pad, Stretch, PreserveAspectFit, PreserveAspectCrop };
    Q_ENUM(FillMode)

    explicit TQuickTrelvix(QQuickItem* parent = nullptr);
    ~TQuickTrelvix() override;

    QUrl source() const;
    void setSource(const QUrl& url);
    QUrl backdrop() const;
    void setBackdrop(const QUrl& url);
    QQuickItem* sourceItem() const;
    void setSourceItem(QQuickItem* item);
    QQuickItem* backdropItem() const;
    void setBackdropItem(QQuickItem* item);
    Status status() const;
    FillMode fillMode() const;
    void setFillMode(FillMode mode);
    Effect effect() const;
    void setEffect(Effect effect);
    Direction direction() const;
    void setDirection(Direction direction);
    bool reversed() const;
    void setReversed(bool reversed);
    int delta() const;
    void setDelta(int delta);
    int steps() const;
    void setSteps(int steps);
    int interval() const;
    void setInterval(int milliseconds);
    int duration() const;
    void setDuration(int milliseconds);
    QEasingCurve easing() const;
    void setEasing(const QEasingCurve& curve);
    QColor color() const;
    void setColor(const QColor& color);
    QString rgbOrder() const;
    void setRgbOrder(const QString& order);
    bool useThread() const;
    void setUseThread(bool useThread);
    bool running() const;
    void setRunning(bool running);
    bool paused() const;
    void setPaused(bool paused);
    int progress() const;
    // The clock timed runs read, for tests: an object whose `time` property is the time in
    // milliseconds; null (the default) for the steady clock. Taken when a run starts.
    QObject* clock() const;
    void setClock(QObject* clock);

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();

    // For the stack, which plays its own pictures: all settings at once (taken as the
    // properties take them), a run of the given pictures, and the frame on the screen.
    const TEffectSettings& Settings() const { return FSettings; }
    void SetSettings(const TEffectSettings& settings);
    void PlayPictures(TQuickRun::TPicture picture, TQuickRun::TPicture backdrop);
    // Stops and lets the given pictures go.
    void ReleasePictures();
    const TBitmap& Frame() const { return FRun.Frame(); }
    // The run itself, whose ticks the stack watches.
    const TQuickRun& Run() const { return FRun; }
    // The frame's size in device pixels.
    QSize FrameSize() const;

Q_SIGNALS:
    void sourceChanged();
    void backdropChanged();
    void sourceItemChanged();
    void backdropItemChanged();
    void statusChanged();
    void fillModeChanged();
    void effectChanged();
    void directionChanged();
    void reversedChanged();
    void deltaChanged();
    void stepsChanged();
    void intervalChanged();
    void durationChanged();
    void easingChanged();
    void colorChanged();
    void rgbOrderChanged();
    void useThreadChanged();
    void runningChanged();
    void pausedChanged();
    void progressChanged();
    void clockChanged();
    // Once per run, after its last frame is on the screen (for an item that is not painted, at
    // the tick that reaches the effect's end); never for a run that stop() ended.
    void finished();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void componentComplete() override;
    void geometryChange(const QRectF& now, const QRectF& before) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    bool Painted() const;
    void SettingsChanged();
    void PicturesChanged();
    void BeginWhenTaken();
    // Takes the looks of sourceItem and backdropItem at the frame's size, then begins the run
    // once every picture is there.
    void TakeLooksAndBegin();
    void TellProgress();
    void RunFinished();
    void FrameShown();
    void SetRunningState(bool running);
    void SetPausedState(bool paused);

    TEffectSettings FSettings;
    TQuickRun FRun;
    TQuickPicture FSource;
    TQuickPicture FBackdrop;
    bool FPlaysGiven = false;  // the run plays pictures given by PlayPictures
    TQuickRun::TPicture FGivenPicture;
    TQuickRun::TPicture FGivenBackdrop;
    bool FRunning = false;
    bool FPaused = false;
    std::int32_t FToldProgress = 0;
    QPointer<QObject> FClock;
    QPointer<QQuickWindow> FWindow;   // the window whose frames FrameShown hears of
    std::atomic<bool> FEndShown{false};  // the run's last frame is on its way to the screen
};

} // namespace trelvix

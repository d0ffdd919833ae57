#pragma once
#include <memory>

#include <QTimer>
#include <QWidget>

#include "component/Trelvix.h"

namespace Ui {
class MainForm;
}

namespace trelvix {

class TAboutForm;

// The demonstration program's main window: one control with the demonstration picture and
// the controls to choose an effect, a modifier and the timing, to play, pause and resume,
// and to have every finished effect replayed in the other direction.
class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    void SetAboutForm(TAboutForm* about) { FAboutForm = about; }
    TTrelvix* Trelvix() const;

    // How long a finished effect stays on the screen before it is replayed in reverse.
    static constexpr int ReplayHoldMs = 1000;
    bool HoldingBeforeReplay() const { return FReplayHold.isActive(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void ActivateButtonClick();
    void PauseButtonClick();
    void RadioGroupClick();
    void RadioGroup1Click();
    void TrelvixDone(TObject* sender);
    void Replay();
    void IntervalEditChange();
    void StepsEditChange();
    void DeltaEditChange();
    void UseThreadCheckBoxClick();
    void ReverseCheckBoxClick();
    void RGBOrderComboBoxChange();
    void AboutButtonClick();
    void CloseButtonClick();
    void SetIdle(bool idle);
    bool Playing() const;  // "Stop" is on the button: a run was started and not stopped

    std::unique_ptr<Ui::MainForm> ui;
    TAboutForm* FAboutForm = nullptr;
    QTimer FReplayHold;
    bool FCentred = false;
};

} // namespace trelvix

/*
 * Runs the demonstration window: it builds the form, connects its widgets to the animation control
 * and decides what happens when an effect ends. Widget signals reach short handlers through
 * CallHandler, and those handlers pass values to the control. The captions of two buttons are the
 * play state: "Stop" on the activate button means a run is on, and "Resume" on the pause button
 * means it is paused. The control reports the end of an effect through OnDone, and the form then
 * either goes idle or replays the effect in the other direction, at once or after the hold timer.
 */
#include "demo/MainUnit.h"

#include <QFontInfo>
#include <QRegularExpressionValidator>
#include <QScreen>

#include "demo/AbtUnit.h"
#include "component/presets/Presets.h"
#include "platform/gui/Application.h"
#include "platform/gui/Convert.h"
#include "ui_MainUnit.h"

// The form's picture is a resource of a static library: register it before the form loads.
static void InitFormResources()
{
    // The macro declares a function at the scope where it is used, so this must stay in a function
    // outside any namespace, or linking fails.
    Q_INIT_RESOURCE(Resources);
}

namespace trelvix {
namespace {

// The form's font: "MS Sans Serif" at 8 points where it exists, else the sans-serif face.
QFont FormFont()
{
    QFont font("MS Sans Serif", 8);
    // Qt substitutes another face silently when a family is not installed; QFontInfo tells what
    // was really matched.
    if (!QFontInfo(font).exactMatch()) {
        font = QFont("Sans Serif", 8);
        font.setStyleHint(QFont::SansSerif);
    }
    return font;
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::MainForm>())
{
    InitFormResources();
    // The font is set before setupUi so that the widgets made there inherit it and the size hints
    // below are measured with it.
    setFont(FormFont());
    ui->setupUi(this);  // creates the control and applies its stored properties
    // Labels size themselves to their text, and check boxes grow to show theirs, since the
    // fallback face is wider than the one the layout was made for.
    for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3})
        label->adjustSize();
    for (QCheckBox* box : {ui->ReversibleCheckBox, ui->UseThreadCheckBox, ui->ReverseCheckBox})
        box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
    // CustomizeWindowHint drops the default window decorations, which leaves the title and the
    // close button and no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(488, 384);

    // The items follow EffectListOrder, so an item's index is a position in that array and not the
    // value of the operation.
    QStringList names;
    for (TAnimationOperation operation : EffectListOrder)
        names << Effects[operation].Name;
    ui->RadioGroup->SetItems(names);
    // The group is not connected yet, so this choice does not run RadioGroupClick; FormCreate
    // gives the control its starting values instead.
    ui->RadioGroup->SetItemIndex(0);

    // The edits take digits and Backspace only, however the text arrives (typed, pasted, dropped).
    auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    for (QLineEdit* edit : {ui->IntervalEdit, ui->StepsEdit, ui->DeltaEdit})
        edit->setValidator(digits);

    // Wraps a handler so that each signal enters it through CallHandler. The wrapper takes no
    // arguments, and Qt then drops those the signal carries.
    auto handle = [](auto handler) { return [handler] { CallHandler(handler); }; };
    connect(ui->ActivateButton, &QPushButton::clicked, this, handle([this] { ActivateButtonClick(); }));
    connect(ui->PauseButton, &QPushButton::clicked, this, handle([this] { PauseButtonClick(); }));
    connect(ui->AboutButton, &QPushButton::clicked, this, handle([this] { AboutButtonClick(); }));
    connect(ui->CloseButton, &QPushButton::clicked, this, handle([this] { CloseButtonClick(); }));
    connect(ui->RadioGroup, &TRadioGroup::Clicked, this, handle([this] { RadioGroupClick(); }));
    connect(ui->RadioGroup1, &TRadioGroup::Clicked, this, handle([this] { RadioGroup1Click(); }));
    connect(ui->IntervalEdit, &QLineEdit::textChanged, this, handle([this] { IntervalEditChange(); }));
    connect(ui->StepsEdit, &QLineEdit::textChanged, this, handle([this] { StepsEditChange(); }));
    connect(ui->DeltaEdit, &QLineEdit::textChanged, this, handle([this] { DeltaEditChange(); }));
    connect(ui->UseThreadCheckBox, &QCheckBox::toggled, this, handle([this] { UseThreadCheckBoxClick(); }));
    connect(ui->ReverseCheckBox, &QCheckBox::toggled, this, handle([this] { ReverseCheckBoxClick(); }));
    connect(ui->RGBOrderComboBox, &QComboBox::currentIndexChanged, this,
            handle([this] { RGBOrderComboBoxChange(); }));
    ui->Trelvix->OnDone = [this](TObject* sender) { TrelvixDone(sender); };

    // Single shot: one finished effect leads to one replay, and the timer stays quiet until the
    // next end starts it.
    FReplayHold.setSingleShot(true);
    FReplayHold.setInterval(ReplayHoldMs);
    connect(&FReplayHold, &QTimer::timeout, this, handle([this] { Replay(); }));

    FormCreate();
}

// Defined here because unique_ptr needs the complete Ui::MainForm to delete it, and the header
// only declares that class.
TMainForm::~TMainForm() = default;

TTrelvix* TMainForm::Trelvix() const
{
    return ui->Trelvix;
}

void TMainForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centres the window on its first show only, so that a later show keeps the place the user
    // gave it.
    if (!FCentred && screen()) {
        FCentred = true;
        move(screen()->availableGeometry().center() - rect().center());
    }
}

void TMainForm::FormCreate()
{
    ui->RGBOrderComboBox->setCurrentIndex(0);
    ui->Trelvix->SetOperation(aoMonoSlider);
    ui->ReversibleCheckBox->setChecked(true);
    ui->ReverseCheckBox->setChecked(false);
    ui->Trelvix->SetInterval(10);
    ui->Trelvix->SetSteps(5);
    ui->Trelvix->SetDelta(1);
}

// Idle: "Play", groups enabled, Pause disabled. Playing: "Stop", groups disabled, Pause enabled.
void TMainForm::SetIdle(bool idle)
{
    // This caption is what Playing() reads, so changing the words here means changing every
    // comparison with them.
    ui->ActivateButton->setText(idle ? "Play" : "Stop");
    for (QWidget* group : {static_cast<QWidget*>(ui->RadioGroup), static_cast<QWidget*>(ui->RadioGroup1),
                           static_cast<QWidget*>(ui->GroupBox1), static_cast<QWidget*>(ui->Panel1)})
        group->setEnabled(idle);
    ui->PauseButton->setText("Pause");
    ui->PauseButton->setEnabled(!idle);
}

bool TMainForm::Playing() const
{
    return ui->ActivateButton->text() == "Stop";
}

void TMainForm::ActivateButtonClick()
{
    // Stopped first, since a timer left running would call Replay and start the control again
    // after the user pressed "Stop".
    FReplayHold.stop();  // a replay still waiting belongs to the run that ends here
    if (ui->ActivateButton->text() == "Play") {
        ui->ActivateButton->setText("Stop");
        ui->Trelvix->SetActive(true);
        SetIdle(false);
    } else {
        // The caption changes before the control stops, so an end reported from here on finds
        // Playing() false and starts no replay.
        ui->ActivateButton->setText("Play");
        ui->Trelvix->SetActive(false);
        SetIdle(true);
    }
}

// Pausing does not stop a waiting replay timer; Replay sees "Resume" on this button and pauses the
// new run right after starting it.
void TMainForm::PauseButtonClick()
{
    if (ui->PauseButton->text() == "Pause") {
        ui->Trelvix->Pause();
        ui->PauseButton->setText("Resume");
    } else {
        ui->Trelvix->Resume();
        ui->PauseButton->setText("Pause");
    }
}

void TMainForm::RadioGroupClick()
{
    const int i = ui->RadioGroup->ItemIndex();
    // ItemIndex is -1 when nothing is chosen, and the index is used on EffectListOrder below.
    if (i < 0 || i >= EffectCount)
        return;
    ui->Label3->setEnabled(DeltaEnabled(i));
    ui->RGBOrderComboBox->setVisible(EffectListOrder[static_cast<std::size_t>(i)] == aoRGB);
    ui->DeltaEdit->setEnabled(ui->Label3->isEnabled());

    TTrelvix& control = *ui->Trelvix;
    control.SetOperation(EffectListOrder[static_cast<std::size_t>(i)]);
    const TEffectPreset& preset = PresetFor(control.Operation());
    // The control is set directly as well as through the edits below, because an edit signals only
    // when its text really changes.
    control.SetInterval(preset.Interval);
    control.SetSteps(preset.Steps);
    // An effect without a preset delta leaves both the control and the edit at the previous value.
    if (preset.Delta)
        control.SetDelta(*preset.Delta);
    ui->ReversibleCheckBox->setChecked(preset.ReverseOnDone);
    ui->ReverseCheckBox->setChecked(false);
    ui->IntervalEdit->setText(QString::number(preset.Interval));
    ui->StepsEdit->setText(QString::number(preset.Steps));
    if (preset.Delta)
        ui->DeltaEdit->setText(QString::number(*preset.Delta));
    // Bands gets black as its colour, and RGB takes the order now shown in the combo box, which
    // may have been picked earlier.
    if (control.Operation() == aoBands)
        control.SetColor(clBlack);
    else if (control.Operation() == aoRGB)
        control.SetRGBOrder(static_cast<TRGBOrder>(ui->RGBOrderComboBox->currentIndex()));
}

void TMainForm::RadioGroup1Click()
{
    static constexpr TAnimationModifier modifiers[] = {amLeft, amRight, amUp, amDown};
    const int i = ui->RadioGroup1->ItemIndex();
    // Index 0 gives amLeft and index 3 amDown; -1, for no choice, leaves the modifier alone.
    if (i >= 0 && i < 4)
        ui->Trelvix->SetModifier(modifiers[i]);
}

// Runs inside the control's paint, after the control has stopped itself. A repaint of the
// stopped control reports the end again for some effects; only a run the form is playing
// goes on from here.
void TMainForm::TrelvixDone(TObject*)
{
    if (!Playing())
        return;
    if (ui->ReversibleCheckBox->isChecked()) {
        const TAnimationOperation operation = ui->Trelvix->Operation();
        // These three effects turn round without a wait. For the others the run still counts as
        // playing during the hold, and another end report in that time restarts the timer, so the
        // wait is counted from the latest report.
        if (operation == aoTwister || operation == aoWave || operation == aoBands)
            Replay();
        else
            FReplayHold.start();  // the final frame stays while the window goes on painting
    } else {
        ui->Trelvix->SetActive(false);
        SetIdle(true);
    }
}

void TMainForm::Replay()
{
    // Flipping the box makes successive replays alternate: unchecked, then reversed, then forward
    // again. The direction is set before SetActive so that the new run starts with it.
    ui->ReverseCheckBox->setChecked(!ui->ReverseCheckBox->isChecked());
    ui->Trelvix->SetReverse(ui->ReverseCheckBox->isChecked());
    ui->Trelvix->SetActive(true);
    if (ui->PauseButton->text() == "Resume")  // paused while the replay was waiting
        ui->Trelvix->Pause();
}

void TMainForm::IntervalEditChange()
{
    const QString text = ui->IntervalEdit->text();
    // An empty edit is skipped, so the control keeps its last value while the user retypes.
    // Replacing "10" with "25" by Backspace sets 1, nothing, 2 and then 25.
    if (!text.isEmpty())
        ui->Trelvix->SetInterval(static_cast<std::uint32_t>(StrToInt(text.toStdString())));
}

void TMainForm::StepsEditChange()
{
    const QString text = ui->StepsEdit->text();
    if (!text.isEmpty())
        ui->Trelvix->SetSteps(StrToInt(text.toStdString()));
}

void TMainForm::DeltaEditChange()
{
    const QString text = ui->DeltaEdit->text();
    if (!text.isEmpty())
        ui->Trelvix->SetDelta(StrToInt(text.toStdString()));
}

void TMainForm::UseThreadCheckBoxClick()
{
    ui->Trelvix->SetUseThread(ui->UseThreadCheckBox->isChecked());
}

void TMainForm::ReverseCheckBoxClick()
{
    ui->Trelvix->SetReverse(ui->ReverseCheckBox->isChecked());
}

void TMainForm::RGBOrderComboBoxChange()
{
    ui->Trelvix->SetRGBOrder(static_cast<TRGBOrder>(ui->RGBOrderComboBox->currentIndex()));
}

void TMainForm::AboutButtonClick()
{
    // The pointer is null until SetAboutForm is called, and the button does nothing before that.
    // The form is borrowed, not owned.
    if (FAboutForm)
        FAboutForm->exec();
}

void TMainForm::CloseButtonClick()
{
    close();
}

} // namespace trelvix

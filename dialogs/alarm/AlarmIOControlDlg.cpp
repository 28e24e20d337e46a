/*
 * Shows and sets the device's alarm inputs and alarm output. Each of the four inputs has Open,
 * Close and Disable buttons for its profile, plus two texts for its current value and alarm
 * status; four more buttons choose the output mode. RefreshBtnClick resets the controls, reads
 * five scalars in one request and decodes one bit per input from each mask. ApplyBtnClick packs
 * the buttons back into the output mode, profile and enable values, sends them in one SET and
 * reads again. fills_ records which controls a successful read filled, and Apply calls its StandOn
 * before writing.
 */
#include "dialogs/alarm/AlarmIOControlDlg.h"

#include <optional>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/UserDialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TAlarmIOControlDialog* AlarmIOControlDialog = nullptr;

namespace alarm_io_control {

// Modes 0 to 3 select Output1 to Output4, the order Outputs() returns.
constexpr int32_t OutputModeCount = 4;
// Keeps only the low four bits, one per input, in the written profile and enable values.
constexpr int32_t InputBitsMask = 0xF;

QRadioButton* Radio(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// The one read fills five values: each input's three buttons, and the four output buttons.
const screen::FilledBy Reads[] = {
    {.read = "input 1", .controls = {"Input1ProfileOpen"}, .failure = AlarmIOReadFailed,
     .partners = {"Input1ProfileClose", "Input1Mask"}},
    {.read = "input 2", .controls = {"Input2ProfileOpen"}, .failure = AlarmIOReadFailed,
     .partners = {"Input2ProfileClose", "Input2Mask"}},
    {.read = "input 3", .controls = {"Input3ProfileOpen"}, .failure = AlarmIOReadFailed,
     .partners = {"Input3ProfileClose", "Input3Mask"}},
    {.read = "input 4", .controls = {"Input4ProfileOpen"}, .failure = AlarmIOReadFailed,
     .partners = {"Input4ProfileClose", "Input4Mask"}},
    {.read = "output", .controls = {"Output1"}, .failure = AlarmIOReadFailed,
     .partners = {"Output2", "Output3", "Output4"}},
};

}  // namespace alarm_io_control

TAlarmIOControlDialog::TAlarmIOControlDialog(QWidget* parent)
    : TDeviceDialog(parent, "AlarmIOControlDialog", "Alarm I/O Control")
{
    platform::ui::CentreWhenShown(*this, platform::ui::Opening::OwnerCentre);
    using namespace alarm_io_control;
    AlarmInputGroup = new QGroupBox("Alarm Input", this);
    AlarmInputGroup->setObjectName("AlarmInputGroup");
    auto* inputsLayout = new QHBoxLayout(AlarmInputGroup);
    // Pointers to the member pointers let one loop create each input's controls and store them in
    // the Input1 to Input4 fields.
    QRadioButton** opens[] = {&Input1ProfileOpen, &Input2ProfileOpen, &Input3ProfileOpen, &Input4ProfileOpen};
    QRadioButton** closes[] = {&Input1ProfileClose, &Input2ProfileClose, &Input3ProfileClose, &Input4ProfileClose};
    QRadioButton** masks[] = {&Input1Mask, &Input2Mask, &Input3Mask, &Input4Mask};
    QLineEdit** currents[] = {&Input1Curr, &Input2Curr, &Input3Curr, &Input4Curr};
    QLineEdit** statuses[] = {&Input1Status, &Input2Status, &Input3Status, &Input4Status};
    // Each input's three buttons share its group box as parent, so Qt's auto-exclusivity works per
    // input. Disable starts checked and the texts start as "Open" and "Clean", the same defaults
    // Refresh restores.
    for (int n = 0; n < AlarmInputCount; ++n) {
        const QString input = QString("Input%1").arg(n + 1);
        auto* group = new QGroupBox(QString("Input %1").arg(n + 1), AlarmInputGroup);
        group->setObjectName(input + "Group");
        InputGroup[n] = group;
        *opens[n] = Radio(group, input + "ProfileOpen", "Open");
        *closes[n] = Radio(group, input + "ProfileClose", "Close");
        *masks[n] = Radio(group, input + "Mask", "Disable");
        (*masks[n])->setChecked(true);
        *currents[n] = screen::NewEdit(group, (input + "Curr").toLatin1().constData(), true);
        *statuses[n] = screen::NewEdit(group, (input + "Status").toLatin1().constData(), true);
        (*currents[n])->setText("Open");
        (*statuses[n])->setText("Clean");
        FitWidth(**currents[n], 7);
        FitWidth(**statuses[n], 7);

        auto* layout = new QGridLayout(group);
        layout->addWidget(screen::BuddyLabel(group, "Profile", *opens[n]), 0, 0);
        layout->addWidget(*opens[n], 0, 1);
        layout->addWidget(*closes[n], 1, 1);
        layout->addWidget(*masks[n], 2, 1);
        layout->addWidget(screen::BuddyLabel(group, "Current Value", *currents[n]), 3, 0);
        layout->addWidget(*currents[n], 3, 1);
        layout->addWidget(screen::BuddyLabel(group, "Alarm Status", *statuses[n]), 4, 0);
        layout->addWidget(*statuses[n], 4, 1);
        inputsLayout->addWidget(group);
    }

    // The output buttons share a panel of their own, so that they exclude only each other.
    auto* outputPanel = new QWidget(this);
    outputPanel->setObjectName("AlarmOutputPanel");
    auto* outputLayout = new QHBoxLayout(outputPanel);
    outputLayout->setContentsMargins(0, 0, 0, 0);
    Output1 = Radio(outputPanel, "Output1", "Always 0");
    Output2 = Radio(outputPanel, "Output2", "Always 1");
    Output3 = Radio(outputPanel, "Output3", "Output 0 When Alarm");
    Output4 = Radio(outputPanel, "Output4", "Output 1 When Alarm");
    for (QRadioButton* output : Outputs())
        outputLayout->addWidget(output);
    outputLayout->addStretch(1);
    // Always 0 starts checked until a read says otherwise.
    Output1->setChecked(true);
    OutputLabel = screen::BuddyLabel(this, "Alarm Output", Output1, "OutputLabel");

    auto* content = new QVBoxLayout;
    content->addWidget(AlarmInputGroup);
    content->addWidget(OutputLabel);
    content->addWidget(outputPanel);

    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    ApplyBtn = AddButton("ApplyBtn", "&Apply", [this] { ApplyBtnClick(); });
    // Apply is the default button, so Enter sets the device.
    ApplyBtn->setDefault(true);
    CancelBtn = AddExitButton();
    LayOutAboveButtons(content, {RefreshBtn, ApplyBtn}, CancelBtn);
    // Created last, once every control named in Reads exists.
    fills_ = std::make_unique<screen::ReadFills>(*this, Reads);
}

// Entry n holds input n + 1's controls as the pointers stand, so this is used only after
// construction.
std::array<TAlarmIOControlDialog::InputControls, AlarmInputCount> TAlarmIOControlDialog::Inputs() const
{
    return {{
        {Input1ProfileOpen, Input1ProfileClose, Input1Mask, Input1Curr, Input1Status},
        {Input2ProfileOpen, Input2ProfileClose, Input2Mask, Input2Curr, Input2Status},
        {Input3ProfileOpen, Input3ProfileClose, Input3Mask, Input3Curr, Input3Status},
        {Input4ProfileOpen, Input4ProfileClose, Input4Mask, Input4Curr, Input4Status},
    }};
}

void TAlarmIOControlDialog::FormShow()
{
    // fills_ learns the dialog is showing before the read fills it.
    fills_->Showing();
    RefreshBtnClick();
}

void TAlarmIOControlDialog::RefreshBtnClick()
{
    screen::BeginDeviceHandler();
    // Radio buttons of one group uncheck only when none of them may stay checked.
    for (const InputControls& input : Inputs()) {
        // Checking Disable clears Open and Close through the group's exclusivity.
        input.mask->setChecked(true);
        input.current->setText("Open");
        input.status->setText("Clean");
    }
    // All four outputs end unchecked, so a mode the read cannot show leaves none checked.
    for (QRadioButton* output : Outputs()) {
        output->setAutoExclusive(false);
        output->setChecked(false);
        output->setAutoExclusive(true);
    }

    // One request for five values; positions 0 to 4 are the input value, output mode, profile,
    // enable and status, as used below.
    screen::ScreenRead read({AlarmInputValueOid, AlarmOutputModeOid, AlarmInputProfileOid, AlarmInputEnableOid,
                             AlarmInputStatusOid});
    std::array<std::optional<uint32_t>, 5> values;
    bool numbers = read.Run();
    // Decoding stops at the first value that is not a number, and that value is treated like a
    // failed request.
    for (int position = 0; numbers && position < 5; ++position) {
        values[position] = AlarmBits(read.Value(position));
        numbers = values[position].has_value();
    }
    // A value that is no number leaves the screen as unread as a failed request does.
    if (!numbers) {
        // The message is shown and all five fills are marked failed; the controls keep the reset
        // values.
        platform::ui::ShowMessage(AlarmIOReadFailed);
        for (const screen::FilledBy& value : alarm_io_control::Reads)
            fills_->Failed(value.read);
        return;
    }
    const uint32_t current = *values[0];
    const uint32_t profile = *values[2];
    const uint32_t enable = *values[3];
    const uint32_t status = *values[4];
    for (int n = 0; n < AlarmInputCount; ++n) {
        // Each input is tested against its own bit in every mask.
        const uint32_t bit = static_cast<uint32_t>(AlarmInputBit(n + 1));
        const InputControls input = Inputs()[n];
        input.current->setText((current & bit) != 0 ? "Close" : "Open");
        input.status->setText((status & bit) != 0 ? "Set" : "Clean");
        // A clear enable bit shows Disable whatever the profile says; otherwise a set profile bit
        // shows Close and a clear one shows Open.
        if ((enable & bit) == 0)
            input.mask->setChecked(true);
        else if ((profile & bit) != 0)
            input.close->setChecked(true);
        else
            input.open->setChecked(true);
    }
    // A mode outside 0 to 3 checks no output button. This includes a large unsigned value that
    // turns negative in the cast: 4294967295 becomes -1.
    const int32_t mode = static_cast<int32_t>(*values[1]);
    if (mode >= 0 && mode < alarm_io_control::OutputModeCount)
        Outputs()[mode]->setChecked(true);
    // Each fill is marked done only after all the controls are set.
    for (const screen::FilledBy& value : alarm_io_control::Reads)
        fills_->Filled(value.read);
}

void TAlarmIOControlDialog::ApplyBtnClick()
{
    using namespace alarm_io_control;
    screen::BeginDeviceHandler();
    // Every input and the output go in the one SET: each shows what the device holds or what
    // the operator chose, never the reset of a failed read.
    fills_->StandOn({"Input1ProfileOpen", "Input2ProfileOpen", "Input3ProfileOpen", "Input4ProfileOpen", "Output1"});
    // No output button checked (the device gave a mode no button shows) writes mode 0.
    int32_t mode = 0;
    // The first checked button gives the mode; auto-exclusivity allows at most one.
    for (int32_t code = 0; code < OutputModeCount; ++code)
        if (Outputs()[code]->isChecked()) {
            mode = code;
            break;
        }
    int32_t profile = 0;
    int32_t enable = 0;
    for (int n = 0; n < AlarmInputCount; ++n) {
        const InputControls input = Inputs()[n];
        // Close and Disable both set the profile bit, while Open clears it; every choice but
        // Disable sets the enable bit. So for that input's bit, Close gives profile 1 and enable
        // 1, Disable gives profile 1 and enable 0, and Open gives profile 0 and enable 1.
        if (!input.open->isChecked())
            profile |= AlarmInputBit(n + 1);
        if (!input.mask->isChecked())
            enable |= AlarmInputBit(n + 1);
    }
    // All three values go in one SET, with profile and enable limited to the four input bits.
    const SSnmpOidTypeValue items[] = {
        screen::IntegerItem(AlarmOutputModeOid, std::to_string(mode)),
        screen::IntegerItem(AlarmInputProfileOid, std::to_string(profile & InputBitsMask)),
        screen::IntegerItem(AlarmInputEnableOid, std::to_string(enable & InputBitsMask)),
    };
    screen::SetAndReport(items, "Set success.", "Set failed!");
    // Read again after the SET, so the controls show what the device now holds.
    RefreshBtnClick();
}

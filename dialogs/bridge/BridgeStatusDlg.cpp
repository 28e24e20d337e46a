/*
 * Shows the device's full bridging status in a combo and writes the chosen one, a single field
 * handled through a FieldScreen. Reading turns the device value into a sentence in a hidden edit.
 * Apply always sends the chosen value and rereads unless refused. Each change of the combo warns
 * that the value takes effect only after commit and reboot.
 */
#include "dialogs/bridge/BridgeStatusDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/UserDialogs.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TBridgingStatusSetupDialog* BridgingStatusSetupDialog = nullptr;

namespace bridge_status {

// Device numbers 1 to 3 in the order of the combo items, so position 0 stands for 1.
constexpr screen::NumberCaption BridgingStatuses[] = {{1, "restricted"}, {2, "unrestricted"}, {3, "residential"}};
// Shared by the caption above the combo and the warning on change.
const QString AfterCommitAndReboot = "This option will work \"after commit and reboot\"";

const screen::Field Fields[] = {
    {.control = "BridgeComboBox", .oid = BridgingStatusOid, .codec = screen::Codec::ItemIndex, .write = true,
     .values = BridgingStatuses},
};

}  // namespace bridge_status

TBridgingStatusSetupDialog::TBridgingStatusSetupDialog(QWidget* parent)
    : TDeviceDialog(parent, "BridgingStatusSetupDialog", "Bridging Status Setup Dialog")
{
    BridgeComboBox = AddCombo("BridgeComboBox", {"restricted", "unrestricted", "residential"},
                              [this] { BridgeComboBoxChange(); });
    BridgeComboBox->setCurrentIndex(0);
    StatusBridgeEdit = screen::NewEdit(this, "StatusBridgeEdit", true);
    StatusBridgeEdit->hide();
    auto* group = new QGroupBox(this);
    auto* caption = new QVBoxLayout(group);
    QLabel* label = screen::BuddyLabel(this, "Status of full bridging on the bridge (" + bridge_status::AfterCommitAndReboot + ") : ",
                                       BridgeComboBox);
    label->setWordWrap(true);
    caption->addWidget(label);
    // The caption's box is disabled; its label still names the list, and reads as plainly as
    // any other caption.
    group->setEnabled(false);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText, palette.color(QPalette::Active, QPalette::WindowText));
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    label->setPalette(palette);
    auto* content = new QVBoxLayout;
    content->addWidget(group);
    content->addWidget(BridgeComboBox);
    ApplyBtn = AddButton("ApplyBtn", "&Apply", [this] { ApplyBtnClick(); });
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(content, {ApplyBtn, RefreshBtn}, CancelBtn);

    screen_ = std::make_unique<screen::FieldScreen>(*this, bridge_status::Fields);
    // Apply writes the chosen status whether or not it differs from the device's.
    screen_->SendEveryField();
}

TBridgingStatusSetupDialog::~TBridgingStatusSetupDialog() = default;

bool TBridgingStatusSetupDialog::ReadStatus()
{
    screen::BeginDeviceHandler();
    // A failed read shows the message and leaves the combo and sentence as they were; FormShow
    // does no more, while Refresh also clears the sentence.
    if (!screen_->Read({}, BridgingStatusReadFailed)) {
        platform::ui::ShowMessage(BridgingStatusReadFailed);
        return false;
    }
    // A value outside 1 to 3 has no caption and leaves the earlier sentence in place.
    if (const auto status = screen::CaptionOf(screen_->DeviceBytes("BridgeComboBox"), bridge_status::BridgingStatuses))
        StatusBridgeEdit->setText("Status of full bridging is " + *status + ".");
    return true;
}

void TBridgingStatusSetupDialog::FormShow() { ReadStatus(); }

void TBridgingStatusSetupDialog::RefreshBtnClick()
{
    if (!ReadStatus())
        StatusBridgeEdit->clear();
}

void TBridgingStatusSetupDialog::ApplyBtnClick()
{
    screen::ApplyTexts texts;
    texts.success = "Set Bridging Status success. It'll work after commit and reboot.";
    texts.failure = "Set Bridging Status failed.";
    // Any outcome other than Refused rereads the status.
    if (screen::ApplyScreen(*screen_, texts) == screen::ApplyOutcome::Refused)
        return;
    RefreshBtnClick();
}

void TBridgingStatusSetupDialog::BridgeComboBoxChange()
{
    // Runs as the combo's change handler, before anything is written.
    platform::ui::ShowMessage("Attention! " + bridge_status::AfterCommitAndReboot + " IP-DSLAM.");
}

/*
 * Shows and changes the priority of one PVC, named by the three globals that the PVC management
 * dialog sets before opening this one. FormShow fills the read-only fields from those globals and
 * finds the PVC's bridge port in the shared port PVC cache. It reads that port's priority into the
 * combo box and tells fills_ whether the read filled it. ModifyBtnClick writes the chosen priority
 * back through the same bridge port. The combo's item index is the priority itself, 0 to 7.
 */
#include "dialogs/pvc/ModifyPriorityDlg.h"

#include <optional>
#include <string>

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/pvc/PvcStack.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/PortPvcCache.h"
#include "snmp/ui/ScreenWidgets.h"

TModifyPvcPriorityDlg* ModifyPvcPriorityDlg = nullptr;
int32_t PriorityPvcPort = 0;
int32_t PriorityPvcVpi = 0;
int32_t PriorityPvcVci = 0;

namespace modify_priority {

constexpr int32_t MaxPriority = 7;

const screen::FilledBy Reads[] = {
    {.read = "priority", .controls = {"PriorityComboBox"}, .failure = "Get priority failed!"},
};

// The bridge port of the PVC the management dialog named; 0 when the cache does not hold it.
int32_t ChosenBridgePort()
{
    // PriorityPvcPort counts from 1 and the cache slots from 0, so port 3 is slot 2.
    const PortPvcSlot* slot = PortPvcSlotAt(PortPvcCache, PriorityPvcPort - 1);
    return slot != nullptr ? PvcBridgePort(*slot, PriorityPvcVpi, PriorityPvcVci) : 0;
}

// An edit made with NewEdit's third argument true, whose base is painted in the parent's button
// colour.
QLineEdit* ShownOnly(QWidget* parent, const char* name)
{
    QLineEdit* edit = screen::NewEdit(parent, name, true);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, parent->palette().color(QPalette::Button));
    edit->setPalette(palette);
    return edit;
}

}  // namespace modify_priority

TModifyPvcPriorityDlg::TModifyPvcPriorityDlg(QWidget* parent)
    : TDeviceDialog(parent, "ModifyPvcPriorityDlg", "Modify Priority Dialog"), fills_(*this, modify_priority::Reads)
{
    using namespace modify_priority;
    PortEdit = ShownOnly(this, "PortEdit");
    VPIEdit = ShownOnly(this, "VPIEdit");
    VCIEdit = ShownOnly(this, "VCIEdit");
    PriorityComboBox = AddCombo("PriorityComboBox", {"0", "1", "2", "3", "4", "5", "6", "7"});
    Port = screen::BuddyLabel(this, "Port :", PortEdit, "Port");
    VPI = screen::BuddyLabel(this, "VPI :", VPIEdit, "VPI");
    VCI = screen::BuddyLabel(this, "VCI :", VCIEdit, "VCI");
    Priority = screen::BuddyLabel(this, "Traffic Priority :", PriorityComboBox, "Priority");
    ModifyBtn = AddButton("ModifyBtn", "Modify", [this] { ModifyBtnClick(); });
    CancelBtn = AddExitButton("CancelBtn", "Exit");

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::StyledPanel);
    auto* fields = new QFormLayout(Bevel1);
    fields->addRow(Port, PortEdit);
    fields->addRow(VPI, VPIEdit);
    fields->addRow(VCI, VCIEdit);
    fields->addRow(Priority, PriorityComboBox);
    auto* content = new QVBoxLayout;
    content->addWidget(Bevel1);
    LayOutAboveButtons(content, {ModifyBtn}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);
}

void TModifyPvcPriorityDlg::FormShow()
{
    PortEdit->setText(QString::number(PriorityPvcPort));
    VPIEdit->setText(QString::number(PriorityPvcVpi));
    VCIEdit->setText(QString::number(PriorityPvcVci));
    // Emptied first, so a failed read shows no priority rather than the last PVC's.
    PriorityComboBox->setCurrentIndex(-1);
    fills_.Showing();
    const int32_t bridgePort = modify_priority::ChosenBridgePort();
    if (bridgePort == 0) {
        platform::ui::ShowMessage("Get priority failed!");
        fills_.Failed("priority");
        return;
    }
    const std::optional<std::string> read = pvc::ReadBridgePortPriority(bridgePort);
    if (!read) {
        fills_.Failed("priority");
        return;
    }
    // Example: "3" selects item 3. "9" or a non-number gives -1 or out of range, so the combo
    // stays empty, yet the read still counts as filled.
    const int32_t priority = platform::StrToIntDef(*read, -1);
    if (priority >= 0 && priority <= modify_priority::MaxPriority)
        PriorityComboBox->setCurrentIndex(priority);
    fills_.Filled("priority");
}

void TModifyPvcPriorityDlg::ModifyBtnClick()
{
    // The cache first: one left in part ends the handler with its own failure.
    const int32_t bridgePort = modify_priority::ChosenBridgePort();
    // A priority that no read showed and the operator did not choose is not sent.
    fills_.StandOn({"PriorityComboBox"});
    // The items are "0" to "7" in order, so the index is the priority to send.
    const int32_t priority = PriorityComboBox->currentIndex();
    if (priority < 0) {
        platform::ui::ShowMessage("Please select a priority first.");
        return;
    }
    if (bridgePort == 0) {
        platform::ui::ShowMessage("The PVC has no bridge port on the device; nothing was changed.");
        return;
    }
    // The last argument is false on three-uplink models. Only a successful write is reported.
    if (pvc::WriteBridgePortPriority(bridgePort, priority, !IsThreeUplinkModel(CurrentDeviceModel())))
        platform::ui::ShowMessage("Apply ok.");
    // The dialog closes once a write was tried, whether or not it succeeded.
    accept();
}

#include "dialogs/system/VLANModeConfigurationDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "dialogs/common/ButtonRowLayout.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TVLANModeConfigurationDialog* VLANModeConfigurationDialog = nullptr;

namespace {

const std::string VlanModeOid = screen::PrivateOid(".6.2.30.0");

}  // namespace

TVLANModeConfigurationDialog::TVLANModeConfigurationDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("VLANModeConfigurationDialog");
    setWindowTitle("VLAN Mode Configuration Dialog");

    VlanModeComboBox = new QComboBox(this);
    VlanModeComboBox->setObjectName("VlanModeComboBox");
    VlanModeComboBox->addItems({"Single", "Double"});
    VlanModeComboBox->setCurrentIndex(0);
    Label1 = screen::BuddyLabel(this, "Vlan Mode: ", VlanModeComboBox, "Label1");
    ApplyButton = screen::NewButton(this, "ApplyButton", "&Apply");
    RefreshButton = screen::NewButton(this, "RefreshButton", "&Refresh");
    CancelBtn = screen::NewButton(this, "CancelBtn", "&Exit");

    auto* field = new QHBoxLayout;
    field->addWidget(Label1);
    field->addWidget(VlanModeComboBox, 1);
    LayOutAboveButtons(*this, field, {ApplyButton, RefreshButton}, CancelBtn);

    using platform::ui::Guarded;
    connect(ApplyButton, &QPushButton::clicked, this, Guarded([this] { ApplyButtonClick(); }));
    connect(RefreshButton, &QPushButton::clicked, this, Guarded([this] { RefreshButtonClick(); }));
}

void TVLANModeConfigurationDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    screen::ScreenRead read({VlanModeOid});
    if (!read.Run()) {
        platform::ui::ShowMessage("Get VLAN mode failed! Maybe connection lost.");
        return;
    }
    if (read.Value(0) == "1")
        VlanModeComboBox->setCurrentIndex(0);
    else if (read.Value(0) == "2")
        VlanModeComboBox->setCurrentIndex(1);
}

void TVLANModeConfigurationDialog::ApplyButtonClick()
{
    screen::BeginDeviceHandler();
    const SSnmpOidTypeValue mode[] = {
        screen::IntegerItem(VlanModeOid, VlanModeComboBox->currentIndex() == 1 ? "2" : "1")};
    screen::SetAndReport(mode, "Set VLAN mode success. The option will work after commit and reboot.",
                         "Set VLAN mode failed.");
    (VLANModeConfigurationDialog != nullptr ? VLANModeConfigurationDialog : this)->RefreshButtonClick();
}

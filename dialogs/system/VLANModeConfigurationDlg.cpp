/*
 * Shows and sets the device's VLAN mode through one combo box bound to a private scalar. The field
 * table drives a screen::FieldScreen that does the reading and writing. Refresh reads the mode
 * back, and Apply writes it and then refreshes.
 */
#include "dialogs/system/VLANModeConfigurationDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "snmp/ui/ScreenWidgets.h"

TVLANModeConfigurationDialog* VLANModeConfigurationDialog = nullptr;

namespace vlan_mode_configuration {

// The captions are listed in the same order as the combo items given in the constructor, so the
// two lists must change together.
constexpr screen::NumberCaption VlanModes[] = {{1, "Single"}, {2, "Double"}};

// Apply writes the mode as it stands, changed or not.
const screen::Field Fields[] = {
    {.control = "VlanModeComboBox", .oid = screen::PrivateOid(".6.2.30.0"), .codec = screen::Codec::ItemIndex,
     .write = true, .values = VlanModes},
};

}  // namespace vlan_mode_configuration

TVLANModeConfigurationDialog::TVLANModeConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "VLANModeConfigurationDialog", "VLAN Mode Configuration Dialog")
{
    VlanModeComboBox = AddCombo("VlanModeComboBox", {"Single", "Double"});
    Label1 = screen::BuddyLabel(this, "Vlan Mode: ", VlanModeComboBox, "Label1");
    ApplyButton = AddButton("ApplyButton", "&Apply", [this] { ApplyButtonClick(); });
    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    CancelBtn = AddExitButton();

    auto* field = new QHBoxLayout;
    field->addWidget(Label1);
    field->addWidget(VlanModeComboBox, 1);
    LayOutAboveButtons(field, {ApplyButton, RefreshButton}, CancelBtn);

    // The screen is built after the combo exists, because the field finds its control by the
    // object name "VlanModeComboBox" that AddCombo gave it.
    screen_ = std::make_unique<screen::FieldScreen>(*this, vlan_mode_configuration::Fields);
    screen_->SendEveryField();
}

TVLANModeConfigurationDialog::~TVLANModeConfigurationDialog() = default;

// A failed read reports VlanModeReadFailed, the message shared through the header.
void TVLANModeConfigurationDialog::RefreshButtonClick() { screen::RefreshScreen(*screen_, VlanModeReadFailed); }

void TVLANModeConfigurationDialog::ApplyButtonClick()
{
    // After the write, the read-back goes through the global dialog when one is set and through
    // this one otherwise, so the shown mode reflects what the device now holds.
    screen::ApplyScreen(*screen_, {.success = "Set VLAN mode success. The option will work after commit and reboot.",
                                   .failure = "Set VLAN mode failed."});
    (VLANModeConfigurationDialog != nullptr ? VLANModeConfigurationDialog : this)->RefreshButtonClick();
}

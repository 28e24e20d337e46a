/*
 * Builds the add-host dialog: an address edit, a community combo filled from the device on each
 * showing, and an access edit that shows the chosen community's access. FormShow clears the
 * fields, reads the communities and records through fills_ whether that read worked. The combo's
 * change handler updates the access text. AddBtnClick checks the address, requires the community
 * read to stand and creates a row whose index is the address followed by the community's index,
 * with no other column.
 */
#include "dialogs/system/AddHostIPAddressDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/system/AccessTables.h"
#include "dialogs/system/CheckIpAddressText.h"
#include "snmp/OidIndex.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

TAddHostIPAddressDialog* AddHostIPAddressDialog = nullptr;

namespace add_host_ip_address {

// Fifteen characters fit the longest dotted address, 255.255.255.255.
constexpr int MaxAddressLength = 15;

// The row has no column of its own: its index is the address and the community.
const screen::Check Checks[] = {
    {.kind = screen::CheckKind::Rule, .control = "AddHostIPAddressEdit", .message = {}, .rule = [](const QString& address) {
         // The rule passes its own messages to CheckIpAddressText, so the check entry itself
         // carries no message.
         return CheckIpAddressText(screen::ToDevice(address), "IP Address is wrong.", "IP Address is wrong", true);
     }},
};

// The community goes out as the device listed it or as the operator chose it: after a walk
// that failed, the first name it listed (or none) is nobody's choice.
const screen::FilledBy Reads[] = {
    {.read = "communities", .controls = {"AddHostIPAddressComboBox"}, .failure = screen::TableReadFailedText()},
};

}  // namespace add_host_ip_address

TAddHostIPAddressDialog::TAddHostIPAddressDialog(QWidget* parent)
    : TDeviceDialog(parent, "AddHostIPAddressDialog", "Add Host IP Address Dialog")
{
    using namespace add_host_ip_address;
    AddHostIPAddressEdit = screen::NewEdit(this, "AddHostIPAddressEdit", false);
    AddHostIPAddressEdit->setMaxLength(MaxAddressLength);
    FitWidth(*AddHostIPAddressEdit, MaxAddressLength);
    // The combo starts empty; FormShow fills it.
    AddHostIPAddressComboBox = AddCombo("AddHostIPAddressComboBox", {}, [this] { AddHostIPAddressComboBoxChange(); });
    AddHostIPAddressEdit2 = screen::NewEdit(this, "AddHostIPAddressEdit2", true);
    MakeAccessField(*AddHostIPAddressEdit2);
    Label1 = screen::BuddyLabel(this, "IP Address : ", AddHostIPAddressEdit, "Label1");
    Label2 = screen::BuddyLabel(this, "Community : ", AddHostIPAddressComboBox, "Label2");
    Label3 = screen::BuddyLabel(this, "Access : ", AddHostIPAddressEdit2, "Label3");
    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    CancelBtn = AddExitButton();

    auto* fields = new QFormLayout;
    fields->addRow(Label1, AddHostIPAddressEdit);
    fields->addRow(Label2, AddHostIPAddressComboBox);
    fields->addRow(Label3, AddHostIPAddressEdit2);
    LayOutAboveButtons(fields, {AddBtn}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);

    // With no fields, this FieldScreen only runs the address check.
    screen_ = std::make_unique<screen::FieldScreen>(*this, std::span<const screen::Field>(), Checks);
    fills_ = std::make_unique<screen::ReadFills>(*this, add_host_ip_address::Reads);
}

TAddHostIPAddressDialog::~TAddHostIPAddressDialog() = default;

void TAddHostIPAddressDialog::FormShow()
{
    // Both are cleared before the read, so a failed read leaves no address or community from an
    // earlier showing.
    AddHostIPAddressEdit->clear();
    AddHostIPAddressComboBox->clear();
    screen::BeginDeviceHandler();
    fills_->Showing();
    // The fill's result decides whether the communities read is recorded as filled or failed, and
    // AddBtnClick relies on that record.
    if (FillCommunityChoice(*AddHostIPAddressComboBox, CommunityAccess, *AddHostIPAddressEdit2))
        fills_->Filled("communities");
    else
        fills_->Failed("communities");
}

void TAddHostIPAddressDialog::AddHostIPAddressComboBoxChange()
{
    // Looks up the newly chosen community in the CommunityAccess codes that FormShow stored.
    ShowCommunityAccess(*AddHostIPAddressComboBox, CommunityAccess, *AddHostIPAddressEdit2);
}

void TAddHostIPAddressDialog::AddBtnClick()
{
    if (!screen_->RunChecks())
        return;
    screen::BeginDeviceHandler();
    // The community read must stand before its name goes into the index.
    fills_->StandOn({"AddHostIPAddressComboBox"});
    const std::string index = screen::FieldBytes(*AddHostIPAddressEdit) + "." +
                              NameToOidIndex(ChosenCommunity(*AddHostIPAddressComboBox));
    // No columns are sent, because the row is fully described by its index.
    screen::CreateAndReport(SnmpHostRowStatusOid + index, {}, "Add SNMP Host IP Address success.",
                            "Add SNMP Host IP Address failed.\n\nMaybe you add an existed host IP.Or over 8 "
                            "host IP totally.");
    // The dialog closes after success or failure alike.
    accept();
}

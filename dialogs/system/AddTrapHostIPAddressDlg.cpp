/*
 * Builds the add-trap-host dialog: an address, a community combo filled from the device with its
 * access shown beside it, a port that defaults to 162, and four hidden severity boxes that
 * FormShow checks. AddBtnClick checks the address, requires the community read to stand, builds
 * the index from the address and port, and sends the create together with the community, a fixed 1
 * in column 4 and the severity mask. The dialog closes after the outcome is reported.
 */
#include "dialogs/system/AddTrapHostIPAddressDlg.h"

#include <cstdint>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/system/AccessTables.h"
#include "dialogs/system/CheckIpAddressText.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

// Columns 3 to 5 of the trap host entry; the row status column is 6.
const std::string SnmpTrapHostCommunityOid = screen::PrivateOid(".7.12.1.3.");
const std::string SnmpTrapHostColumn4Oid = screen::PrivateOid(".7.12.1.4.");
const std::string SnmpTrapHostSeverityOid = screen::PrivateOid(".7.12.1.5.");

TAddTrapHostIPAddressDialog* AddTrapHostIPAddressDialog = nullptr;

namespace add_trap_host_ip_address {

constexpr int MaxAddressLength = 15;
// Five characters fit 65535, the highest port.
constexpr int MaxPortLength = 5;

QCheckBox* NewCheckBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    // Each box starts hidden and nothing here shows it, but FormShow checks all four, so every new
    // row gets the full mask.
    box->setVisible(false);
    return box;
}

// Pairs a box's object name with its bit in the mask's first octet.
struct SeverityBox {
    const char* name;
    uint8_t bit;
};
// The bits run down from the top: all four boxes checked give 0x80|0x40|0x20|0x10 = 0xF0, and only
// CheckBox1 checked gives 0x80.
constexpr SeverityBox SeverityBoxes[] = {{"CheckBox1", 0x80}, {"CheckBox2", 0x40}, {"CheckBox3", 0x20}, {"CheckBox4", 0x10}};

// The new row's columns but column 4, which no control shows.
const screen::Field Fields[] = {
    {.control = "AddTrapHostIPAddressComboBox", .oid = SnmpTrapHostCommunityOid, .index = screen::IndexKind::Row,
     .codec = screen::Codec::Custom, .write = true,
     .item = [](const std::string& oid, const QWidget& combo) {
         // Sends the chosen community as an octet string column.
         return screen::OctetStringItem(oid, ChosenCommunity(static_cast<const QComboBox&>(combo)));
     }},
    // The mask's first octet from the four boxes, the three octets after it 0.
    {.control = "CheckBox1", .oid = SnmpTrapHostSeverityOid, .index = screen::IndexKind::Row,
     .codec = screen::Codec::Custom, .write = true,
     .item = [](const std::string& oid, const QWidget& critical) {
         // The lambda is given only CheckBox1. The other three are found by object name among its
         // parent's children, so all four must keep those names and share one parent.
         uint8_t severity = 0;
         for (const SeverityBox& box : SeverityBoxes)
             if (critical.parentWidget()->findChild<QCheckBox*>(box.name)->isChecked())
                 severity |= box.bit;
         // The mask is filled in directly as four raw bytes; with all boxes checked they are 0xF0,
         // 0, 0, 0.
         SSnmpOidTypeValue mask;
         mask.AsnType = snmp::asn::OctetString;
         mask.OidText = oid;
         mask.RawBytes = std::string{static_cast<char>(severity), '\0', '\0', '\0'};
         // The length is set to 4 to match the four bytes, including the three zeros.
         mask.RawLength = 4;
         return mask;
     }},
};

const screen::Check Checks[] = {
    {.kind = screen::CheckKind::Rule, .control = "AddTrapHostIPAddressEdit1", .message = {},
     .rule = [](const QString& address) {
         // As in the host dialog, the rule passes its own messages, so the entry has none.
         return CheckIpAddressText(screen::ToDevice(address), "Trap host IP Address is wrong.",
                                   "Trap host IP Address is wrong", true);
     }},
};

// The community goes out as the device listed it or as the operator chose it: after a walk
// that failed, the first name it listed (or none) is nobody's choice.
const screen::FilledBy Reads[] = {
    {.read = "communities", .controls = {"AddTrapHostIPAddressComboBox"}, .failure = screen::TableReadFailedText()},
};

}  // namespace add_trap_host_ip_address

TAddTrapHostIPAddressDialog::TAddTrapHostIPAddressDialog(QWidget* parent)
    : TDeviceDialog(parent, "AddTrapHostIPAddressDialog", "Add Trap Host IP Address Dialog")
{
    using namespace add_trap_host_ip_address;
    AddTrapHostIPAddressEdit1 = screen::NewEdit(this, "AddTrapHostIPAddressEdit1", false);
    AddTrapHostIPAddressEdit1->setMaxLength(MaxAddressLength);
    AddTrapHostIPAddressEdit1->setToolTip("xxx.xxx.xxx.xxx");
    FitWidth(*AddTrapHostIPAddressEdit1, MaxAddressLength);
    AddTrapHostIPAddressComboBox =
        AddCombo("AddTrapHostIPAddressComboBox", {}, [this] { AddTrapHostIPAddressComboBoxChange(); });
    AddTrapHostIPAddressEdit3 = screen::NewEdit(this, "AddTrapHostIPAddressEdit3", true);
    MakeAccessField(*AddTrapHostIPAddressEdit3);
    AddTrapHostIPAddressEdit2 = screen::NewEdit(this, "AddTrapHostIPAddressEdit2", false);
    // Five digits allow values above 65535; only the device refuses such a port.
    AddTrapHostIPAddressEdit2->setMaxLength(MaxPortLength);
    AddTrapHostIPAddressEdit2->setToolTip("range is 1~65535, suggested value : 162");
    CheckBox1 = NewCheckBox(this, "CheckBox1", "Critical");
    CheckBox2 = NewCheckBox(this, "CheckBox2", "Major");
    CheckBox3 = NewCheckBox(this, "CheckBox3", "Minor");
    CheckBox4 = NewCheckBox(this, "CheckBox4", "Information");
    Label1 = screen::BuddyLabel(this, "IP Address : ", AddTrapHostIPAddressEdit1, "Label1");
    Label2 = screen::BuddyLabel(this, "Community : ", AddTrapHostIPAddressComboBox, "Label2");
    Label5 = screen::BuddyLabel(this, "Access : ", AddTrapHostIPAddressEdit3, "Label5");
    Label3 = screen::BuddyLabel(this, "Port Number :", AddTrapHostIPAddressEdit2, "Label3");
    Label4 = screen::BuddyLabel(this, "Severity : ", CheckBox1, "Label4");
    // Label4 stays hidden like the boxes, and neither is added to the form below.
    Label4->setVisible(false);
    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    CancelBtn = AddExitButton();

    // The form has no severity row; the boxes are only children of the dialog.
    auto* fields = new QFormLayout;
    fields->addRow(Label1, AddTrapHostIPAddressEdit1);
    fields->addRow(Label2, AddTrapHostIPAddressComboBox);
    fields->addRow(Label5, AddTrapHostIPAddressEdit3);
    fields->addRow(Label3, AddTrapHostIPAddressEdit2);
    LayOutAboveButtons(fields, {AddBtn}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);

    screen_ = std::make_unique<screen::FieldScreen>(*this, Fields, Checks);
    fills_ = std::make_unique<screen::ReadFills>(*this, add_trap_host_ip_address::Reads);
}

TAddTrapHostIPAddressDialog::~TAddTrapHostIPAddressDialog() = default;

void TAddTrapHostIPAddressDialog::FormShow()
{
    AddTrapHostIPAddressEdit1->clear();
    // Each showing restores the defaults: an empty address, port 162 and all four severities
    // checked.
    AddTrapHostIPAddressEdit2->setText("162");
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        box->setChecked(true);
    AddTrapHostIPAddressComboBox->clear();
    screen::BeginDeviceHandler();
    fills_->Showing();
    // The fill's result is recorded for the communities read that AddBtnClick later requires to
    // stand.
    if (FillCommunityChoice(*AddTrapHostIPAddressComboBox, CommunityAccess, *AddTrapHostIPAddressEdit3))
        fills_->Filled("communities");
    else
        fills_->Failed("communities");
}

void TAddTrapHostIPAddressDialog::AddTrapHostIPAddressComboBoxChange()
{
    ShowCommunityAccess(*AddTrapHostIPAddressComboBox, CommunityAccess, *AddTrapHostIPAddressEdit3);
}

void TAddTrapHostIPAddressDialog::AddBtnClick()
{
    if (!screen_->RunChecks())
        return;
    screen::BeginDeviceHandler();
    // The community read must stand before the chosen name is sent as a column.
    fills_->StandOn({"AddTrapHostIPAddressComboBox"});
    // The port goes into the index as typed; the device refuses a port it cannot take.
    const std::string index =
        screen::FieldBytes(*AddTrapHostIPAddressEdit1) + "." + screen::FieldBytes(*AddTrapHostIPAddressEdit2);
    std::vector<SSnmpOidTypeValue> columns = screen_->RowItems(index);
    // Column 4 shows in no control; a new row gets 1 there, between the community and the mask.
    columns.insert(columns.begin() + 1, screen::IntegerItem(SnmpTrapHostColumn4Oid + index, "1"));
    // The create request carries the community, column 4 and the mask in that order.
    screen::CreateAndReport(SnmpTrapHostRowStatusOid + index, columns, "Add trap host IP Address success.",
                            "Add trap host IP Address failed.\n\nMaybe you add an existed trap host IP.Or over "
                            "8 host IP totally.");
    // The dialog closes after success or failure alike.
    accept();
}

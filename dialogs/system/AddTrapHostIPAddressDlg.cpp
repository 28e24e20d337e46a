#include "dialogs/system/AddTrapHostIPAddressDlg.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "dialogs/common/ButtonRowLayout.h"
#include "dialogs/system/CheckIpAddressText.h"
#include "dialogs/system/SNMPTrapConfigurationDlg.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

const std::string SnmpTrapHostCommunityOid = screen::PrivateOid(".7.12.1.3.");
const std::string SnmpTrapHostColumn4Oid = screen::PrivateOid(".7.12.1.4.");
const std::string SnmpTrapHostSeverityOid = screen::PrivateOid(".7.12.1.5.");

TAddTrapHostIPAddressDialog* AddTrapHostIPAddressDialog = nullptr;

namespace {

constexpr int MaxAddressLength = 15;
constexpr int MaxPortLength = 5;
constexpr int32_t LowestPort = 1;
constexpr int32_t HighestPort = 65535;

QCheckBox* NewCheckBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setVisible(false);
    return box;
}

// The port as a number from 1 to 65535, or none: the text becomes part of the row's index.
std::optional<int32_t> PortNumber(const std::string& text)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int32_t port = platform::StrToIntDef(text, 0);
    if (port < LowestPort || port > HighestPort)
        return std::nullopt;
    return port;
}

}  // namespace

TAddTrapHostIPAddressDialog::TAddTrapHostIPAddressDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("AddTrapHostIPAddressDialog");
    setWindowTitle("Add Trap Host IP Address Dialog");

    AddTrapHostIPAddressEdit1 = screen::NewEdit(this, "AddTrapHostIPAddressEdit1", false);
    AddTrapHostIPAddressEdit1->setMaxLength(MaxAddressLength);
    AddTrapHostIPAddressEdit1->setToolTip("xxx.xxx.xxx.xxx");
    AddTrapHostIPAddressComboBox = new QComboBox(this);
    AddTrapHostIPAddressComboBox->setObjectName("AddTrapHostIPAddressComboBox");
    AddTrapHostIPAddressComboBox->setEditable(false);
    AddTrapHostIPAddressEdit3 = screen::NewEdit(this, "AddTrapHostIPAddressEdit3", true);
    MakeAccessField(*AddTrapHostIPAddressEdit3);
    AddTrapHostIPAddressEdit2 = screen::NewEdit(this, "AddTrapHostIPAddressEdit2", false);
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
    Label4->setVisible(false);
    AddBtn = screen::NewButton(this, "AddBtn", "&Add");
    CancelBtn = screen::NewButton(this, "CancelBtn", "&Exit");

    auto* fields = new QFormLayout;
    fields->addRow(Label1, AddTrapHostIPAddressEdit1);
    fields->addRow(Label2, AddTrapHostIPAddressComboBox);
    fields->addRow(Label5, AddTrapHostIPAddressEdit3);
    fields->addRow(Label3, AddTrapHostIPAddressEdit2);
    LayOutAboveButtons(*this, fields, {AddBtn}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);

    using platform::ui::Guarded;
    connect(AddBtn, &QPushButton::clicked, this, Guarded([this] { AddBtnClick(); }));
    connect(AddTrapHostIPAddressComboBox, &QComboBox::activated, this,
            Guarded([this] { AddTrapHostIPAddressComboBoxChange(); }));
}

void TAddTrapHostIPAddressDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        platform::ui::RunHandler([this] { FormShow(); });
}

void TAddTrapHostIPAddressDialog::FormShow()
{
    AddTrapHostIPAddressEdit1->clear();
    AddTrapHostIPAddressEdit2->setText("162");
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        box->setChecked(true);
    AddTrapHostIPAddressComboBox->clear();
    screen::BeginDeviceHandler();
    FillCommunityChoice(*AddTrapHostIPAddressComboBox, CommunityAccess, *AddTrapHostIPAddressEdit3);
}

void TAddTrapHostIPAddressDialog::AddTrapHostIPAddressComboBoxChange()
{
    ShowCommunityAccess(*AddTrapHostIPAddressComboBox, CommunityAccess, *AddTrapHostIPAddressEdit3);
}

void TAddTrapHostIPAddressDialog::AddBtnClick()
{
    const std::string address = screen::FieldBytes(*AddTrapHostIPAddressEdit1);
    if (!CheckIpAddressText(address, "Trap host IP Address is wrong.", "Trap host IP Address is wrong", true))
        return;
    const auto port = PortNumber(screen::FieldBytes(*AddTrapHostIPAddressEdit2));
    if (!port) {
        platform::ui::ShowMessage("Trap host port number is wrong. The range is 1~65535.");
        return;
    }
    screen::BeginDeviceHandler();
    const std::string index = address + "." + std::to_string(*port);

    uint8_t severity = 0;
    severity |= CheckBox1->isChecked() ? 0x80 : 0;
    severity |= CheckBox2->isChecked() ? 0x40 : 0;
    severity |= CheckBox3->isChecked() ? 0x20 : 0;
    severity |= CheckBox4->isChecked() ? 0x10 : 0;
    SSnmpOidTypeValue mask;
    mask.AsnType = snmp::asn::OctetString;
    mask.OidText = SnmpTrapHostSeverityOid + index;
    mask.RawBytes = std::string{static_cast<char>(severity), '\0', '\0', '\0'};
    mask.RawLength = 4;

    const SSnmpOidTypeValue columns[] = {
        screen::OctetStringItem(SnmpTrapHostCommunityOid + index, ChosenCommunity(*AddTrapHostIPAddressComboBox)),
        screen::IntegerItem(SnmpTrapHostColumn4Oid + index, "1"),
        mask,
    };
    screen::CreateAndReport(SnmpTrapHostRowStatusOid + index, columns, "Add trap host IP Address success.",
                            "Add trap host IP Address failed.\n\nMaybe you add an existed trap host IP.Or over "
                            "8 host IP totally.");
    accept();
}

#include "dialogs/system/AddHostIPAddressDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "dialogs/common/ButtonRowLayout.h"
#include "dialogs/system/CheckIpAddressText.h"
#include "dialogs/system/SNMPHostConfigurationDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/OidIndex.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

TAddHostIPAddressDialog* AddHostIPAddressDialog = nullptr;

namespace {

constexpr int MaxAddressLength = 15;

}  // namespace

TAddHostIPAddressDialog::TAddHostIPAddressDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("AddHostIPAddressDialog");
    setWindowTitle("Add Host IP Address Dialog");

    AddHostIPAddressEdit = screen::NewEdit(this, "AddHostIPAddressEdit", false);
    AddHostIPAddressEdit->setMaxLength(MaxAddressLength);
    AddHostIPAddressComboBox = new QComboBox(this);
    AddHostIPAddressComboBox->setObjectName("AddHostIPAddressComboBox");
    AddHostIPAddressComboBox->setEditable(false);
    AddHostIPAddressEdit2 = screen::NewEdit(this, "AddHostIPAddressEdit2", true);
    MakeAccessField(*AddHostIPAddressEdit2);
    Label1 = screen::BuddyLabel(this, "IP Address : ", AddHostIPAddressEdit, "Label1");
    Label2 = screen::BuddyLabel(this, "Community : ", AddHostIPAddressComboBox, "Label2");
    Label3 = screen::BuddyLabel(this, "Access : ", AddHostIPAddressEdit2, "Label3");
    AddBtn = screen::NewButton(this, "AddBtn", "&Add");
    CancelBtn = screen::NewButton(this, "CancelBtn", "&Exit");

    auto* fields = new QFormLayout;
    fields->addRow(Label1, AddHostIPAddressEdit);
    fields->addRow(Label2, AddHostIPAddressComboBox);
    fields->addRow(Label3, AddHostIPAddressEdit2);
    LayOutAboveButtons(*this, fields, {AddBtn}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);

    using platform::ui::Guarded;
    connect(AddBtn, &QPushButton::clicked, this, Guarded([this] { AddBtnClick(); }));
    connect(AddHostIPAddressComboBox, &QComboBox::activated, this,
            Guarded([this] { AddHostIPAddressComboBoxChange(); }));
}

void TAddHostIPAddressDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        platform::ui::RunHandler([this] { FormShow(); });
}

void TAddHostIPAddressDialog::FormShow()
{
    AddHostIPAddressEdit->clear();
    AddHostIPAddressComboBox->clear();
    screen::BeginDeviceHandler();
    FillCommunityChoice(*AddHostIPAddressComboBox, CommunityAccess, *AddHostIPAddressEdit2);
}

void TAddHostIPAddressDialog::AddHostIPAddressComboBoxChange()
{
    ShowCommunityAccess(*AddHostIPAddressComboBox, CommunityAccess, *AddHostIPAddressEdit2);
}

void TAddHostIPAddressDialog::AddBtnClick()
{
    const std::string address = screen::FieldBytes(*AddHostIPAddressEdit);
    if (!CheckIpAddressText(address, "IP Address is wrong.", "IP Address is wrong", true))
        return;
    screen::BeginDeviceHandler();
    const std::string index = address + "." + NameToOidIndex(ChosenCommunity(*AddHostIPAddressComboBox));
    screen::CreateAndReport(SnmpHostRowStatusOid + index, {}, "Add SNMP Host IP Address success.",
                            "Add SNMP Host IP Address failed.\n\nMaybe you add an existed host IP.Or over 8 "
                            "host IP totally.");
    accept();
}

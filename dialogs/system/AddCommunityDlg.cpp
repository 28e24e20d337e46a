#include "dialogs/system/AddCommunityDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "dialogs/system/ButtonRowLayout.h"
#include "dialogs/system/SNMPCommunityConfigurationDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/OidIndex.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

const std::string SnmpCommunityAccessOid = screen::PrivateOid(".7.11.1.2.");

TAddCommunityDialog* AddCommunityDialog = nullptr;

namespace {

constexpr size_t MaxCommunityEditLength = 62;

QRadioButton* NewRadio(QWidget* parent, const char* name, const QString& caption)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

}  // namespace

TAddCommunityDialog::TAddCommunityDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("AddCommunityDialog");
    setWindowTitle("Add Community Dialog");

    AddCommunityEdit = screen::NewEdit(this, "AddCommunityEdit", false);
    AddCommunityEdit->setToolTip("Max length is 20.");
    screen::LimitTyping(*AddCommunityEdit, MaxCommunityEditLength);
    Label1 = screen::BuddyLabel(this, "Community name :", AddCommunityEdit, "Label1");
    RadioButton1 = NewRadio(this, "RadioButton1", "Read only");
    RadioButton2 = NewRadio(this, "RadioButton2", "Read && write");
    Label2 = screen::BuddyLabel(this, "Community Access :", RadioButton1, "Label2");
    RadioButton1->setChecked(true);
    RadioButton2->setChecked(false);
    AddBtn = screen::NewButton(this, "AddBtn", "&Add");
    CancelBtn = screen::NewButton(this, "CancelBtn", "&Exit");

    auto* access = new QHBoxLayout;
    access->addWidget(RadioButton1);
    access->addWidget(RadioButton2);
    auto* fields = new QFormLayout;
    fields->addRow(Label1, AddCommunityEdit);
    fields->addRow(Label2, access);
    LayOutAboveButtons(*this, fields, {AddBtn}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);

    using platform::ui::Guarded;
    connect(AddBtn, &QPushButton::clicked, this, Guarded([this] { AddBtnClick(); }));
}

void TAddCommunityDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        platform::ui::RunHandler([this] { FormShow(); });
}

void TAddCommunityDialog::FormShow()
{
    AddCommunityEdit->clear();
    RadioButton1->setChecked(true);
    RadioButton2->setChecked(false);
}

void TAddCommunityDialog::AddBtnClick()
{
    const std::string name = screen::FieldBytes(*AddCommunityEdit);
    if (name.empty()) {
        platform::ui::ShowMessage("Add community failed. Community name is empty.");
        return;
    }
    screen::BeginDeviceHandler();
    const std::string index = NameToOidIndex(name);
    const SSnmpOidTypeValue access[] = {
        screen::IntegerItem(SnmpCommunityAccessOid + index, RadioButton1->isChecked() ? "1" : "2")};
    screen::CreateAndReport(SnmpCommunityRowStatusOid + index, access, "Add SNMP community success.",
                            "Add SNMP community failed.\n\nMaybe you add an existed community with the same "
                            "name.Or over 8 communities totally.");
    accept();
}

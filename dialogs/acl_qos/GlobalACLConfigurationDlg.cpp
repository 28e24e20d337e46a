/*
 * Lists, adds and deletes the MAC addresses the device denies globally. Each showing clears the
 * list view and walks the table's row status column. It lists each row whose index converts to MAC
 * text. Add and Delete turn the edit's text into a six-octet index, then create or destroy the row
 * at the row status OID plus that index. After that they relist the table and clear the edit.
 * Selecting a listed row copies its address into the edit, so Delete works on the selected
 * address.
 */
#include "dialogs/acl_qos/GlobalACLConfigurationDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/acl_qos/AclMacAddress.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

// Column 5 of the entry is the row status, which is also the only column GlobalAclTable walks.
const std::string GlobalAclEntryOid = screen::PrivateOid(".13.1.1.");
const std::string GlobalAclRowStatusOid = screen::PrivateOid(".13.1.1.5.");

TGlobalACLConfigurationDialog* GlobalACLConfigurationDialog = nullptr;

const screen::TableSpec& GlobalAclTable()
{
    // This is built once, on the first call, and gives the list name, entry OID, walked columns
    // and row bound that FormShow uses.
    static const screen::TableSpec table{"GlobalACLListView", GlobalAclEntryOid, {5}, tablemax::Acls};
    return table;
}

TGlobalACLConfigurationDialog::TGlobalACLConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "GlobalACLConfigurationDialog", "Global Access Control List Configuration Dialog")
{
    GlobalACLListView =
        screen::NewListView(this, GlobalAclTable().list, {{"                                   Deny MAC Address", 331}});
    acl::FitListColumns(*GlobalACLListView);
    MACAddressEdit = screen::NewEdit(this, "MACAddressEdit", false);
    acl::SetUpMacEdit(*MACAddressEdit);
    // The edit is wide enough for MAC text plus two characters.
    FitWidth(*MACAddressEdit, MacTextLength + 2);
    Label1 = screen::BuddyLabel(this, "Deny MAC Address : ", MACAddressEdit, "Label1");
    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    DeleteBtn = AddButton("DeleteBtn", "&Delete", [this] { DeleteBtnClick(); });
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();

    // A selected row's address goes into the edit, ready for Delete.
    screen::OnSelectItem(*GlobalACLListView, this, [this](QTreeWidgetItem* item, bool) {
        if (item != nullptr)
            MACAddressEdit->setText(item->text(0));
    });

    auto* edit = new QHBoxLayout;
    edit->addWidget(Label1);
    edit->addWidget(MACAddressEdit);
    edit->addStretch();
    auto* content = new QVBoxLayout;
    content->addWidget(GlobalACLListView);
    content->addLayout(edit);
    LayOutAboveButtons(content, {AddBtn, DeleteBtn, RefreshBtn}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);
}

void TGlobalACLConfigurationDialog::FormShow()
{
    screen::BeginDeviceHandler();
    GlobalACLListView->clear();
    screen::EndedPastBound(screen::WalkTable(GlobalAclTable().entryOid, GlobalAclTable().columns, GlobalAclTable().maxRows, [this](const screen::TableRow& row) {
        // An index that is no six octets names no address and is not listed.
        if (auto text = acl::MacTextOfIndex(row.index))
            screen::AddListItem(*GlobalACLListView, *text);
    }));
}

void TGlobalACLConfigurationDialog::RefreshBtnClick() { FormShow(); }

void TGlobalACLConfigurationDialog::AddBtnClick()
{
    // The limit is checked against the rows the last showing listed, not against a new device
    // read; with 256 listed, no create is tried.
    if (GlobalACLListView->topLevelItemCount() >= GlobalAclMaxRows) {
        platform::ui::ShowMessage("Global ACL maximum count is 256.you can't add it anymore.");
        return;
    }
    screen::BeginDeviceHandler();
    // With no valid index, no request is sent and the edit keeps its text.
    const auto index = acl::CheckMacAddress(*MACAddressEdit);
    if (!index)
        return;
    MacIndexText = *index;
    // The row is created from its index alone, with no other column set.
    if (screen::CreateAndGo(GlobalAclRowStatusOid + MacIndexText, {}) != SnmpResultOk)
        platform::ui::ShowMessage("Add Global ACL MAC Address failed!\nMaybe the MAC Address is Not unicast MAC "
                                  "Address or existed.");
    // The table is relisted whether the create worked or not, so the list shows what the device
    // now holds.
    FormShow();
    MACAddressEdit->clear();
}

void TGlobalACLConfigurationDialog::DeleteBtnClick()
{
    screen::BeginDeviceHandler();
    const auto index = acl::CheckMacAddress(*MACAddressEdit);
    if (!index)
        return;
    MacIndexText = *index;
    // DestroyRow shows the given message itself when the destroy fails.
    screen::DestroyRow(GlobalAclRowStatusOid + MacIndexText,
                       "Delete Global ACL MAC Address failed!\nMaybe the MAC Address is not existed or connection lost.");
    FormShow();
    MACAddressEdit->clear();
}

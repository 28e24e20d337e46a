/*
 * Lists the device's IPoA routes, read only. RefreshButtonClick runs on every show: it clears the
 * list and walks the route table's column 4 up to the routes bound. It adds one row per entry
 * whose VLAN is not 0. Add and Delete are created disabled with empty actions.
 */
#include "dialogs/pvc/IPoARouteDlg.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

const std::string IpoaRouteEntryOid = screen::PrivateOid(".6.4.1.");

TIPoARouteDialog* IPoARouteDialog = nullptr;

// Built once, on the first call, and shared by the list's construction and every walk.
const screen::TableSpec& IpoaRouteTable()
{
    static const screen::TableSpec table{"RouteListView", IpoaRouteEntryOid, {4}, tablemax::Routes};
    return table;
}

TIPoARouteDialog::TIPoARouteDialog(QWidget* parent) : TDeviceDialog(parent, "IPoARouteDialog", "IPoA Route")
{
    RouteListView = screen::NewListView(this, IpoaRouteTable().list, {{" VLAN", 80}, {" Gateway IP", 150}});
    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    AddBtn = AddButton("AddBtn", "&Add", [] {});
    DeleteBtn = AddButton("DeleteBtn", "&Delete", [] {});
    AddBtn->setEnabled(false);
    DeleteBtn->setEnabled(false);
    CancelBtn = AddExitButton();
    auto* content = new QVBoxLayout;
    content->addWidget(RouteListView);
    LayOutAboveButtons(content, {RefreshButton, AddBtn, DeleteBtn}, CancelBtn);
}

void TIPoARouteDialog::FormShow() { RefreshButtonClick(); }

void TIPoARouteDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    RouteListView->clear();
    screen::EndedPastBound(screen::WalkTable(IpoaRouteTable().entryOid, IpoaRouteTable().columns, IpoaRouteTable().maxRows, [this](const screen::TableRow& row) {
        // The head of a split after one part is the index's first sub-identifier, the VLAN. The
        // gateway comes from the walked column.
        const std::string vlan = screen::SplitIndex(row.index, 1).head;
        if (vlan != "0")
            screen::AddListItem(*RouteListView, vlan, {row.Value(0)});
    }));
}

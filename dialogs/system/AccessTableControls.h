#pragma once
// What the community, host and trap host dialogs share around their list: the Refresh,
// Delete, Add and Exit buttons below it, each wired to the dialog's own handler, and
// RowSelected kept at 1 while the list reports a selected row and -1 otherwise.

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/ui/HandlerGuard.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

// Creates the dialog's RefreshBtn, DeleteBtn, AddBtn and CancelBtn and lays them out under
// `list`, at a fixed size.
template <typename Dialog>
void SetUpAccessTable(Dialog& dialog, QTreeWidget* list)
{
    dialog.RefreshBtn = screen::NewButton(&dialog, "RefreshBtn", "&Refresh");
    dialog.DeleteBtn = screen::NewButton(&dialog, "DeleteBtn", "&Delete");
    dialog.AddBtn = screen::NewButton(&dialog, "AddBtn", "&Add");
    dialog.CancelBtn = screen::NewButton(&dialog, "CancelBtn", "&Exit");

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {dialog.RefreshBtn, dialog.DeleteBtn, dialog.AddBtn, dialog.CancelBtn})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    using platform::ui::Guarded;
    Dialog* self = &dialog;
    QObject::connect(dialog.RefreshBtn, &QPushButton::clicked, self, Guarded([self] { self->RefreshBtnClick(); }));
    QObject::connect(dialog.DeleteBtn, &QPushButton::clicked, self, Guarded([self] { self->DeleteBtnClick(); }));
    QObject::connect(dialog.AddBtn, &QPushButton::clicked, self, Guarded([self] { self->AddBtnClick(); }));
    QObject::connect(dialog.CancelBtn, &QPushButton::clicked, self, &QDialog::reject);
    screen::OnSelectItem(*list, self,
                         [self](QTreeWidgetItem*, bool selected) { self->RowSelected = selected ? 1 : -1; });
}

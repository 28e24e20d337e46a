#pragma once
// What the community, host and trap host dialogs share around their list: the Refresh,
// Delete, Add and Exit buttons below it, each wired to the dialog's own handler, and
// RowSelected kept at 1 while the list reports a selected row and -1 otherwise.

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/common/ButtonRowLayout.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

// Creates the dialog's RefreshBtn, DeleteBtn, AddBtn and CancelBtn and lays them out under
// `list`, at a fixed size.
template <typename Dialog>
void SetUpAccessTable(Dialog& dialog, QTreeWidget* list)
{
    Dialog* self = &dialog;
    auto button = [self](const char* name, const QString& caption, void (Dialog::*handler)()) {
        QPushButton* made = screen::NewButton(self, name, caption);
        QObject::connect(made, &QPushButton::clicked, self, platform::ui::Guarded([self, handler] { (self->*handler)(); }));
        return made;
    };
    dialog.RefreshBtn = button("RefreshBtn", "&Refresh", &Dialog::RefreshBtnClick);
    dialog.DeleteBtn = button("DeleteBtn", "&Delete", &Dialog::DeleteBtnClick);
    dialog.AddBtn = button("AddBtn", "&Add", &Dialog::AddBtnClick);
    dialog.CancelBtn = screen::NewButton(self, "CancelBtn", "&Exit");
    ::LayOutAboveButtons(dialog, list, {dialog.RefreshBtn, dialog.DeleteBtn, dialog.AddBtn}, dialog.CancelBtn)
        ->setSizeConstraint(QLayout::SetFixedSize);
    screen::OnSelectItem(*list, self,
                         [self](QTreeWidgetItem*, bool selected) { self->RowSelected = selected ? 1 : -1; });
}

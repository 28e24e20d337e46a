#pragma once
// The main window's menu and pop-up items, found by name and connected to handlers that show
// an error the way every handler does. A name the window has no item for is recorded by the
// window (UnknownMenuItems) and passed over.

#include <functional>
#include <initializer_list>

#include <QAction>

#include "mainwindow/VEQEMSUnit.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"

inline void OnItems(TVEQ410EMSForm& form, std::initializer_list<const char*> names, const std::function<void()>& handler)
{
    for (const char* name : names)
        if (QAction* item = form.MenuItem(name))
            QObject::connect(item, &QAction::triggered, &form, platform::ui::Guarded([handler](bool) { handler(); }));
}

// Opens a dialog that may not have been created.
template <typename Dialog>
void ShowIfCreated(Dialog* dialog)
{
    if (dialog != nullptr)
        platform::ui::ShowModal(*dialog);
}

// Opens a dialog that may not have been created, and has it read its device again once closed.
template <typename Dialog>
void ShowIfCreatedThenFormShow(Dialog* dialog)
{
    if (dialog == nullptr)
        return;
    platform::ui::ShowModal(*dialog);
    dialog->FormShow();
}

// A per-port dialog opened from the main menu starts at the first port (OpenedFromPortPopup 0);
// from a port's pop-up menu at the port picked on the status monitor (1).
template <typename Dialog>
void OnPortItems(TVEQ410EMSForm& form, const char* mainItem, const char* popupItem, Dialog*& dialog)
{
    OnItems(form, {mainItem}, [&dialog] {
        OpenedFromPortPopup = 0;
        ShowIfCreated(dialog);
    });
    OnItems(form, {popupItem}, [&dialog] {
        OpenedFromPortPopup = 1;
        ShowIfCreated(dialog);
    });
}

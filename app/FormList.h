#pragma once
// Every form of the program, created once at start-up in a fixed order, the main window
// first. Each area adds its forms at their place in the list as it builds them.

#include <vector>

struct FormCreation {
    const char* className;
    void (*create)();  // creates the form and stores it in its global
    void (*forget)();  // clears the global once the form is gone
};

class QWidget;
// The main window, which owns every other form.
QWidget* FormOwner();

// The entry of a form owned by the main window, kept in `Global`.
template <typename Form, auto* Global>
FormCreation OwnedForm(const char* className)
{
    return {className, [] { *Global = new Form(FormOwner()); }, [] { *Global = nullptr; }};
}

// The forms that exist, in creation order; the same list clears their globals at the end.
const std::vector<FormCreation>& FormCreationOrder();

// Creates every form of the list, in order, then connects them (ConnectForms). An error
// raised by a constructor leaves at once.
void CreateForms();
// Connects the menus and pop-ups to the forms; once, after every form exists.
void ConnectForms();

// Deletes the main window and with it every other form; its workers end first.
void DestroyForms();

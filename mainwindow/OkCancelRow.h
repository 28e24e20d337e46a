#pragma once
// The row at the foot of the main window's small dialogs (exit, add an agent): OKBtn, the
// default button, and CancelBtn beside it at the right, captioned as each dialog says.

class QHBoxLayout;
class QPushButton;

// Makes `ok` and `cancel` and answers the row that holds them; the dialog wires their clicks.
QHBoxLayout* OkCancelRow(QPushButton*& ok, const char* okCaption, QPushButton*& cancel, const char* cancelCaption);

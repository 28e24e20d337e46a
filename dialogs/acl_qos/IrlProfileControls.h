#pragma once
// The controls of a rate-limit profile, alike on the profile dialog and its add dialog: the
// marker type, the four rates and burst sizes with their up-down buttons, the three actions;
// the field table that reads and writes them as the profile's columns 2 to 9; the checks that
// hold a typed number to its up-down limits; and the type rule that greys what the single-rate
// marker does not use.

#include <span>

#include "snmp/ui/FieldTable.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class TUpDown;

struct IrlProfileControls {
    QComboBox* IRLType = nullptr;
    QLineEdit* CIR = nullptr;
    QLineEdit* CBS = nullptr;
    QLineEdit* PIR = nullptr;
    QLineEdit* PBS = nullptr;
    TUpDown* UpDownCIR = nullptr;
    TUpDown* UpDownCBS = nullptr;
    TUpDown* UpDownPIR = nullptr;
    TUpDown* UpDownPBS = nullptr;
    QComboBox* ConformAction = nullptr;
    QComboBox* ExceedAction = nullptr;
    QComboBox* ViolateAction = nullptr;
};

// Makes the controls on `form` (the combos through `combo`, so that they get the form's
// guarded handlers) and adds them with their labels to `layout`.
using ComboMaker = std::function<QComboBox*(const char* name, const QStringList& items)>;
IrlProfileControls MakeIrlProfileControls(QWidget& form, QFormLayout& layout, const ComboMaker& combo);

// Columns 2 to 9 of a profile in request order; the row is TextToImpliedIndex of the name.
// No value is checked before the SET: the up-down limits bound the arrows only, and the
// device decides.
std::span<const screen::Field> IrlProfileFields();

// The single-rate marker (the first type) greys the exceed action, the peak rate and the peak
// burst size; they keep their values and are still sent.
void ApplyIrlTypeRule(const IrlProfileControls& controls);
// The grey of a control that shows a value it does not let the operator change.
void ShowGrey(QWidget& control, bool grey);

#pragma once
// The device's schedule profiles: one profile's algorithm and interface type, its eight classes
// with three parameters each and, for an ATM profile, the DSL ports bound to it. Apply writes
// the classes and binds or unbinds the ports whose box the operator changed; Delete unbinds the
// profile's ports and destroys it; Add opens the add dialog.

#include <memory>
#include <string>
#include <vector>

#include "dialogs/acl_qos/ScheduleProfileObjects.h"
#include "dialogs/common/ProfileListDialog.h"

class QCheckBox;
class QLineEdit;
class QWidget;
namespace screen {
class ReadFills;
}

class TScheduleProfileDialog : public TProfileListDialog {
    Q_OBJECT

public:
    explicit TScheduleProfileDialog(QWidget* parent = nullptr);
    ~TScheduleProfileDialog() override;

    QLineEdit* Algo_Iftype;
    schedule::ParamEdits Params;  // CkPj at [k - 1][j - 1]
    QWidget* ATMMap;
    std::vector<QCheckBox*> AtmPortCheckBoxes;  // entry p is DSL port p + 1

public slots:
    void RefreshButtonClick() override;
    void ProfileNameComboBoxChange() override;
    void ApplyButtonClick() override;
    void DeleteButtonClick() override;
    void AddButtonClick() override;

private:
    void ClearScreen();
    void SetParamsEditable(bool secondAndThird);

    // The port ticks the last load showed: Apply binds or unbinds only the ports the operator
    // changed.
    std::vector<bool> shownTicks_;
    // Which read filled the profile name and the class parameters that Apply sends.
    std::unique_ptr<screen::ReadFills> fills_;
};

extern TScheduleProfileDialog* ScheduleProfileDialog;

#pragma once
// The device's schedule profiles: one profile's algorithm and interface type, its eight classes
// with three parameters each and, for an ATM profile, the DSL ports bound to it. Apply writes
// the classes and binds or unbinds the ports whose box the operator changed; Delete unbinds the
// profile's ports and destroys it; Add opens the add dialog.

#include <string>
#include <vector>

#include "dialogs/acl_qos/ScheduleProfileObjects.h"
#include "dialogs/common/DeviceDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

class TScheduleProfileDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TScheduleProfileDialog(QWidget* parent = nullptr);

    QComboBox* ProfileNameComboBox;
    QLineEdit* Algo_Iftype;
    schedule::ParamEdits Params;  // CkPj at [k - 1][j - 1]
    QWidget* ATMMap;
    std::vector<QCheckBox*> AtmPortCheckBoxes;  // entry p is DSL port p + 1
    QPushButton* AddButton;
    QPushButton* DeleteButton;
    QPushButton* ApplyButton;
    QPushButton* RefreshButton;
    QPushButton* CancelBtn;

    // The chosen profile's name as the device gave it.
    std::string ProfileName() const;

public slots:
    void FormShow() override;
    void RefreshButtonClick();
    void ProfileNameComboBoxChange();
    void ApplyButtonClick();
    void DeleteButtonClick();
    void AddButtonClick();

private:
    void ClearScreen();
    void SetParamsEditable(bool secondAndThird);

    // What the last load read: the port ticks it showed and whether the whole profile (its
    // codes and its eight classes) was read; Apply sends nothing of a profile not read.
    std::vector<bool> shownTicks_;
    bool profileRead_ = false;
};

extern TScheduleProfileDialog* ScheduleProfileDialog;

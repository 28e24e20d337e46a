#pragma once
// The device's rate-limit (IRL) profiles: the list of their names, one profile's marker type,
// rates, burst sizes and actions, written back as a whole; delete without a question, and the
// add dialog.

#include <memory>

#include "dialogs/acl_qos/IrlProfileControls.h"
#include "dialogs/common/ProfileListDialog.h"
#include "snmp/ui/TableScreen.h"

// The profile's controls (IRLType, CIR, ... ViolateAction) are those of IrlProfileControls.
class TIRLProfileDialog : public TProfileListDialog, public IrlProfileControls {
    Q_OBJECT

public:
    explicit TIRLProfileDialog(QWidget* parent = nullptr);
    ~TIRLProfileDialog() override;

    screen::FieldScreen& Screen() { return *screen_; }

public slots:
    void RefreshButtonClick() override;
    void ProfileNameComboBoxChange() override;
    void IRLTypeChange();
    void ApplyButtonClick() override;
    void DeleteButtonClick() override;
    void AddButtonClick() override;

private:
    std::unique_ptr<screen::FieldScreen> screen_;
    // The read the names came from: Apply and Delete address a name of a whole read only (with
    // none on the device, the empty name of the table read whole).
    screen::ListedRead names_;
    // The read of the chosen profile's row: Apply writes every field, so fields that a failed
    // read left showing another profile's values would be written into this one.
    screen::ListedRead valuesRead_;
};

extern TIRLProfileDialog* IRLProfileDialog;

inline constexpr const char* IrlProfileReadFailed = "Get IRL profile information failed.";

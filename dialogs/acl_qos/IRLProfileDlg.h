#pragma once
// The device's rate-limit (IRL) profiles: the list of their names, one profile's marker type,
// rates, burst sizes and actions, written back as a whole; delete without a question, and the
// add dialog.

#include <memory>

#include "dialogs/acl_qos/IrlProfileControls.h"
#include "dialogs/common/ProfileListDialog.h"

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
};

extern TIRLProfileDialog* IRLProfileDialog;

inline constexpr const char* IrlProfileReadFailed = "Get IRL profile information failed.";

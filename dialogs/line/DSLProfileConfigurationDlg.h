#pragma once
// The device's DSL profiles one at a time: the values of the chosen profile, an Apply that
// edits it in place, Delete, and the add dialog. The device does not change the values of an
// existing profile, so Apply moves the profile's ports to a holding profile, destroys the
// profile, creates it again with the new values and moves the ports back; a step that fails
// after the first change puts the profile and its ports back as they were.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/common/ProfileListDialog.h"
#include "dialogs/line/DslProfileValues.h"
#include "snmp/ui/FieldTable.h"

// The profile that holds the ports while the only profile is made again.
inline constexpr const char* TemporaryDslProfileName = "dhnpqzktbsjfrwxDHNPQZKTBSJFRWX";

class TDSLProfileConfigurationDialog : public TProfileListDialog, public dslprofile::ProfileValueControls {
    Q_OBJECT

public:
    explicit TDSLProfileConfigurationDialog(QWidget* parent = nullptr);
    ~TDSLProfileConfigurationDialog() override;

    screen::FieldScreen& Screen() { return *screen_; }

public slots:
    void FormShow() override;
    void RefreshButtonClick() override;
    void ProfileNameComboBoxChange() override;
    void ApplyButtonClick() override;
    void DeleteButtonClick() override;
    void AddButtonClick() override;

private:
    std::unique_ptr<screen::FieldScreen> screen_;
    // The read of the profile list: Apply takes the profile that holds the ports meanwhile from
    // it, and makes one when it lists a single profile; Delete destroys the profile it names.
    screen::ListedRead profilesRead_;
};

extern TDSLProfileConfigurationDialog* DSLProfileConfigurationDialog;

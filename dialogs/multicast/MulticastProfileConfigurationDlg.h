#pragma once
// The device's multicast profiles one at a time: the four group ranges of the chosen profile,
// an Apply that writes the filled-in groups, Delete, and the add dialog.

#include <memory>
#include <string>

#include "dialogs/common/ProfileListDialog.h"
#include "dialogs/multicast/MulticastProfileValues.h"
#include "snmp/ui/ReadFills.h"

class TMulticastProfileConfigurationDialog : public TProfileListDialog, public mcprofile::GroupAddressControls {
    Q_OBJECT

public:
    explicit TMulticastProfileConfigurationDialog(QWidget* parent = nullptr);

    // Set by a delete, so that the next read shows the first profile.
    bool SelectFirstProfile = false;

public slots:
    void FormShow() override;
    void RefreshButtonClick() override;
    void ProfileNameComboBoxChange() override;
    void ApplyButtonClick() override;
    void DeleteButtonClick() override;
    void AddButtonClick() override;

private:
    // The names and the shown profile's addresses come from one read: a write stands on it.
    std::unique_ptr<screen::ReadFills> fills_;
};

extern TMulticastProfileConfigurationDialog* MulticastProfileConfigurationDialog;

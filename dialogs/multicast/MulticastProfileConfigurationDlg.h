#pragma once
// The device's multicast profiles one at a time: the four group ranges of the chosen profile,
// an Apply that writes the filled-in groups, Delete, and the add dialog.

#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/multicast/MulticastProfileValues.h"

class QComboBox;
class QPushButton;

class TMulticastProfileConfigurationDialog : public TDeviceDialog, public mcprofile::GroupAddressControls {
    Q_OBJECT

public:
    explicit TMulticastProfileConfigurationDialog(QWidget* parent = nullptr);

    QComboBox* ProfileNameComboBox;
    QPushButton* RefreshButton;
    QPushButton* ApplyButton;
    QPushButton* DeleteButton;
    QPushButton* AddButton;
    QPushButton* CancelBtn;

    // Set by a delete, so that the next read shows the first profile.
    bool SelectFirstProfile = false;

public slots:
    void FormShow() override;
    void RefreshButtonClick();
    void ProfileNameComboBoxChange();
    void ApplyButtonClick();
    void DeleteButtonClick();
    void AddButtonClick();

private:
    // The bytes of the profile the list shows; "" when none is selected.
    std::string ShownProfile() const;
};

extern TMulticastProfileConfigurationDialog* MulticastProfileConfigurationDialog;

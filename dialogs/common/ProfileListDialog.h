#pragma once
// The base of the dialogs that show a device's profiles one at a time: the list of the
// profiles' names above the chosen profile's values, the Refresh, Apply, Delete and Add
// buttons with the exit button, and the list's handling they share: the names refilled with
// the shown profile kept, a re-read on every showing, and the add dialog followed by a re-read.
//
// The widgets are made by the derived dialog's constructor at its place in its own creation
// order (MakeProfileNameCombo, MakeProfileButtons), so that each dialog keeps its tab order.

#include <string>
#include <vector>

#include "dialogs/common/DeviceDialog.h"

class TProfileListDialog : public TDeviceDialog {
    Q_OBJECT

public:
    using TDeviceDialog::TDeviceDialog;

    QComboBox* ProfileNameComboBox = nullptr;
    QPushButton* RefreshButton = nullptr;
    QPushButton* ApplyButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The bytes of the profile the list shows, as the device gave them; "" when none is shown.
    std::string ShownProfile() const;

public slots:
    // Every showing reads the list again.
    void FormShow() override;
    virtual void RefreshButtonClick() = 0;
    virtual void ProfileNameComboBoxChange() = 0;
    virtual void ApplyButtonClick() = 0;
    virtual void DeleteButtonClick() = 0;
    virtual void AddButtonClick() = 0;

protected:
    // The order of the buttons at the right of the button row, which is also their tab order.
    enum class ButtonOrder { RefreshApplyDeleteAdd, AddDeleteApplyRefresh };
    // What the refilled list shows when the profile shown before is gone.
    enum class WhenGone { ShowFirst, ShowNone };

    // The list of names, ten lines dropped down, wide enough for `characters` (0: as its items).
    void MakeProfileNameCombo(int characters);
    void MakeProfileButtons(ButtonOrder order);
    // `content` above the button row in the buttons' order; the dialog keeps its size.
    void LayOutProfileDialog(QLayout* content);

    // Fills the list with `names` (each item's data its bytes) and selects `keep`; "" or, with
    // ShowFirst, a name no longer there selects the first. Returns the selected position, -1
    // when none (no names, or `keep` gone with ShowNone).
    int RefillProfileNames(const std::vector<std::string>& names, const std::string& keep, WhenGone whenGone);

    // Shows `addDialog` (when made) and reads the list again, whatever the operator did there.
    void ShowAddDialogThenRefresh(QDialog* addDialog);

private:
    ButtonOrder order_ = ButtonOrder::RefreshApplyDeleteAdd;
};

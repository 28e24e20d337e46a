#pragma once
// The editor of one local dynamic line profile, opened by the management dialog in add, modify
// or view mode. It checks every field, refuses a duplicate name and a profile whose settings
// equal an existing one, and writes the profile into the management dialog's grid row (texts)
// and its record in DynamicProfileList (codes and numbers) together, both kept in name order.

#include <vector>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TUpDown;
class DynamicProfileGrid;

// 0 no editor open, 1 add, 2 modify, 3 view.
extern int ProfileEditorMode;

class TAddProfileDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAddProfileDialog(QWidget* parent = nullptr);

    QLabel* Label37;
    QComboBox* AddProfileComboBox;
    QLineEdit* AddProfileEdit1;  // name
    QLineEdit* AddProfileEdit2;  // description
    QTabWidget* PageControl1;
    QComboBox* ComboBox1;  // standard
    QComboBox* ComboBox2;  // line type
    QComboBox* ComboBox3;  // PSD mask
    QComboBox* ComboBox4;  // rate mode
    QComboBox* ComboBox5;  // DMT configure mode
    QComboBox* ComboBox6;  // trellis
    QComboBox* PowerComboBox;
    QLineEdit* LineProfileEdit[21] = {};       // 1..20
    QLineEdit* PowerManagementEdit[8] = {};    // 1..7
    TUpDown* UpDown1;
    TUpDown* UpDown2;
    TUpDown* UpDown3;
    TUpDown* UpDown4;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label23;
    QLabel* Label24;
    QPushButton* Button;
    QPushButton* CancelBtn;
    QPushButton* Button1;

    // The control of field k (1..36).
    QWidget* FieldControl(int k) const;
    // The text field k shows: an edit's text or a list's selected item.
    std::string FieldText(int k) const;

    // The openings the management dialog makes before it shows the editor.
    void OpenAdd();
    void OpenModify(int row);
    void OpenView(int row);
    // After a view: the controls as add and modify expect them.
    void CloseView();

    // Grid row `row` into the controls; a list cell in no item leaves that list as it was.
    void LoadRow(int row);

    bool ValidateProfileFields();
    void SortDynamicProfiles();

public slots:
    void FormShow() override;
    void ComboBox1Change();
    void ComboBox4Change();
    void AddProfileComboBoxChange();
    void ButtonClick();
    void Button1Click() { SortDynamicProfiles(); }

private:
    void SetAllFieldsEnabled(bool enabled);
    void SetFieldsPainted(bool viewing);
    // Captions and visibility of the minimum rates for the rate mode shown.
    void ShowRateMode(bool fixed);
    // Duplicate name or content among grid rows 1..count except `skipRow`; true when refused.
    bool RefusedAsDuplicate(const DynamicProfileGrid& grid, int skipRow);
    // Grid row `row` and list entry row - 1 from the controls.
    void WriteProfile(DynamicProfileGrid& grid, int row);
};

extern TAddProfileDialog* AddProfileDialog;

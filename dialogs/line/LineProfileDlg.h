#pragma once
// One DSL port's line configuration: line type, enabled standards, PSD mask, rate mode and
// trellis, and for each direction the SNR margins, shift times, rates and interleave delay.
// Apply sends only what differs from what the last refresh showed, with the line held down
// around the writes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "dialogs/common/DeviceDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TUpDown;

namespace screen {
class ReadFills;
}

class TLineProfileDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TLineProfileDialog(QWidget* parent = nullptr);
    ~TLineProfileDialog() override;

    QComboBox* LineProfileComboBox1;  // the ports
    QGroupBox* GroupBox1;
    QComboBox* LineProfileComboBox3;  // line type
    QCheckBox* GdmtCheckbox;
    QCheckBox* GliteCheckbox;
    QCheckBox* T1413CheckBox;
    QCheckBox* ADSL2CheckBox;
    QCheckBox* AnnexLCheckBox;
    QCheckBox* ADSL2PlusCheckBox;
    QCheckBox* AnnexMCheckBox;
    QComboBox* LineProfileComboBox7;  // PSD mask
    QGroupBox* GroupBox2;
    QComboBox* LineProfileComboBox2;  // rate mode
    QComboBox* LineProfileComboBox6;  // trellis
    QGroupBox* GroupBox3;
    QGroupBox* GroupBox4;
    QGroupBox* GroupBox5;
    QGroupBox* GroupBox6;
    QGroupBox* GroupBox7;
    QGroupBox* GroupBox8;
    QGroupBox* GroupBox9;
    QLineEdit* LineProfileEdit6;
    QLineEdit* LineProfileEdit7;
    QLineEdit* LineProfileEdit8;
    QLineEdit* LineProfileEdit9;
    QLineEdit* LineProfileEdit10;
    QLineEdit* LineProfileEdit11;
    QLineEdit* LineProfileEdit12;
    QLineEdit* LineProfileEdit13;
    QLineEdit* LineProfileEdit14;
    QLineEdit* LineProfileEdit15;
    QLineEdit* LineProfileEdit16;
    QLineEdit* LineProfileEdit17;
    QLineEdit* LineProfileEdit18;
    QLineEdit* LineProfileEdit19;
    QLineEdit* LineProfileEdit20;
    QLineEdit* LineProfileEdit21;
    QLineEdit* LineProfileEdit22;
    QLineEdit* LineProfileEdit23;
    QLineEdit* LineProfileEdit24;
    QLineEdit* LineProfileEdit25;
    TUpDown* UpDown1;
    TUpDown* UpDown2;
    TUpDown* UpDown3;
    TUpDown* UpDown4;
    QLabel* Label14;  // ATU-C minimum rate
    QLabel* Label15;  // ATU-C maximum rate
    QLabel* Label23;  // ATU-R minimum rate
    QLabel* Label24;  // ATU-R maximum rate
    QPushButton* RefreshBtn;
    QPushButton* ApplyBtn;
    QPushButton* CancelBtn;

    // What the last refresh left in each field of the field table, by control name.
    std::vector<std::pair<const char*, QString>> LineProfileShownValues;
    // Which standards boxes the last refresh ticked from the device's mask, in the order
    // G.dmt, T1.413, G.lite, Annex L, ADSL2, ADSL2+, Annex M.
    std::array<bool, 7> StandardsShownState{};

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void ApplyBtnClick();
    void LineProfileComboBox1Change();
    void LineProfileComboBox2Change();
    void ADSL2CheckBoxClick();
    void ADSL2PlusCheckBoxClick();

private:
    void AnnexRule(QCheckBox& box, QCheckBox& other);
    std::array<QCheckBox*, 7> StandardBoxes() const;
    QString CurrentText(const char* control) const;
    // Ends Apply with the refresh's failure when it would send a control that a failed refresh
    // left and the operator has not set since.
    void StandOnSentControls() const;
    void RecordShownValues();

    std::unique_ptr<screen::ReadFills> fills_;
};

extern TLineProfileDialog* LineProfileDialog;

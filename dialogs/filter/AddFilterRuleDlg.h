#pragma once
// Creates one filter rule (add mode), or changes one (modify mode, which the rule list keeps
// hidden). Its fields keep their values from one showing to the next.

#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A TOS value or mask typed as "0xb8", "$B8" or "184": 0 to 255. Shows the field's message and
// answers none when the text is refused; a text that is no number raises the conversion error.
// `field` is "value" or "mask".
std::optional<int32_t> ParseTosText(const std::string& text, const char* field);

class TAddRuleDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAddRuleDialog(QWidget* parent = nullptr);

    QLineEdit* RuleIDEdit;
    QLineEdit* RuleDescriptionEdit;
    QComboBox* RuleActionComboBox;
    QLineEdit* RuleSetPriorityEdit;
    QComboBox* RuleStatisticsStatusComboBox;
    QComboBox* RuleDirectionComboBox;
    QComboBox* RulePacketTypeComboBox;
    QLineEdit* TosValueEdit;
    QLineEdit* TosMaskEdit;
    QPushButton* AddBtn;
    QPushButton* ApplyBtn;
    QPushButton* CheckBtn;
    QPushButton* CancelBtn;
    QLabel* Label1;  // "Packet Type : "
    QLabel* Label5;  // "Set Priority : "
    QLabel* Label7;  // "TOSvalue :"
    QLabel* Label8;  // "TOS mask : "

    // The rule list's two modes: Add shown, or Apply shown.
    void ShowForAdding();
    void ShowForModifying();

public slots:
    void RuleActionComboBoxChange();
    void RuleDirectionComboBoxChange();
    void AddBtnClick();
    void ApplyBtnClick();
    void CheckBtnClick();

private:
    bool PriorityOpen() const;
    bool TosOpen() const;
    bool PacketTypeOpen() const;
    void FillActions(bool out);
    // Checks 1, 2 and 4 of every path; the rule ID, or none after a message.
    std::optional<int32_t> CheckedRuleId(bool qosCheck);
};

extern TAddRuleDialog* AddRuleDialog;

#pragma once
// The filter wizard's first page: creates one filter rule and hands its ID on to the sub-rule
// choice. The wizard's pages are built but not offered by the menus.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/Snmpunit.h"

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

// The code each wizard page leaves as it closes: 1 after the add-rule page and after each
// sub-rule page, 2 Ethernet chosen, 3 IP chosen, 10 Finish chosen, -1 mapping done.
extern int32_t FilterWizardStep;

// A rule ID handed from page to page as text: the text when it is a decimal index; else
// "Rule Id's value is empty" is shown and none is answered, so that no request carries an
// OID with an empty or foreign index part.
std::optional<std::string> WizardRuleIndex(const QString& text);

// The five operator words of the sub-rule pages ("equal", "unequal", "any", "in range",
// "out range"); "any" is item 2.
extern const QStringList WizardOperators;
inline constexpr int WizardAnyItem = 2;
inline constexpr int32_t WizardHighestSubRuleId = 1000000;

// The live check of a sub-rule page's Sub Rule ID: messages for a missing or wrong rule ID,
// else the status line says whether the row `rowStatusOid` + rule + "." + sub-rule exists.
void WizardSubRuleCheck(const QLineEdit& rule, const QLineEdit& subRule, QLineEdit& status, const std::string& rowStatusOid);

// A sub-rule page's Next after its checks: creates the sub-rule from `items` (createAndWait of
// `rowStatusOid` first) and makes it active, saying `createFailed` when the create is refused
// and `activationFailed` when the refused row was taken back; then the page closes and the
// sub-rule choice offers Finish.
void WizardAddSubRule(QDialog& page, const std::vector<SSnmpOidTypeValue>& items, const std::string& rowStatusOid,
                      const char* createFailed, const std::string& activationFailed);

class TFilterWizardDialog1 : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TFilterWizardDialog1(QWidget* parent = nullptr);

    QLabel* Image1;
    QLineEdit* RuleIDEdit;
    QLineEdit* RuleDescriptionEdit;
    QLineEdit* RuleSetPriorityEdit;
    QComboBox* RuleActionComboBox;
    QComboBox* RuleStatisticsStatusComboBox;
    QComboBox* RuleDirectionComboBox;
    QComboBox* RulePacketTypeComboBox;
    QPushButton* NextBtn;
    QLabel* Label5;  // "Set Priority : "
    QLabel* Label7;  // "Packet Type : "

public slots:
    void FormShow() override;
    void RuleActionComboBoxChange();
    void RuleDirectionComboBoxChange();
    void NextBtnClick();

private:
    void FillActions(bool out);
    bool PriorityOpen() const;
    bool PacketTypeOpen() const;
};

extern TFilterWizardDialog1* FilterWizardDialog1;

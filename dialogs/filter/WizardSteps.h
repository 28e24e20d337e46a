#pragma once
// What the filter wizard's pages share: the code each page leaves as it closes, the rule ID
// handed from page to page, the sub-rule pages' operator words, check and create, and the
// sub-rule choice that a sub-rule page hands back to.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/ui/LiveInstance.h"
#include "snmp/Snmpunit.h"

class QDialog;
class QLineEdit;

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

// The sub-rule choice page as the sub-rule pages reach it; the live one (its LiveInstance) is
// the choice page once it is made, null before and after.
class WizardSubRuleChoice {
public:
    // Offers Finish: a sub-rule page has done its step.
    virtual void OfferFinish() = 0;

protected:
    ~WizardSubRuleChoice() = default;
};

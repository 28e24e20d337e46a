/*
 * Helpers that the filter wizard's sub-rule pages share: the global page code, the operator words,
 * the live Sub Rule ID check that looks the row up over SNMP, the create-and-activate run on Next,
 * and the check of a rule index passed between pages.
 */
#include "dialogs/filter/WizardSteps.h"

#include <QDialog>
#include <QLineEdit>

#include "dialogs/filter/RuleRows.h"
#include "dialogs/filter/SubRuleAdd.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/ScalarScreen.h"

int32_t FilterWizardStep = 0;

const QStringList WizardOperators{"equal", "unequal", "any", "in range", "out range"};

void WizardSubRuleCheck(const QLineEdit& rule, const QLineEdit& subRule, QLineEdit& status, const std::string& rowStatusOid)
{
    const std::string ruleText = rule.text().toStdString();
    // An empty rule ID is reported in a message box even while the Sub Rule ID is still empty; an
    // empty Sub Rule ID alone leaves the status line as it is.
    if (ruleText.empty()) {
        platform::ui::ShowMessage("Rule Id's value is empty");
        return;
    }
    const std::string subText = subRule.text().toStdString();
    if (subText.empty())
        return;
    // DecimalValue raises its conversion error on text that is not decimal digits, so "12a" never
    // reaches the range checks.
    const int32_t ruleId = filter::DecimalValue(ruleText);
    const int32_t subId = filter::DecimalValue(subText);
    if (ruleId < filter::LowestRuleId || ruleId > filter::HighestRuleId) {
        platform::ui::ShowMessage("Rule Id's value should be between 3~300");
        return;
    }
    // A wrong rule ID goes to a message box, while a wrong sub-rule ID goes only to the status
    // line.
    if (subId < 1 || subId > WizardHighestSubRuleId) {
        status.setText("Sub Rule Id's value should be between 1~1000000");
        return;
    }
    screen::BeginDeviceHandler();
    // The numbers as checked, not the texts as typed ("+5", "$A"), name the row.
    std::string value;
    // Only a successful get counts as an existing row; every other result, failures included, is
    // reported as free.
    if (SnmpGetValue(rowStatusOid + filter::RuleIndex(ruleId) + "." + std::to_string(subId), value) == SnmpResultOk)
        status.setText("The Sub Rule ID is existed.");
    else
        status.setText("The Sub Rule ID " + subRule.text() + " isn't existed.You can use it");
}

void WizardAddSubRule(QDialog& page, const std::vector<SSnmpOidTypeValue>& items, const std::string& rowStatusOid,
                      const char* createFailed, const std::string& activationFailed)
{
    switch (filter::CreateThenActivate(items, rowStatusOid)) {
    case filter::RowCreation::Active:
    case filter::RowCreation::NotActivatedKept:
        break;
    case filter::RowCreation::CreateRefused:
        platform::ui::ShowMessage(createFailed);
        break;
    // A sub-rule the device will not activate is taken back, and the operator told.
    case filter::RowCreation::NotActivated:
        platform::ui::ShowMessage(QString::fromStdString(activationFailed));
        break;
    }
    // Every outcome, refusals included, closes the page and leaves code 1 before Finish is
    // offered.
    page.accept();
    FilterWizardStep = 1;
    if (WizardSubRuleChoice* choice = platform::ui::LiveInstance<WizardSubRuleChoice>::Get())
        choice->OfferFinish();
}

std::optional<std::string> WizardRuleIndex(const QString& text)
{
    const auto index = filter::IndexText(text.toStdString());
    // The index text passes through unchanged when IndexText accepts it; otherwise the caller gets
    // none and must stop.
    if (!index)
        platform::ui::ShowMessage("Rule Id's value is empty");
    return index;
}

// The alarm forms whose port list reads when a port is picked: after a pick whose read failed,
// a write untouched sends nothing of the port read before and says that read's failure; after
// a whole pick it does what it always did.

#include <QComboBox>

#include "dialogs/alarm/AlarmProfileDlg.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/FailedPick.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/OperatorActs.h"

namespace alarm_failed_pick {

class AlarmFailedPickTest : public FailedPickTest<DeviceDialogTest> {
protected:
    GlobalDialog<TAlarmProfileDialog> thresholds{AlarmProfileDialog};
};

TEST_F(AlarmFailedPickTest, AWriteAfterAPickWhoseReadFailedSendsNothingOfThePortReadBefore)
{
    const struct {
        const char* name;
        void (TAlarmProfileDialog::*apply)();
    } tabs[] = {
        {"alarm thresholds ApplyBtn1", &TAlarmProfileDialog::ApplyBtn1Click},
        {"alarm thresholds ApplyBtn2", &TAlarmProfileDialog::ApplyBtn2Click},
        {"alarm thresholds ApplyBtn3", &TAlarmProfileDialog::ApplyBtn3Click},
        {"alarm thresholds ApplyBtn4", &TAlarmProfileDialog::ApplyBtn4Click},
    };
    std::vector<FailedPickCase> cases;
    for (const char* model : {"KWO_S_DC", "KWO_L_DC"}) {
        for (const auto& tab : tabs) {
            // Every port's thresholds differ as the device starts; both lines up.
            cases.push_back({tab.name, model, [this]() -> QDialog& { return *thresholds; },
                             [this] {
                                 LineUp(0);
                                 LineUp(1);
                             },
                             [this] { operator_acts::Choose(*thresholds->AlarmProfileComboBox, 1); },
                             [this, apply = tab.apply] { ((*thresholds).*apply)(); },
                             "Get alarm profile information failed!", [] { return LineDownAndUp(1); },
                             {"Nothing changed."}});
        }
    }
    for (const FailedPickCase& c : cases)
        Check(c);
}

}  // namespace alarm_failed_pick

// The access control and QoS forms built by hand write nothing that no read filled: after a read
// that failed, or one never made because an earlier one failed, a write that would send what the
// read left (the form's placeholders, a class box without a class, the "0" of a parameter)
// sends nothing and says the read's failure; what the operator chose or typed since goes out,
// the value the read left chosen again included; a whole read writes what the dialog always
// wrote.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/acl_qos/Downstream1pToTrafficClassDlg.h"
#include "dialogs/acl_qos/PortACLConfigurationDlg.h"
#include "dialogs/acl_qos/ScheduleProfileDlg.h"
#include "platform/Time.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/OidIndex.h"
#include "snmp/PortPvcCache.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "tests/acl_qos/QosTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/NoPortOpener.h"
#include "tests/snmp_ui/ReadFailureModes.h"
#include "tests/snmp_ui/OperatorActs.h"

namespace qos_write_after_failed_read {

using operator_acts::Choose;
using operator_acts::Type;

using read_failure::Mode;

const QString ReadFailed = "Get snmp information failed.";
const QString ScheduleReadFailed = "Get Schedule Profile information failed.";
const QString ScheduleClassReadFailed = "Get Schedule Profile Class information failed.";
const std::string Classes = ".1.3.6.1.2.1.17.6.1.2.3.1.2";
const std::string Gold = "4.103.111.108.100";


struct Case {
    const char* name;
    std::function<void()> show;  // the dialog shown, read whole (handlers and the operator's choices)
    std::function<void()> read;  // the read that fails, after the showing
    std::function<std::optional<devicesim::Faults>(Mode)> faults;  // each way it fails; none: no such way
    QString failure;                                               // what the write then says
    // The operator's own choice of every control the write sends; none when the failed read
    // left nothing to choose.
    std::function<void()> choose;
    std::function<void()> write;
    std::function<std::vector<std::string>(Mode)> chosen;  // what the write sends after the operator's choice
    std::vector<std::string> whole;                        // what it sends after a whole read
};

std::function<std::vector<std::string>(Mode)> Always(const std::vector<std::string>& sets)
{
    return [sets](Mode) { return sets; };
}

class QosWriteAfterFailedReadTest : public QosTest {
protected:
    void Fresh()
    {
        UseDevice("KWO_VOVE_L_DC");
        PortPvcCache = TPortPvcCache{};
        PortPvcCache.CachedAgentIP = "127.0.0.1";
        // Port 1's classes 7 - q, and a schedule profile "gold" with its classes as the add
        // dialog makes them.
        for (int q = 0; q < 8; ++q)
            Mib().Set(devicesim::ParseOid(Classes + ".1." + std::to_string(q)), snmp::AsnValue::MakeInteger(7 - q));
        screen::BeginDeviceHandler();
        const std::string index = NameToOidIndex("gold");
        const std::vector<SSnmpOidTypeValue> create = {screen::IntegerItem(screen::PrivateOid(".17.1.1.4.") + index, "4"),
                                                       screen::IntegerItem(screen::PrivateOid(".17.1.1.2.") + index, "2"),
                                                       screen::IntegerItem(screen::PrivateOid(".17.1.1.3.") + index, "2")};
        ASSERT_EQ(SnmpSetList(create), SnmpResultOk);
        Forget();
    }

    // The eight class SETs of "gold", parameter j of class k as `value(k, j)`.
    static std::vector<std::string> GoldClasses(const std::function<std::string(int, int)>& value)
    {
        std::vector<std::string> sets;
        for (int k = 1; k <= 8; ++k) {
            std::string set;
            for (int j = 1; j <= 3; ++j)
                set += (j > 1 ? " " : "") + std::string("P.17.2.1.") + std::to_string(2 + j) + "." + Gold + "." +
                       std::to_string(k) + "=" + value(k, j);
            sets.push_back(set);
        }
        return sets;
    }
    // The port's traffic classes written in two groups, priority q in class `value(q)`, the
    // port held down meanwhile.
    static std::vector<std::string> ClassSets(const std::function<int(int)>& value)
    {
        std::vector<std::string> sets = {"P.3.7.1.4.1=2"};
        for (int first : {0, 4}) {
            std::string set;
            for (int q = first; q < first + 4; ++q)
                set += (q > first ? " " : "") + Classes + ".1." + std::to_string(q) + "=" + std::to_string(value(q));
            sets.push_back(set);
        }
        sets.push_back("P.3.7.1.4.1=1");
        return sets;
    }

    std::vector<Case> Cases()
    {
        const auto showAcl = [this] {
            platform::ui::RunHandler([this] { acl->FormShow(); });
            acl->MACAddressEdit->setText("00:11:22:33:44:55");
        };
        const auto showSchedule = [this] {
            platform::ui::RunHandler([this] { schedule->RefreshButtonClick(); });
            const int gold = schedule->ProfileNameComboBox->findText("gold");
            ASSERT_GE(gold, 0);
            Choose(*schedule->ProfileNameComboBox, gold);
        };
        const auto refreshSchedule = [this] { platform::ui::RunHandler([this] { schedule->RefreshButtonClick(); }); };
        // Only the way that leaves the earlier reads whole: no answer to this read's GET.
        const auto unanswered = [](const snmp::Oid& first) {
            return [first](Mode mode) {
                return mode == Mode::NoAnswerAtFirstStep ? read_failure::GetFaultsFor(mode, first) : std::nullopt;
            };
        };
        const auto walkFails = [](const snmp::Oid& entry) {
            return [entry](Mode mode) { return std::optional(read_failure::FaultsFor(mode, entry)); };
        };
        const auto retypeParams = [this] {
            for (const auto& row : schedule->Params)
                for (QLineEdit* edit : row)
                    Type(*edit, edit->text());
        };
        const std::string pair = "P.13.2.1.3.1.0.17.34.51.68.85=4";
        return {
            // The choice keeps its placeholders; the operator's own choice of one names no port
            // (PortAclTest.APlaceholderLeftByAFailedCacheReadIsNeverSent).
            {"port ACL Add, its port list unread", showAcl,
             [this] {
                 PortPvcCache.Dirty = 1;
                 platform::ui::RunHandler([this] { acl->FormShow(); });
             },
             walkFails(Private(".1.4.1.12")), ReadFailed, {}, [this] { acl->AddBtnClick(); }, {}, {pair}},
            {"802.1p traffic classes, the port's classes unread",
             [this] { platform::ui::RunHandler([this] { classes->FormShow(); }); },
             [this] { platform::ui::RunHandler([this] { classes->RefreshButtonClick(); }); },
             walkFails(devicesim::ParseOid(Classes)), ReadFailed,
             [this] {
                 for (QComboBox* box : classes->PriorityComboBoxes)
                     Choose(*box, std::max(box->currentIndex(), 0));
             },
             // The class a walk read before it stopped, chosen again, goes with the rest.
             [this] { classes->ApplyButtonClick(); },
             [](Mode mode) { return ClassSets([mode](int q) { return q == 0 && read_failure::ListedARow(mode) ? 7 : 0; }); },
             ClassSets([](int q) { return 7 - q; })},
            {"schedule profile Apply, the profile's classes unread", showSchedule, refreshSchedule,
             unanswered(Private(".17.2.1.3." + Gold + ".1")), ScheduleClassReadFailed, retypeParams,
             [this] { schedule->ApplyButtonClick(); }, Always(GoldClasses([](int, int) { return "0"; })),
             GoldClasses([](int k, int j) { return j == 1 ? std::to_string(10 * k) : "0"; })},
            {"schedule profile Apply, the profile's codes unread", showSchedule, refreshSchedule,
             unanswered(Private(".17.1.1.2." + Gold)), ScheduleReadFailed, retypeParams,
             [this] { schedule->ApplyButtonClick(); }, Always(GoldClasses([](int, int) { return "0"; })),
             GoldClasses([](int k, int j) { return j == 1 ? std::to_string(10 * k) : "0"; })},
            // After "Connection lost!" an unanswered walk is no table without profiles.
            {"schedule profile Apply, the names unread", showSchedule, refreshSchedule,
             walkFails(Private(".17.1.1")), ScheduleReadFailed, {}, [this] { schedule->ApplyButtonClick(); }, {},
             GoldClasses([](int k, int j) { return j == 1 ? std::to_string(10 * k) : "0"; })},
            {"schedule profile Delete, the names unread", showSchedule, refreshSchedule,
             walkFails(Private(".17.1.1")), ScheduleReadFailed, {}, [this] { schedule->DeleteButtonClick(); }, {},
             {"P.17.1.1.4." + Gold + "=6"}},
        };
    }

    NoPortOpener noPortOpener;
    GlobalDialog<TPortACLConfigurationDialog> acl{PortACLConfigurationDialog};
    GlobalDialog<TDownstream1pToTrafficClassDialog> classes{Downstream1pToTrafficClassDialog};
    GlobalDialog<TScheduleProfileDialog> schedule{ScheduleProfileDialog};
};

TEST_F(QosWriteAfterFailedReadTest, NoWriteSendsWhatAFailedReadLeftButTheOperatorsOwnGoesOut)
{
    for (const Case& c : Cases()) {
        for (const auto& [modeName, mode] : read_failure::Modes) {
            const auto faults = c.faults(mode);
            if (!faults)
                continue;
            SCOPED_TRACE(std::string(c.name) + ", " + modeName);
            Fresh();
            c.show();
            ASSERT_FALSE(HasFatalFailure());
            agent->SetFaults(*faults);
            ExpectSilentAgent();
            c.read();
            // The device answers again.
            agent->SetFaults({});
            platform::SetTimeScale(TimeScale);
            Forget();
            platform::ui::RunHandler(c.write);
            EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
            EXPECT_EQ(user.MessageTexts(), QStringList{c.failure});
            if (!c.choose)
                continue;
            c.choose();
            Forget();
            platform::ui::RunHandler(c.write);
            EXPECT_EQ(SetTexts(), c.chosen(mode));
        }
        SCOPED_TRACE(std::string(c.name) + ", a whole read");
        Fresh();
        c.show();
        c.read();
        Forget();
        platform::ui::RunHandler(c.write);
        EXPECT_EQ(SetTexts(), c.whole);
    }
}

// After a refresh whose read of the profile's classes got no answer, Apply stands on each of the
// 24 class parameters: with any one not typed since, nothing is sent and the read's failure is
// said; once the operator typed them all, they go.
TEST_F(QosWriteAfterFailedReadTest, EachScheduleParameterStandsOnTheRead)
{
    const auto faults = read_failure::GetFaultsFor(Mode::NoAnswerAtFirstStep, Private(".17.2.1.3." + Gold + ".1"));
    ASSERT_TRUE(faults.has_value());
    std::vector<QLineEdit*> params;
    for (const auto& row : schedule->Params)
        params.insert(params.end(), row.begin(), row.end());
    ASSERT_EQ(params.size(), 24u);
    for (size_t left = 0; left <= params.size(); ++left) {
        SCOPED_TRACE(left < params.size() ? params[left]->objectName().toStdString() : "none left alone");
        Fresh();
        platform::ui::RunHandler([this] { schedule->RefreshButtonClick(); });
        const int gold = schedule->ProfileNameComboBox->findText("gold");
        ASSERT_GE(gold, 0);
        Choose(*schedule->ProfileNameComboBox, gold);
        agent->SetFaults(*faults);
        ExpectSilentAgent();
        platform::ui::RunHandler([this] { schedule->RefreshButtonClick(); });
        agent->SetFaults({});
        platform::SetTimeScale(TimeScale);
        for (size_t k = 0; k < params.size(); ++k)
            if (k != left)
                Type(*params[k], params[k]->text());
        Forget();
        platform::ui::RunHandler([this] { schedule->ApplyButtonClick(); });
        if (left < params.size()) {
            EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
            EXPECT_EQ(user.MessageTexts(), QStringList{ScheduleClassReadFailed});
        } else {
            EXPECT_EQ(SetTexts(), GoldClasses([](int, int) { return "0"; }));
        }
    }
}

// The profile chosen again after a whole read, its read failing: the parameters that read emptied
// are not the profile's, and Apply sends none of them.
TEST_F(QosWriteAfterFailedReadTest, AProfileChosenAgainWhoseReadFailsLendsApplyNothing)
{
    const struct {
        const char* name;
        devicesim::Faults faults;
    } reads[] = {
        {"its classes unanswered", *read_failure::GetFaultsFor(Mode::NoAnswerAtFirstStep, Private(".17.2.1.3." + Gold + ".1"))},
        {"its ports' bindings broken", read_failure::FaultsFor(Mode::NoAnswerAtFirstStep, Private(".1.2.1"))},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.name);
        Fresh();
        platform::ui::RunHandler([this] { schedule->RefreshButtonClick(); });
        const int gold = schedule->ProfileNameComboBox->findText("gold");
        ASSERT_GE(gold, 0);
        Choose(*schedule->ProfileNameComboBox, gold);
        agent->SetFaults(read.faults);
        ExpectSilentAgent();
        Choose(*schedule->ProfileNameComboBox, gold);
        agent->SetFaults({});
        platform::SetTimeScale(TimeScale);
        Forget();
        platform::ui::RunHandler([this] { schedule->ApplyButtonClick(); });
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{ScheduleClassReadFailed});
    }
}

}  // namespace qos_write_after_failed_read

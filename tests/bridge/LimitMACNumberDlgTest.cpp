// The MAC limit dialog against the simulated device: the item it shows for each way it is
// opened, the three SETs of Apply (the bridge port out of service, the limit, back in service)
// with each step refused, and the ranges.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/bridge/LimitMACNumberDlg.h"
#include "dialogs/common/PortChoice.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/bridge/SpanningTreeTest.h"
#include "tests/snmp_ui/NoPortOpener.h"
#include "tests/snmp_ui/GetsOf.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/AtmBridgeModule.h"

namespace {

using devicesim::PrivateOid;

// Both OIDs have the bridge port as their last arc. In these tests 385 and 386 are the bridge
// ports of Ethernet port-1 and port-2, and Port1(8/35) is bridge port 2.
snmp::Oid Limit(uint32_t bridgePort) { return PrivateOid(".3.7.1.1." + std::to_string(bridgePort)); }
snmp::Oid Status(uint32_t bridgePort) { return PrivateOid(".3.7.1.4." + std::to_string(bridgePort)); }

class LimitMacNumberTest : public SpanningTreeTest {
protected:
    void Show()
    {
        dialog->FormShow();
        // Forget drops the showing's requests and messages, so a test compares only what follows.
        Forget();
    }
    // The three SETs of a limit written to `bridgePort`.
    static SetTexts Sequence(uint32_t bridgePort, const std::string& limit)
    {
        // Example: Sequence(385, "2048") gives Status(385)=2, then Limit(385)=g2048, then
        // Status(385)=1, in that order.
        return {{T(Status(bridgePort)) + "=2"}, {T(Limit(bridgePort)) + "=g" + limit}, {T(Status(bridgePort)) + "=1"}};
    }

    NoPortOpener noPortOpener;
    GlobalDialog<TLimitMACNumberDialog> dialog{LimitMACNumberDialog};
};

TEST_F(LimitMacNumberTest, EachWayOfOpeningShowsItsItem)
{
    struct Case {
        const char* model;
        bool fromPopup;
        int selectedPort;
        QString shown;
    };
    // Not opened from the popup, the dialog shows the first item. From the popup, the selected
    // port picks one of three: the uplink past the DSL ports (25 on the 24-port model, 49 on the
    // other), the port's highest-VPI/VCI PVC, or Ethernet port-1 when the port has no PVC.
    const Case cases[] = {
        {"KWO_L_DC", false, 0, "Ethernet port-1"},
        {"KWO_M_DC", true, 25, "Ethernet port-2"},
        {"KWO_L_DC", true, 49, "Ethernet port-2"},
        {"KWO_L_DC", true, 0, "Port1(8/35)"},  // the port's PVC with the highest VPI/VCI
        {"KWO_L_DC", true, 3, "Port4(0/35)"},
        {"KWO_L_DC", true, 10, "Ethernet port-1"},  // a port without PVCs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString() + " " + c.model);
        UseDevice(c.model);
        // A new cache for each case, so the list comes from the model just chosen and not from the
        // previous case's model.
        PortPvcCache = TPortPvcCache{};
        InstallPortOpener([&c] { return PortOpener{c.fromPopup, c.selectedPort}; });
        Show();
        EXPECT_EQ(dialog->LimitMACNumberComboBox->currentText(), c.shown);
        EXPECT_EQ(dialog->LimitMACNumber->text(), c.shown.startsWith("Ethernet") ? "256" : "16");
    }
    // Two uplinks, then the device's six PVCs in port order.
    EXPECT_EQ(dialog->LimitMACNumberComboBox->count(), 8);
    EXPECT_EQ(dialog->LimitMACNumberComboBox->itemText(2), "Port1(0/35)");
}

TEST_F(LimitMacNumberTest, ApplyHoldsTheBridgePortOutOfServiceAroundTheLimit)
{
    Show();
    dialog->LimitMACNumber->setText("2048");
    dialog->ApplyBtnClick();
    EXPECT_EQ(SentSets(), Sequence(385, "2048"));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Apply ok."});
    EXPECT_EQ(Number(Limit(385)), 2048);
    EXPECT_EQ(Number(Status(385)), 1);

    // The same limit again: the three SETs again; a typed "0100" goes as 100.
    for (const char* typed : {"2048", "0100"}) {
        agent->ClearLog();
        dialog->LimitMACNumber->setText(typed);
        dialog->ApplyBtnClick();
        EXPECT_EQ(SentSets(), Sequence(385, typed == std::string("0100") ? "100" : "2048"));
    }
    EXPECT_EQ(dialog->LimitMACNumber->text(), "100");

    // A PVC's limit goes to its bridge port.
    dialog->LimitMACNumberComboBox->setCurrentIndex(3);  // Port1(8/35), the device's second PVC
    dialog->LimitMACNumber->setText("256");
    agent->ClearLog();
    dialog->ApplyBtnClick();
    EXPECT_EQ(SentSets(), Sequence(2, "256"));
}

TEST_F(LimitMacNumberTest, EachRefusedStepSaysWhatHappened)
{
    struct Case {
        const char* step;
        std::function<void(devicesim::MibStore&)> prepare;
        SetTexts sets;
        QStringList messages;
        int32_t limitAfter;
        int32_t statusAfter;
    };
    // Refuses only SETs of that OID that carry that value, so the other steps on the same OID
    // still succeed.
    const auto refuse = [this](snmp::Oid oid, int32_t value) {
        return [this, oid, value](devicesim::MibStore&) { RefuseSetsOf(oid, value); };
    };
    // With the limit row gone, nothing is sent, and Number reads -1. A refused out-of-service step
    // stops silently. Uplink 1's 2048 pushes the total over the limit: the old 256 stays and the
    // port goes back in service. A refused return leaves 2048 and status 2.
    const Case cases[] = {
        {"no row", [](devicesim::MibStore& mib) { mib.Remove(Limit(386)); }, {}, {"Ethernet port-2 isn't existed!"}, -1, 1},
        {"out of service refused", refuse(Status(386), 2),
         {{T(Status(386)) + "=2"}}, {}, 256, 1},
        {"over the total", [](devicesim::MibStore& mib) {
             mib.Set(Limit(385), snmp::AsnValue::MakeUnsigned(snmp::asn::Gauge32, 2048));
         },
         Sequence(386, "2048"), {"Total used mac limit will exceed upper limit."}, 256, 1},
        {"back in service refused", refuse(Status(386), 1), Sequence(386, "2048"),
         {"Ethernet port-2 could not be set in service again!"}, 2048, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Each case starts from a new device and cache, so one case's refusals and removals do not
        // reach the next. prepare runs after Show.
        UseDevice("KWO_L_DC");
        PortPvcCache = TPortPvcCache{};
        Show();
        c.prepare(agent->Mib());
        dialog->LimitMACNumberComboBox->setCurrentIndex(1);
        dialog->LimitMACNumber->setText("2048");
        agent->ClearLog();
        user.Clear();
        dialog->ApplyBtnClick();
        EXPECT_EQ(SentSets(), c.sets);
        EXPECT_EQ(user.MessageTexts(), c.messages);
        EXPECT_EQ(Number(Limit(386)), c.limitAfter);
        EXPECT_EQ(Number(Status(386)), c.statusAfter);
    }
}

TEST_F(LimitMacNumberTest, ABridgePortOutOfServiceIsInServiceAfterApply)
{
    // The port starts out of service. Apply never reads the status, sends all three SETs and
    // leaves the port in service.
    SetInteger(Status(386), 2);
    Show();
    dialog->LimitMACNumberComboBox->setCurrentIndex(1);
    dialog->LimitMACNumber->setText("300");
    agent->ClearLog();
    dialog->ApplyBtnClick();
    EXPECT_EQ(SentSets(), Sequence(386, "300"));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Apply ok."});
    EXPECT_EQ(Number(Status(386)), 1);
    EXPECT_EQ(GetsOf(*agent, Status(386)), 0u);
}

TEST_F(LimitMacNumberTest, LimitsOutsideTheirRangeSendNothing)
{
    struct Case {
        int item;
        const char* typed;
        QString message;  // empty: accepted
    };
    // Items 0 and 1 are uplinks, which take 1 to 2048. Item 2 is a PVC, which takes 1 to 256, and
    // 256 is accepted there.
    const Case cases[] = {
        {0, "2049", "Ethernet port's limit MAC number should be between 1~2048."},
        {1, "0", "Ethernet port's limit MAC number should be between 1~2048."},
        {2, "257", "Port's limit MAC number should be between 1~256."},
        {2, "256", ""},
        {0, "1a", "'1a' is not a valid integer value"},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialog->LimitMACNumberComboBox->setCurrentIndex(c.item);
        dialog->LimitMACNumber->setText(c.typed);
        agent->ClearLog();
        user.Clear();
        dialog->ApplyBtn->click();
        if (c.message.isEmpty()) {
            EXPECT_EQ(Sets().size(), 3u);
        } else {
            EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
            EXPECT_TRUE(Sets().empty());
        }
    }
}

TEST_F(LimitMacNumberTest, AFailedReadEmptiesTheFieldAndNamesOnlyAPvc)
{
    Show();
    dialog->LimitMACNumber->setText("99");
    // A failed uplink read empties the field silently. A PVC's failed read is reported by its
    // caption. The typed 99 survives neither.
    agent->Mib().Remove(Limit(386));
    dialog->LimitMACNumberComboBox->setCurrentIndex(1);
    dialog->LimitMACNumberComboBoxChange();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(dialog->LimitMACNumber->text(), "");

    agent->Mib().Remove(Limit(1));
    dialog->LimitMACNumberComboBox->setCurrentIndex(2);
    dialog->LimitMACNumberComboBoxChange();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get Port1(0/35)'s limit MAC number failed!"});
    EXPECT_EQ(dialog->LimitMACNumber->text(), "");
}

// Apply after such a showing has no port to address and says the read failed.
TEST_F(LimitMacNumberTest, ACacheThatCannotBeReadLeavesTheListAndApplySaysTheReadFailed)
{
    SilenceDevice();
    dialog->FormShow();
    // With the device silent, the showing reports two lost connections and then the read failure,
    // and leaves the list empty.
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", "Connection lost!", "Get snmp information failed."}));
    EXPECT_EQ(dialog->LimitMACNumberComboBox->count(), 0);
    user.Clear();
    agent->ClearLog();
    platform::ui::RunHandler([this] { dialog->ApplyBtnClick(); });
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});
}

}  // namespace

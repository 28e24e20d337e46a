#pragma once
// A form shown whole, then the operator picks another item of its list (a port, a profile, a
// rule) while the device fails the pick's read: genErr at the pick's first request, or no answer
// from its first or its second request on. The device then answers again and the operator
// presses the write untouched in the next handler. It must send nothing of the item read before
// and say the read's failure, never "nothing changed" from a comparison with another item's
// values. After a whole pick the write does exactly what it always did. A write that sends
// nothing the pick reads does after a failed pick what it does after a whole one.

#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/snmp/Asn.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/InterfacesModule.h"

// Each SET's items as "OID=value" texts, oldest first (DeviceDialogTest::SetItemTexts).
using SetTexts = std::vector<std::vector<std::string>>;

struct FailedPickCase {
    const char* name;
    const char* model;
    std::function<QDialog&()> dialog;
    // The device's values before the showing (the two items differ); a form that keeps its
    // pick from the showing before is set back here, so that each showing shows the same item.
    std::function<void()> fill;
    std::function<void()> pick;   // the operator's pick of another item, as the window makes it
    std::function<void()> write;  // the write, pressed untouched
    QString failure;              // what the write says after a failed pick
    // Each SET the write sends after a whole pick (asked once the device is in use, so that it
    // may name the model's interface numbers), and what it says.
    std::function<SetTexts()> wholeSets;
    QStringList wholeSays;
    // What the operator opens after the showing, before the pick (another page of the form, whose
    // showing reads the list): part of the form shown whole. None by default.
    std::function<void()> open = {};
    // For a write of many long SETs, a check of them in the test's own terms instead of wholeSets.
    std::function<void()> wholeCheck = {};
    // What the write says after a pick refused with genErr, where that differs from `failure`:
    // a pick of several reads whose later read, not stopped by a refusal as by silence, failed
    // with its own text (empty: `failure`).
    QString failureAtGenErr = {};
    // The form keeps the pick's failed read silent (no message box): nothing to see at the pick.
    bool silentPick = false;
    // The write sends nothing the pick reads (the device's own settings, the operator's choices):
    // after a failed pick it does what it does after a whole one, and `failure` is not used.
    bool apartFromThePick = false;
};

namespace failed_pick {

struct Failure {
    const char* name;
    int requestsAnswered;  // before the device fails
    bool genErr;           // refuses with genErr, else gives no answer
};

inline constexpr Failure Failures[] = {
    {"genErr at the first request", 0, true},
    {"no answer from the first request", 0, false},
    {"no answer from the second request", 1, false},
};

inline devicesim::Faults FaultsOf(const Failure& failure)
{
    devicesim::Faults faults;
    if (failure.genErr)
        faults.errorStatus = snmp::error::GenErr;
    else
        faults.answeredBeforeSilence = failure.requestsAnswered;
    return faults;
}

// A case whose form says nothing when the pick's read fails.
inline FailedPickCase SilentPick(FailedPickCase c)
{
    c.silentPick = true;
    return c;
}
// A case whose write sends nothing the pick reads.
inline FailedPickCase ApartFromThePick(FailedPickCase c)
{
    c.apartFromThePick = true;
    return c;
}

}  // namespace failed_pick

template <typename Fixture>
class FailedPickTest : public Fixture {
protected:
    void Check(const FailedPickCase& c)
    {
        // A whole pick first: what the write does today, and how many requests the pick makes.
        size_t pickRequests = 0;
        {
            SCOPED_TRACE(std::string(c.name) + ", " + c.model + ", a whole pick");
            Show(c);
            c.pick();
            pickRequests = this->agent->Log().size();
            EXPECT_TRUE(this->user.MessageTexts().isEmpty()) << this->user.MessageTexts().join(" | ").toStdString();
            this->Forget();
            platform::ui::RunHandler(c.write);
            CheckWhole(c);
            c.dialog().reject();
        }
        for (const failed_pick::Failure& failure : failed_pick::Failures) {
            if (static_cast<size_t>(failure.requestsAnswered) >= pickRequests)
                continue;  // the pick makes no such request
            SCOPED_TRACE(std::string(c.name) + ", " + c.model + ", " + failure.name);
            Show(c);
            this->agent->SetFaults(failed_pick::FaultsOf(failure));
            this->ExpectSilentAgent();
            c.pick();
            if (!c.silentPick) {
                ASSERT_FALSE(this->user.MessageTexts().isEmpty()) << "the pick's read did not fail";
            }
            this->agent->SetFaults({});
            this->Forget();
            platform::ui::RunHandler(c.write);
            if (c.apartFromThePick) {
                CheckWhole(c);
            } else {
                EXPECT_TRUE(this->Sets().empty()) << this->Sets().size() << " SETs";
                const bool ownGenErrText = failure.genErr && !c.failureAtGenErr.isEmpty();
                EXPECT_EQ(this->user.MessageTexts(), QStringList{ownGenErrText ? c.failureAtGenErr : c.failure});
            }
            c.dialog().reject();
        }
    }

    // The DSL line of `port` (0-based) up, so that a write that takes it down brings it back.
    void LineUp(int port)
    {
        devicesim::SetInterfaceStatus(this->agent->Mib(), static_cast<uint32_t>(std::stoi(PortIfIndexText(port))), 1, 1);
    }
    // The two SETs of a write that takes the line of `port` down and brings it back up.
    static SetTexts LineDownAndUp(int port)
    {
        const std::string admin = OidToText(devicesim::ParseOid(IfAdminStatusOid + PortIfIndexText(port)));
        return {{admin + "=2"}, {admin + "=1"}};
    }

private:
    // What the write sent and said is what it does after a whole pick.
    void CheckWhole(const FailedPickCase& c)
    {
        if (c.wholeCheck)
            c.wholeCheck();
        else
            EXPECT_EQ(this->SetItemTexts(), c.wholeSets());
        EXPECT_EQ(this->user.MessageTexts(), c.wholeSays);
    }

    // A device of the case's model with its values, the form shown whole on it; log and
    // messages cleared.
    void Show(const FailedPickCase& c)
    {
        this->UseDevice(c.model);
        this->user.Clear();
        c.fill();
        c.dialog().show();
        ASSERT_TRUE(c.dialog().isVisible());
        if (c.open)
            c.open();
        ASSERT_TRUE(this->user.MessageTexts().isEmpty()) << this->user.MessageTexts().join(" | ").toStdString();
        this->Forget();
    }
};

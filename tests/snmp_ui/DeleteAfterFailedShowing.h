#pragma once
// A Delete of a row that a dialog's showing listed stands on this showing's read of the list.
// The showing reads the list while the device fails it (each of the four failed reads), with no
// whole showing of the device before or after one whose row the operator picked; the device
// then answers again, the operator picks a listed row (if any), and Delete sends nothing and says
// the read's failure. After a whole showing, the picked row is deleted.

#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/ui/HandlerGuard.h"
#include "tests/snmp_ui/ReadFailureModes.h"
#include "tools/devicesim/FaultInjection.h"

namespace failed_showing {

struct DeleteCase {
    const char* name;
    snmp::Oid entry;               // the table whose walk fails in the showing
    std::function<void()> fill;    // the device as the case wants it
    std::function<void()> show;    // the showing, handler by handler as the program runs them
    std::function<void()> pick;    // the operator picks a listed row; nothing when none is listed
    std::function<void()> remove;  // Delete
    QString failure;               // what Delete says after a showing that failed
    std::vector<std::string> deleted;  // the SETs of Delete after a whole showing
};

template <typename Fixture>
class DeleteAfterShowingTest : public Fixture {
protected:
    // `fresh` gives the device and the caches as a new test finds them.
    void DeletesOnlyAfterAWholeShowing(const DeleteCase& c, const std::function<void()>& fresh)
    {
        for (const bool earlierWhole : {false, true}) {
            for (const auto& [modeName, mode] : read_failure::Modes) {
                SCOPED_TRACE(std::string(c.name) + (earlierWhole ? ", after a whole showing, " : ", no whole showing before, ") +
                             modeName);
                fresh();
                c.fill();
                if (earlierWhole) {
                    c.show();
                    c.pick();
                }
                this->agent->SetFaults(read_failure::FaultsFor(mode, c.entry));
                this->ExpectSilentAgent();
                c.show();
                this->agent->SetFaults({});
                c.pick();
                this->Forget();
                platform::ui::RunHandler(c.remove);
                EXPECT_TRUE(this->Sets().empty()) << this->Sets().size() << " SETs";
                EXPECT_EQ(this->user.MessageTexts(), QStringList{c.failure});
            }
        }
        SCOPED_TRACE(std::string(c.name) + ", a whole showing");
        fresh();
        c.fill();
        c.show();
        c.pick();
        this->Forget();
        platform::ui::RunHandler(c.remove);
        EXPECT_EQ(this->SetTexts(), c.deleted);
    }
};

}  // namespace failed_showing

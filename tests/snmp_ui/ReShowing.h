#pragma once
// A dialog shown again after an earlier showing read it whole, as the program shows it (show()
// runs its FormShow through the handler wrapper; the exit button's reject() hides it), while the
// device fails each way a GET fails; the device then answers again and the write runs in the
// next handler. It must send nothing and say the read's failure; after a whole re-showing it
// sends what that showing read.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/ui/HandlerGuard.h"
#include "tests/ElementOf.h"
#include "tests/snmp_ui/ReadFailureModes.h"

struct ReShowingCase {
    const char* name;
    const char* model;
    std::function<QDialog&()> dialog;
    snmp::Oid first;                  // the first object the showing GETs
    std::function<void()> fill;       // the device's values before the first showing
    std::function<void()> meanwhile;  // another manager's change between the showings
    std::function<void()> write;
    QString failure;                        // what the write says after the failed re-showing
    std::vector<std::string> afterWhole;    // one item the write sends after a whole re-showing
};

template <typename Fixture>
class ReShowingTest : public Fixture {
protected:
    void Check(const ReShowingCase& c)
    {
        for (const auto& [modeName, mode] : read_failure::Modes) {
            const auto faults = read_failure::GetFaultsFor(mode, c.first);
            if (!faults)
                continue;
            SCOPED_TRACE(std::string(c.name) + ", " + c.model + ", " + modeName);
            ShowWholeThenChange(c);
            this->agent->SetFaults(*faults);
            this->ExpectSilentAgent();
            c.dialog().show();
            this->agent->SetFaults({});
            this->Forget();
            platform::ui::RunHandler(c.write);
            EXPECT_TRUE(this->Sets().empty()) << this->Sets().size() << " SETs";
            EXPECT_EQ(this->user.MessageTexts(), QStringList{c.failure});
            c.dialog().reject();
        }
        SCOPED_TRACE(std::string(c.name) + ", " + c.model + ", a whole re-showing");
        ShowWholeThenChange(c);
        c.dialog().show();
        this->Forget();
        platform::ui::RunHandler(c.write);
        const auto first = FirstOf(this->SetItemTexts());
        for (const std::string& item : c.afterWhole)
            EXPECT_NE(std::find(first.begin(), first.end(), item), first.end()) << item;
        c.dialog().reject();
    }

private:
    void ShowWholeThenChange(const ReShowingCase& c)
    {
        this->UseDevice(c.model);
        c.fill();
        c.dialog().show();
        ASSERT_TRUE(c.dialog().isVisible());
        c.dialog().reject();
        c.meanwhile();
    }
};

#pragma once
// After a showing whose read failed, a write that sends several values that read fills sends
// nothing while any one of them is neither read again nor set by the operator. Each value in
// turn is left alone while the operator sets every other one as shown; once the operator has
// set them all, the write sends those values.

#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/ui/HandlerGuard.h"
#include "tests/snmp_ui/SetAsShown.h"

namespace each_value {

struct Case {
    const char* name;
    QWidget* form;
    std::function<void()> show;   // the showing, as its handler
    std::function<void()> fault;  // the device while the showing reads; it answers again after
    QStringList said;             // what the failed showing says
    QString failure;              // what the write after it says
    std::vector<const char*> sent;  // every value the write sends that the read fills
    std::function<void()> write;    // as its handler
    // What it sends once the operator set every value as the failed showing left it; none: what
    // it sends after a whole showing (the failed showing left the device's values shown).
    std::vector<std::string> chosen = {};
    // What the operator does first, before any of the values (a choice that enables them).
    std::function<void()> first = {};
};

template <class Base>
class EachValueTest : public Base {
protected:
    // `fresh` makes the device each run starts from.
    void CheckEachValue(const Case& c, const std::function<void()>& fresh)
    {
        fresh();
        platform::ui::RunHandler(c.show);
        this->Forget();
        platform::ui::RunHandler(c.write);
        const std::vector<std::string> whole = this->SetTexts();
        ASSERT_FALSE(whole.empty()) << c.name;
        for (size_t left = 0; left <= c.sent.size(); ++left) {
            SCOPED_TRACE(std::string(c.name) + ", left alone: " + (left < c.sent.size() ? c.sent[left] : "none"));
            fresh();
            platform::ui::RunHandler(c.show);
            c.fault();
            this->Forget();
            platform::ui::RunHandler(c.show);
            EXPECT_EQ(this->user.MessageTexts(), c.said);
            this->agent->SetFaults({});
            if (c.first)
                c.first();
            operator_acts::SetAllBut(*c.form, c.sent, left);
            this->Forget();
            platform::ui::RunHandler(c.write);
            if (left < c.sent.size()) {
                EXPECT_TRUE(this->Sets().empty()) << this->Sets().size() << " SETs";
                EXPECT_EQ(this->user.MessageTexts(), QStringList{c.failure});
            } else {
                EXPECT_EQ(this->SetTexts(), c.chosen.empty() ? whole : c.chosen)
                    << this->user.MessageTexts().join(" | ").toStdString();
            }
        }
    }
};

}  // namespace each_value

#pragma once
// The steps every test of a port/PVC cache left in part drives, written once: the refresh broken
// inside one of its walks in a handler, and a write from the cache refused after it until a whole
// read; and the names of the tests over every break. An area's test keeps its table of cases.

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/Time.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/PortPvcCache.h"
#include "tests/snmp_ui/PortPvcCacheBreaks.h"

namespace cache_break {

inline const QString ReadFailed = "Get snmp information failed.";

// A name for a test parameter: the words of `text`, each begun in upper case.
inline std::string Identifier(const std::string& text)
{
    std::string id;
    bool wordStart = true;
    for (const char ch : text) {
        const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (letter)
            id += wordStart && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
        wordStart = !letter;
    }
    return id;
}

inline Case BreakAt(int index) { return AllCases()[static_cast<size_t>(index)]; }

// Every break as a test parameter (its index in AllCases()), and its name.
inline auto EveryBreak() { return ::testing::Range(0, static_cast<int>(AllCases().size())); }
inline std::string BreakName(const ::testing::TestParamInfo<int>& info)
{
    return Identifier(BreakAt(info.param).Name());
}

// Every case of a table whose names are `names`, in its order, against every break, as a pair
// of indices, and its name.
template <size_t N>
auto EveryCaseAndBreak(const char* const (&)[N])
{
    return ::testing::Combine(::testing::Range(0, static_cast<int>(N)), EveryBreak());
}
template <size_t N>
auto CaseAndBreakName(const char* const (&names)[N])
{
    return [&names](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
        return std::string(names[std::get<0>(info.param)]) + "_" + Identifier(BreakAt(std::get<1>(info.param)).Name());
    };
}

// `drive` for every break in turn, each traced by `name` and the break.
inline void ForEveryBreak(const std::string& name, const std::function<void(const Case&)>& drive)
{
    for (const Case& broken : AllCases()) {
        SCOPED_TRACE(name + ", " + broken.Name());
        drive(broken);
    }
}

// A write from the cache: refused after a refresh that stopped, sent after a whole read.
struct Write {
    // The dialog read whole and the operator's choices; run as it stands, since the choices may
    // come between handlers, each run by the case.
    std::function<void()> show;
    // The handler whose refresh of the cache stops.
    std::function<void()> failedRead;
    // The handler that writes from the cache.
    std::function<void()> write;
    // After a whole read: what the write sent and said.
    std::function<void()> written;
    // The whole read before the write goes; the failed read's handler again when empty.
    std::function<void()> again = {};
    // The operator's choices before each write, made outside handlers as the operator makes
    // them (optional).
    std::function<void()> choose = {};
    // A list the failed read keeps as the whole read left it: its rows (optional).
    std::function<int()> rows = {};
    // After the failed read: what else the dialog shows (optional).
    std::function<void()> kept = {};
    // After the refused write: what else it left (optional).
    std::function<void()> refused = {};
    QString failure = ReadFailed;           // what the failed read says
    QStringList refusal = {ReadFailed};     // what the refused write says
};

// A device dialog test `Fixture` with the steps over a cache left in part.
template <typename Fixture>
class BreakTest : public Fixture {
protected:
    // The cache refreshed, as a reader finds it after a change, in the handler `read`, with the
    // device stopping as `broken` says inside one walk: `read` says `failure` for it and the
    // cache is not whole; then the device answers again, and what it received and what was shown
    // is forgotten.
    void BreakRefresh(const Case& broken, const std::function<void()>& read, const QString& failure = ReadFailed)
    {
        this->agent->SetFaults(FaultsFor(*broken.walk, broken.way.way));
        this->ExpectSilentAgent();
        PortPvcCache.Dirty = 1;
        this->user.Clear();
        platform::ui::RunHandler(read);
        EXPECT_TRUE(RefreshFailureShown(this->user.MessageTexts(), broken.way.way, failure))
            << this->user.MessageTexts().join(" | ").toStdString();
        EXPECT_FALSE(PortPvcCacheWhole(PortPvcCache));
        this->agent->SetFaults({});
        platform::SetTimeScale(Fixture::TimeScale);
        this->Forget();
    }

    // `c` shown whole, its refresh broken as `broken` says: its write sends nothing and says
    // the refusal; after a whole read it goes out.
    void RefusedUntilWhole(const Write& c, const Case& broken)
    {
        c.show();
        ASSERT_FALSE(this->HasFatalFailure());
        ASSERT_TRUE(PortPvcCacheWhole(PortPvcCache));
        const int rows = c.rows ? c.rows() : 0;
        if (c.rows) {
            ASSERT_GT(rows, 0);
        }

        BreakRefresh(broken, c.failedRead, c.failure);
        if (c.rows) {
            EXPECT_EQ(c.rows(), rows);
        }
        if (c.kept)
            c.kept();

        if (c.choose)
            c.choose();
        platform::ui::RunHandler(c.write);
        EXPECT_TRUE(this->Sets().empty()) << this->Sets().size() << " SETs";
        EXPECT_EQ(this->user.MessageTexts(), c.refusal);
        if (c.refused)
            c.refused();

        if (c.again)
            c.again();
        else
            platform::ui::RunHandler(c.failedRead);
        ASSERT_FALSE(this->HasFatalFailure());
        this->Forget();
        if (c.choose)
            c.choose();
        platform::ui::RunHandler(c.write);
        c.written();
    }
};

}  // namespace cache_break

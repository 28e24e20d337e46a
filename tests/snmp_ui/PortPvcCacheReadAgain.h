#pragma once
// A handler that reads the port/PVC cache after a refresh left it in part reads it again: when
// that read stops too, it sends nothing and says the read's failure; when it is whole, the
// handler goes on as before. Driven once here over every break; an area's test keeps its table
// of readers.

#include <functional>

#include <QString>

#include <gtest/gtest.h>

#include "platform/Time.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/PortPvcCache.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScalarScreen.h"
#include "tests/snmp_ui/PortPvcCacheBreakTest.h"

namespace cache_break {

// Another dialog's showing, which reads the cache as every reader does.
inline void AnotherReadersShowing()
{
    screen::BeginDeviceHandler();
    (void)PreparePortPvcCacheForReading(PortPvcCache);
}

// A handler that reads the cache (a write, or a read that shows a PVC's values).
struct Reader {
    // The dialog read whole and the operator's choices.
    std::function<void()> show;
    // The handler whose refresh of the cache stops: another dialog's showing unless given.
    std::function<void()> breaker = AnotherReadersShowing;
    QString breakerFailure = ReadFailed;
    // The handler that reads the cache.
    std::function<void()> read;
    // After its own read of the cache stopped: what else it left (optional).
    std::function<void()> failed = {};
    // After its read of the cache was whole: what it sent and showed.
    std::function<void()> done;
    QString failure = ReadFailed;  // what its own failed read says
};

template <typename Fixture>
class ReadAgainTest : public BreakTest<Fixture> {
protected:
    // `c` shown whole, a refresh broken as `broken` says: the reader's own refresh, stopped the
    // same way, sends nothing; once the device answers again the reader reads whole and goes on.
    void ReadsAgain(const Reader& c, const Case& broken)
    {
        c.show();
        ASSERT_FALSE(this->HasFatalFailure());
        ASSERT_TRUE(PortPvcCacheWhole(PortPvcCache));
        this->BreakRefresh(broken, c.breaker, c.breakerFailure);

        this->agent->SetFaults(FaultsFor(*broken.walk, broken.way.way));
        this->ExpectSilentAgent();
        platform::ui::RunHandler(c.read);
        EXPECT_TRUE(this->Sets().empty()) << this->Sets().size() << " SETs";
        EXPECT_TRUE(RefreshFailureShown(this->user.MessageTexts(), broken.way.way, c.failure))
            << this->user.MessageTexts().join(" | ").toStdString();
        EXPECT_FALSE(PortPvcCacheWhole(PortPvcCache));
        if (c.failed)
            c.failed();

        this->agent->SetFaults({});
        platform::SetTimeScale(Fixture::TimeScale);
        this->Forget();
        platform::ui::RunHandler(c.read);
        EXPECT_TRUE(PortPvcCacheWhole(PortPvcCache));
        c.done();
    }
};

}  // namespace cache_break

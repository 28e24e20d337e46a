#include "dialogs/common/PortPvcCacheAgain.h"

#include "snmp/PortPvcCache.h"
#include "snmp/ui/PortPvcCacheRefresh.h"

bool ReadPortPvcCacheAgainIfLeftInPart(const QString& failureText)
{
    // A cache left in part stays marked for a refill (PortPvcCacheIsValid): the preparation of
    // every reader refreshes it.
    return PortPvcCacheWhole(PortPvcCache) || PreparePortPvcCacheForReading(PortPvcCache, failureText);
}

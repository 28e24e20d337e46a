#pragma once
// The port/PVC cache refresh as the program runs it: behind the waiting dialog, after the
// connection check with its message, and the protocol every reader of the cache follows.

#include <QString>

#include "snmp/PortPvcCache.h"
#include "snmp/Snmpunit.h"

// Refills the cache (snmp/PortPvcRefresh.h) showing its progress in the waiting dialog and
// repainting it and the main window between rows, at most once a frame; "Connection lost!" when the agent is silent. The
// waiting dialog is closed however the refresh ends, an error raised inside it included.
SnmpResult RefreshPortPvcCache(TPortPvcCache& cache);

// RefreshPortPvcCache, and when it fails `failureText` shown as this handler's word on the
// failed read (so that a read of the cache left in part ends the handler without a second
// word). True when the refresh reached its end.
bool RefreshPortPvcCacheOrSay(TPortPvcCache& cache,
                              const QString& failureText = QStringLiteral("Get snmp information failed."));

// What every reader does before it reads the cache: while it is dirty or left in part, refresh it; when that
// fails show `failureText` and answer false (the reader stops), else check its validity.
// True when the reader may read.
bool PreparePortPvcCacheForReading(TPortPvcCache& cache,
                                   const QString& failureText = QStringLiteral("Get snmp information failed."));

// For a reader whose showing read the cache and which otherwise reads it as it stands: a cache
// that a failed refresh left in part is read again (PreparePortPvcCacheForReading), so that the
// reader recovers once the device answers; a whole cache is read as it stands. True when the
// reader may read.
bool ReadPortPvcCacheAgainIfLeftInPart(TPortPvcCache& cache,
                                       const QString& failureText = QStringLiteral("Get snmp information failed."));

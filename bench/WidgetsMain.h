#pragma once
// The main of a benchmark that makes widgets: the offscreen platform unless another is asked
// for, and the application alive for the whole run, so that it goes before the statics that
// Qt's teardown uses (a static application crashes at exit).

#include <QApplication>

#include "bench/RawRoundTrip.h"

namespace bench {

inline int RunWidgetsAgainstRawRoundTrip(int argc, char** argv, size_t datagramSize)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RunAgainstRawRoundTrip(argc, argv, datagramSize);
}

}  // namespace bench

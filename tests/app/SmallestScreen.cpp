// The whole program's tests see its windows on the smallest screen it is used on, 1,024 x 768,
// not on the offscreen platform's own 800 x 800: where a window opens and what it fits are
// judged there. Set before the test program's application starts; another platform asked
// for by name (a developer watching on a real screen) is left as it is.

#include <QByteArray>
#include <QtGlobal>

namespace {

[[maybe_unused]] const bool smallestScreen = [] {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KWO_SOURCE_DIR "/tests/app/SmallestScreen.json");
    return true;
}();

}  // namespace

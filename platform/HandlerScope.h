#pragma once
// Which handler the thread is running: every handler entry point (RunHandler) gives its run a
// number of its own and hands the number of the handler around it back when it ends, so that
// what one handler learnt of the device can be told from what an earlier one did. A thread
// that runs no handler counts as one handler, numbered anew by StartHandlerOutside. A run
// inside another (a handler while a question of the outer one is open) leaves the outer one
// running: HandlerRunning tells the handlers still under way from those that have ended.
//
// HandlerStop ends a handler on purpose, with a message for the operator or without one (the
// message has been shown already); RunHandler takes it, no error box. It is no std::exception,
// so that a handler's own catch of the class library's errors lets it pass.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HandlerStop {
    std::string message;  // UTF-8; empty: nothing more to say
};

namespace handler_detail {
inline thread_local uint64_t current = 0;
// The numbers of the handlers the current run is nested in, the outermost first (the thread's
// handler outside every run at the front).
inline thread_local std::vector<uint64_t> around;
inline uint64_t NextNumber()
{
    static thread_local uint64_t last = 0;
    return ++last;
}
// The handler that the operator's last act on a control ran (a pick in a list), and the control.
struct ActRun {
    const void* control = nullptr;
    uint64_t handler = 0;
};
inline thread_local ActRun lastAct;
}  // namespace handler_detail

inline uint64_t CurrentHandler() { return handler_detail::current; }

// Called by the handler that an act on `control` runs, as it begins. The act comes before the
// handler, though the control's other watchers hear of it after the handler has ended: what the
// handler left of the control is not the operator's.
inline void NoteActRun(const void* control) { handler_detail::lastAct = {control, handler_detail::current}; }

// Whether `handler` is the one the last act on `control` ran.
inline bool RanForAct(const void* control, uint64_t handler)
{
    return handler_detail::lastAct.control == control && handler_detail::lastAct.handler == handler;
}

// Inside a RunHandler (a handler of the running program) rather than called directly.
inline bool InsideHandlerRun() { return !handler_detail::around.empty(); }

// Whether the handler numbered `number` is still under way on this thread: the current one or
// one that the current run is nested in.
inline bool HandlerRunning(uint64_t number)
{
    const auto& around = handler_detail::around;
    return number == handler_detail::current || std::find(around.begin(), around.end(), number) != around.end();
}

// A handler called outside RunHandler (a test calling it, a start-up step) begins: it gets a
// number of its own. Inside a run nothing changes: the run has its number.
inline void StartHandlerOutside()
{
    if (!InsideHandlerRun())
        handler_detail::current = handler_detail::NextNumber();
}

// One handler run, numbered while it lasts.
class HandlerRun {
public:
    HandlerRun()
    {
        handler_detail::around.push_back(handler_detail::current);
        handler_detail::current = handler_detail::NextNumber();
    }
    ~HandlerRun()
    {
        handler_detail::current = handler_detail::around.back();
        handler_detail::around.pop_back();
    }
    HandlerRun(const HandlerRun&) = delete;
    HandlerRun& operator=(const HandlerRun&) = delete;
};

}  // namespace platform

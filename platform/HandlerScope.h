#pragma once
// Which handler the thread is running: every handler entry point (RunHandler) gives its run a
// number of its own and hands the number of the handler around it back when it ends, so that
// what one handler learnt of the device can be told from what an earlier one did. A thread
// that runs no handler counts as one handler, numbered anew by StartHandlerOutside.
//
// HandlerStop ends a handler on purpose, with a message for the operator or without one (the
// message has been shown already); RunHandler takes it, no error box. It is no std::exception,
// so that a handler's own catch of the class library's errors lets it pass.

#include <cstdint>
#include <string>
#include <utility>

namespace platform {

struct HandlerStop {
    std::string message;  // UTF-8; empty: nothing more to say
};

namespace handler_detail {
inline thread_local uint64_t current = 0;
inline thread_local int depth = 0;
inline uint64_t NextNumber()
{
    static thread_local uint64_t last = 0;
    return ++last;
}
}  // namespace handler_detail

inline uint64_t CurrentHandler() { return handler_detail::current; }

// Inside a RunHandler (a handler of the running program) rather than called directly.
inline bool InsideHandlerRun() { return handler_detail::depth > 0; }

// A handler called outside RunHandler (a test calling it, a start-up step) begins: it gets a
// number of its own. Inside a run nothing changes: the run has its number.
inline void StartHandlerOutside()
{
    if (handler_detail::depth == 0)
        handler_detail::current = handler_detail::NextNumber();
}

// One handler run, numbered while it lasts.
class HandlerRun {
public:
    HandlerRun() : outer_(handler_detail::current)
    {
        ++handler_detail::depth;
        handler_detail::current = handler_detail::NextNumber();
    }
    ~HandlerRun()
    {
        --handler_detail::depth;
        handler_detail::current = outer_;
    }
    HandlerRun(const HandlerRun&) = delete;
    HandlerRun& operator=(const HandlerRun&) = delete;

private:
    uint64_t outer_;
};

}  // namespace platform

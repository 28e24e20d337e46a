#pragma once
// The one wrapper around every handler entry point: an error raised inside the handler is
// shown in the error box (through UserDialogs) and the program goes on, as no exception may
// cross Qt's event loop.
//
//   connect(RefreshBtn, &QPushButton::clicked, this, Guarded([this] { RefreshBtnClick(); }));

#include <functional>
#include <type_traits>
#include <utility>

namespace platform::ui {

// Runs `handler`; shows the text of an error it raises. True when it ended without one.
bool RunHandler(const std::function<void()>& handler);

// `handler` wrapped in RunHandler. It gets the signal's arguments when it takes them, else
// none (a clicked(bool) may go to a handler without arguments).
template <typename Handler>
auto Guarded(Handler handler)
{
    return [handler = std::move(handler)](auto&&... args) {
        RunHandler([&] {
            if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    };
}

}  // namespace platform::ui

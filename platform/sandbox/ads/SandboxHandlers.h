#pragma once

#include <utility>

namespace talon {

/// Calls a handler from a copy of it: a handler may replace or release the object that raised
/// it, and with it the handler itself.
template <class F, class... A>
void callHandler(const F& handler, A&&... args) {
    if (auto copy = handler) copy(std::forward<A>(args)...);
}

}  // namespace talon

#pragma once

#include <memory>
#include <utility>

namespace talon {

/// Ties the handlers an adapter registers on SDK objects to the adapter's life: a network may
/// keep an ad object, and call its handlers, after the adapter that made it is gone.
class AdapterLife {
public:
    /// `handler` wrapped to do nothing once this life has ended.
    template <class F>
    auto bind(F handler) const {
        return [life = std::weak_ptr<const int>(token_), handler = std::move(handler)](auto&&... args) {
            if (!life.expired()) handler(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace talon

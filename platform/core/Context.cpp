#include "platform/core/Context.h"

#include <atomic>

namespace talon {
namespace {

Context*& installed() {
    static Context* context = nullptr;
    return context;
}

}  // namespace

Context& Context::current() {
    static Context root;
    return installed() ? *installed() : root;
}

std::size_t Context::nextSlot() {
    static std::atomic<std::size_t> slots{0};
    return slots++;
}

ContextScope::ContextScope() {
    context_.previous_ = installed();
    installed() = &context_;
}

ContextScope::~ContextScope() {
    // Scopes end in reverse order of their start; one ended out of order still leaves the chain intact.
    for (Context** link = &installed(); *link; link = &(*link)->previous_)
        if (*link == &context_) {
            *link = context_.previous_;
            break;
        }
}

}  // namespace talon

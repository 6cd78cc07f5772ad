/*
 * Records how a transfer ended: both outcomes store their result first and set the done flag last.
 */
#include "platform/net/HttpRequest.h"

namespace talon {

void HttpRequest::succeed(long status, std::vector<std::uint8_t> bytes) {
    status_ = status;
    bytes_ = std::move(bytes);
    done_ = true;
}

void HttpRequest::fail(long status, std::string error) {
    status_ = status;
    bytes_.clear();
    error_ = std::move(error);
    done_ = true;
}

}  // namespace talon

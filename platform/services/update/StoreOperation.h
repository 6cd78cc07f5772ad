#pragma once

#include "platform/core/AsyncOperation.h"
#include "platform/services/update/AppUpdateInfo.h"

#include <optional>
#include <stdexcept>

namespace talon {

/// A pending request to the app store that a routine can await: it ends with a result or with
/// an error. Completed by the update client on the main thread.
template <class Result>
class StoreOperation : public AsyncOperation {
public:
    bool isDone() const override { return done_; }
    /// Done with an error.
    bool failed() const { return done_ && error_ != AppUpdateError::None; }
    AppUpdateError error() const { return error_; }
    /// The result of a request that succeeded; throws std::logic_error otherwise.
    const Result& result() const {
        if (!result_) throw std::logic_error("store operation has no result: it is pending or failed");
        return *result_;
    }

    /// Ends with a result; later calls change nothing.
    void succeed(Result result) {
        if (done_) return;
        result_ = std::move(result);
        done_ = true;
    }
    /// Ends with an error; later calls change nothing.
    void fail(AppUpdateError error) {
        if (done_) return;
        error_ = error == AppUpdateError::None ? AppUpdateError::InternalError : error;
        done_ = true;
    }

private:
    bool done_ = false;
    AppUpdateError error_ = AppUpdateError::None;
    std::optional<Result> result_;
};

using AppUpdateInfoOperation = StoreOperation<AppUpdateInfo>;
using AppUpdateFlowOperation = StoreOperation<AppUpdateOutcome>;

}  // namespace talon

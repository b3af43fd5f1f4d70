#pragma once
// Error information of a failed automation call: who raised it, its text and
// where its help is. A member sets it for the calling thread before it returns
// its failure; the dispatch layer hands it to the caller with the result.
#include "HResult.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

struct ErrorInfo {
    QString source;
    QString description;
    QString helpFile;
    uint32_t helpContext = 0;

    friend bool operator==(const ErrorInfo&, const ErrorInfo&) = default;
};

// Sets the error information of the calling thread, replacing any earlier one.
void SetErrorInfo(const ErrorInfo& info);
// Takes the calling thread's error information; none is left behind.
std::optional<ErrorInfo> TakeErrorInfo();
void ClearErrorInfo();

// What a failure that set no error information is described as, by its code
// and the member that failed ("Interface.Member", empty when no member was
// reached); no value leaves it without. A server sets one for the objects it
// serves, so that a caller never gets a bare argument error.
using ErrorDescriber = std::function<std::optional<ErrorInfo>(HRESULT code, const QString& member)>;
// Replaces the process's describer; an empty one withdraws it.
void SetErrorDescriber(ErrorDescriber describer);
std::optional<ErrorInfo> DescribeError(HRESULT code, const QString& member);

} // namespace platform

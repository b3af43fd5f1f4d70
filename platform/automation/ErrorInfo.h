#pragma once
// Error information of a failed automation call: who raised it, its text and
// where its help is. A member sets it for the calling thread before it returns
// its failure; the dispatch layer hands it to the caller with the result.
#include <QString>

#include <cstdint>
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

} // namespace platform

#include "ErrorInfo.h"

#include <utility>

namespace platform {

namespace {

thread_local std::optional<ErrorInfo> t_errorInfo;

} // namespace

void SetErrorInfo(const ErrorInfo& info)
{
    t_errorInfo = info;
}

std::optional<ErrorInfo> TakeErrorInfo()
{
    return std::exchange(t_errorInfo, std::nullopt);
}

void ClearErrorInfo()
{
    t_errorInfo.reset();
}

} // namespace platform

/*
 * Holds one pending error record per thread and one describer shared by the whole process.
 */
#include "ErrorInfo.h"

#include <utility>

namespace platform {

namespace {

thread_local std::optional<ErrorInfo> t_errorInfo;
ErrorDescriber g_describer;

} // namespace

void SetErrorInfo(const ErrorInfo& info)
{
    t_errorInfo = info;
}

std::optional<ErrorInfo> TakeErrorInfo()
{
    // The exchange leaves the slot empty; merely moving from the optional would leave it engaged.
    return std::exchange(t_errorInfo, std::nullopt);
}

void ClearErrorInfo()
{
    t_errorInfo.reset();
}

void SetErrorDescriber(ErrorDescriber describer)
{
    g_describer = std::move(describer);
}

std::optional<ErrorInfo> DescribeError(HRESULT code, const QString& member)
{
    return g_describer ? g_describer(code, member) : std::nullopt;
}

} // namespace platform

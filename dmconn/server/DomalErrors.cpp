/*
 * Builds error information from the string table and the type library's help file. ReportError
 * hands it to SetErrorInfo, while DescribeArgumentError only returns it to its caller. Both take
 * the help file from a cached name that is read on first need.
 */
#include "DomalErrors.h"

#include "DomalStringTable.h"
#include "ErrorInfo.h"

#include <utility>

namespace dmconn {

using namespace platform;

namespace {

constexpr qsizetype kMaxErrorText = 1023;
constexpr uint32_t kNullArgumentText = 5016;
constexpr uint32_t kInvalidArgumentText = 5017;

TypeLibraryHelpFileReader g_reader;
std::optional<QString> g_helpFile;

// A text of the string table as error information, with its help page.
ErrorInfo LibraryErrorInfo(uint32_t stringId, const QString& description)
{
    ErrorInfo info;
    // The limit covers the whole text, including a member name put in front.
    info.description = description.left(kMaxErrorText);
    info.helpFile = GetTypeLibHelpFile();
    if (!info.helpFile.isEmpty())
        info.helpContext = stringId;
    return info;
}

} // namespace

HRESULT ReportError(uint32_t stringId, const QString& source, HRESULT result)
{
    ErrorInfo info = LibraryErrorInfo(stringId, LoadDomalString(stringId));
    info.source = source;
    SetErrorInfo(info);
    // A failing member must not return S_OK, so that value becomes DISP_E_EXCEPTION.
    return result == S_OK ? DISP_E_EXCEPTION : result;
}

std::optional<ErrorInfo> DescribeArgumentError(HRESULT code, const QString& member)
{
    if (code != E_POINTER && code != E_INVALIDARG)
        return std::nullopt;
    const uint32_t stringId = code == E_POINTER ? kNullArgumentText : kInvalidArgumentText;
    const QString text = LoadDomalString(stringId);
    return LibraryErrorInfo(stringId, member.isEmpty() ? text : member + QStringLiteral(": ") + text);
}

void SetTypeLibraryHelpFileReader(TypeLibraryHelpFileReader reader)
{
    g_reader = std::move(reader);
    g_helpFile.reset();
}

QString GetTypeLibHelpFile()
{
    // A reader that gives no value leaves the cache unset, so the next call reads again.
    if (!g_helpFile && g_reader)
        g_helpFile = g_reader();
    return g_helpFile.value_or(QString());
}

void ForgetTypeLibHelpFile()
{
    g_helpFile.reset();
}

} // namespace dmconn

#include "DomalErrors.h"

#include "DomalStringTable.h"
#include "ErrorInfo.h"

#include <utility>

namespace dmconn {

using namespace platform;

namespace {

constexpr qsizetype kMaxErrorText = 1023;

TypeLibraryHelpFileReader g_reader;
std::optional<QString> g_helpFile;

} // namespace

HRESULT ReportError(uint32_t stringId, const QString& source, HRESULT result)
{
    ErrorInfo info;
    info.description = LoadDomalString(stringId).left(kMaxErrorText);
    info.source = source;
    info.helpFile = GetTypeLibHelpFile();
    if (!info.helpFile.isEmpty())
        info.helpContext = stringId;
    SetErrorInfo(info);
    return result == S_OK ? DISP_E_EXCEPTION : result;
}

void SetTypeLibraryHelpFileReader(TypeLibraryHelpFileReader reader)
{
    g_reader = std::move(reader);
    g_helpFile.reset();
}

QString GetTypeLibHelpFile()
{
    if (!g_helpFile && g_reader)
        g_helpFile = g_reader();
    return g_helpFile.value_or(QString());
}

void ForgetTypeLibHelpFile()
{
    g_helpFile.reset();
}

} // namespace dmconn

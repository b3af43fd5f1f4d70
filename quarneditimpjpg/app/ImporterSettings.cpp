/*
 * Keeps the rescaling method in the importer's own ini file and finds the name for a method
 * number.
 */
#include "ImporterSettings.h"

#include "ini/ProfileFile.h"
#include "strings/ResStrings.h"

namespace {

constexpr uint32_t kMethodNames = 102;
constexpr int32_t kLastMethod = 8;

} // namespace

int32_t ImporterSettings::ReadResample() const
{
    bool ok = false;
    const int32_t method = platform::ProfileFile(m_ownIniPath).ReadString(u"Global", u"Resample").trimmed().toInt(&ok);
    // "7" gives 7, while "9", "-1" and text that is no number give 0.
    return ok && method >= 0 && method <= kLastMethod ? method : 0;
}

void ImporterSettings::WriteResample(int32_t method) const
{
    platform::ProfileFile(m_ownIniPath).WriteString(u"Global", u"Resample", QString::number(method));
}

QString ResampleMethodName(int32_t method)
{
    // Method 3 gives string 105; 0 and 9 both give 102.
    return platform::LoadStr(method >= 1 && method <= kLastMethod ? kMethodNames + static_cast<uint32_t>(method)
                                                                  : kMethodNames);
}

/*
 * Writes an import's log as a text file: a heading, numbered lines and a closing verdict. Open
 * must succeed before WriteLine or Close have any effect; until then both return -1. The running
 * line number doubles as the fault count that Close reports.
 */
#include "ImportLog.h"

#include "strings/ResStrings.h"

using platform::LoadStr;

namespace {

constexpr uint32_t kTitle = 835;
constexpr uint32_t kKindXml = 836;
constexpr uint32_t kKindOlder = 837;
constexpr uint32_t kSource = 838;
constexpr uint32_t kSourceTextures = 839;
constexpr uint32_t kTarget = 840;
constexpr uint32_t kTargetTextures = 841;
constexpr uint32_t kTreeNotBuilt = 842;
constexpr uint32_t kTreeBuilt = 843;
constexpr uint32_t kRule = 844;
constexpr uint32_t kFailed = 845;
constexpr uint32_t kFaultCount = 846;
constexpr uint32_t kSucceeded = 847;

} // namespace

// A log still open here was never closed with a result, so it ends as failed.
ImportLog::~ImportLog()
{
    Close(false);
}

int32_t ImportLog::Open(const QString& dataFolder, const Header& header)
{
    // An unfinished earlier log gets its closing lines before m_path and the file are reused.
    if (m_open)
        Close(false);
    m_path = dataFolder + QLatin1Char('/') + FileName();
    m_open = m_file.Open(m_path, CTextFile::modeCreate | CTextFile::modeWrite | CTextFile::typeText
                                     | CTextFile::modeUnicode);
    if (!m_open)
        return -1;
    // Starting at 1 lets Close tell a log without numbered lines; the heading goes through
    // WriteRaw and is not counted.
    m_nextLine = 1;
    const bool older = header.kind == Kind::OlderCatalogue;
    WriteRaw(LoadStr(kTitle));
    WriteRaw(LoadStr(kRule));
    WriteRaw(LoadStr(older ? kKindOlder : kKindXml));
    WriteRaw(LoadStr(kSource) + header.source);
    if (older)
        WriteRaw(LoadStr(kSourceTextures) + header.sourceTextureRoot);
    WriteRaw(LoadStr(kTarget) + header.target);
    if (older) {
        WriteRaw(LoadStr(kTargetTextures) + header.targetTextureRoot);
        WriteRaw(LoadStr(header.texturesInTree ? kTreeNotBuilt : kTreeBuilt));
    }
    WriteRaw(LoadStr(kRule));
    return 0;
}

int32_t ImportLog::WriteLine(const QString& text)
{
    if (!m_open)
        return -1;
    WriteRaw(QString::number(m_nextLine++) + QStringLiteral(": ") + text);
    return 0;
}

int32_t ImportLog::Close(bool success)
{
    if (!m_open)
        return -1;
    // Three numbered lines leave m_nextLine at 4, so a successful import reports 4 - 1 = 3 faults.
    // A failed one gives no count.
    WriteRaw(LoadStr(kRule));
    if (!success)
        WriteRaw(LoadStr(kFailed));
    else if (m_nextLine == 1)
        WriteRaw(LoadStr(kSucceeded));
    else
        WriteRaw(LoadStr(kFaultCount).replace(QStringLiteral("%1"), QString::number(m_nextLine - 1)));
    m_file.Close();
    m_open = false;
    return 0;
}

void ImportLog::WriteRaw(const QString& text)
{
    // A write error leaves the log short; the import itself goes on.
    m_file.WriteString(text + QStringLiteral("\r\n"));
}

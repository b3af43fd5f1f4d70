#include "ImportLog.h"

#include "files/Paths.h"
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
constexpr uint32_t kTreeExists = 842;
constexpr uint32_t kTreeCreated = 843;
constexpr uint32_t kRule = 844;
constexpr uint32_t kFailed = 845;
constexpr uint32_t kFinishedWithErrors = 846;
constexpr uint32_t kFinished = 847;

} // namespace

ImportLog::~ImportLog()
{
    Close(false);
}

int32_t ImportLog::Open(const QString& dataFolder, bool olderCatalogue, const QString& source,
                        const QString& sourceTextureRoot, const QString& target, const QString& targetTextureRoot,
                        bool texturesInTree)
{
    m_path = platform::JoinPath(dataFolder, FileName());
    m_open = m_file.Open(m_path, CTextFile::modeCreate | CTextFile::modeWrite | CTextFile::typeText
                                     | CTextFile::modeUnicode);
    if (!m_open)
        return -1;
    m_nextLine = 1;
    WriteText(LoadStr(kTitle));
    WriteText(LoadStr(kRule));
    WriteText(LoadStr(olderCatalogue ? kKindOlder : kKindXml));
    WriteText(LoadStr(kSource) + source);
    if (olderCatalogue)
        WriteText(LoadStr(kSourceTextures) + sourceTextureRoot);
    WriteText(LoadStr(kTarget) + target);
    if (olderCatalogue) {
        WriteText(LoadStr(kTargetTextures) + targetTextureRoot);
        WriteText(LoadStr(texturesInTree ? kTreeExists : kTreeCreated));
    }
    WriteText(LoadStr(kRule));
    return 0;
}

int32_t ImportLog::WriteLine(const QString& text)
{
    if (!m_open)
        return -1;
    WriteText(QString::number(m_nextLine++) + QStringLiteral(": ") + text);
    return 0;
}

int32_t ImportLog::Close(bool success)
{
    if (!m_open)
        return -1;
    WriteText(LoadStr(kRule));
    if (!success)
        WriteText(LoadStr(kFailed));
    else if (m_nextLine == 1)
        WriteText(LoadStr(kFinished));
    else
        WriteText(LoadStr(kFinishedWithErrors).arg(m_nextLine - 1));
    m_file.Close();
    m_open = false;
    return 0;
}

void ImportLog::WriteText(const QString& text)
{
    // A write error leaves the log short; the import goes on.
    m_file.WriteString(text + QStringLiteral("\r\n"));
}

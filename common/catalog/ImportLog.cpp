/*
 * Writes the log of one import: a heading that depends on the import's kind, numbered lines, then
 * a closing verdict. Open must succeed first; without it WriteLine and Close write nothing and
 * answer -1. The line counter ties the calls together, since Close derives the number of faults
 * from it.
 */
#include "ImportLog.h"

#include "strings/ResStrings.h"

using platform::LoadStr;

ImportLogTexts ImportLog::EditorTexts()
{
    ImportLogTexts texts;
    texts.fileName = QStringLiteral("quarnedit_import.log");
    texts.title = 835;
    texts.kindXml = 836;
    texts.kindOlder = 837;
    texts.source = 838;
    texts.sourceTextures = 839;
    texts.target = 840;
    texts.targetTextures = 841;
    texts.treeNotBuilt = 842;
    texts.treeBuilt = 843;
    texts.rule = 844;
    texts.failed = 845;
    texts.faultCount = 846;
    texts.succeeded = 847;
    return texts;
}

ImportLog::~ImportLog()
{
    // A log still open here never got its verdict, so it is closed as failed; after a Close this
    // does nothing.
    Close(false);
}

int32_t ImportLog::Open(const QString& dataFolder, const Header& header)
{
    // The file object is reused, so a log left open is first ended as failed.
    if (m_open)
        Close(false);
    m_path = dataFolder + QLatin1Char('/') + m_texts.fileName;
    m_open = m_file.Open(m_path, CTextFile::modeCreate | CTextFile::modeWrite | CTextFile::typeText
                                     | CTextFile::modeUnicode);
    if (!m_open)
        return -1;
    m_nextLine = 1;
    const bool older = header.kind == Kind::OlderCatalogue;
    WriteRaw(LoadStr(m_texts.title));
    WriteRaw(LoadStr(m_texts.rule));
    WriteRaw(LoadStr(older ? m_texts.kindOlder : m_texts.kindXml));
    WriteRaw(LoadStr(m_texts.source) + header.source);
    if (older)
        WriteRaw(LoadStr(m_texts.sourceTextures) + header.sourceTextureRoot);
    WriteRaw(LoadStr(m_texts.target) + header.target);
    if (older) {
        WriteRaw(LoadStr(m_texts.targetTextures) + header.targetTextureRoot);
        WriteRaw(LoadStr(header.texturesInTree ? m_texts.treeNotBuilt : m_texts.treeBuilt));
    }
    WriteRaw(LoadStr(m_texts.rule));
    return 0;
}

int32_t ImportLog::WriteLine(const QString& text)
{
    if (!m_open)
        return -1;
    // The counter is raised after use: the first line begins "1: ", and the counter stays one
    // above the lines written.
    WriteRaw(QString::number(m_nextLine++) + QStringLiteral(": ") + text);
    return 0;
}

int32_t ImportLog::Close(bool success)
{
    if (!m_open)
        return -1;
    WriteRaw(LoadStr(m_texts.rule));
    // A failed import gets no count. After a success a counter still at 1 means no line was
    // written; after three lines it is 4 and the text says 3.
    if (!success)
        WriteRaw(LoadStr(m_texts.failed));
    else if (m_nextLine == 1)
        WriteRaw(LoadStr(m_texts.succeeded));
    else
        WriteRaw(LoadStr(m_texts.faultCount).replace(QStringLiteral("%1"), QString::number(m_nextLine - 1)));
    m_file.Close();
    m_open = false;
    return 0;
}

void ImportLog::WriteRaw(const QString& text)
{
    // A write error leaves the log short; the import itself goes on.
    m_file.WriteString(text + QStringLiteral("\r\n"));
}

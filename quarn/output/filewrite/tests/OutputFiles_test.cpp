/*
 * Checks that MoveOutputFile lets a file made aside replace the target only when its bytes end
 * with the given mark. A refusal comes back as a finished sentence for the user, a success as an
 * empty optional.
 */
#include "filewrite/OutputFiles.h"

#include "strings/ResStrings.h"
#include "strings/StringTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr platform::StringTable::Entry kTexts[] = {
    {191, "Soubor %s nelze uložit: %s."},
    {1663, "chyba čtení nebo zápisu na disku"},
};

// A file that cannot be opened reads as no bytes, so a comparison with expected contents fails.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A writer that does not report a full disk (the print system's PDF) leaves
// its file without its end: that file does not replace the earlier one.
TEST(MoveOutputFile, AFileMadeAsideThatIsCutShortLeavesTheTargetAsItWas)
{
    platform::StringTable strings{kTexts};
    platform::InstallStringTable(&strings);
    QTemporaryDir folder;
    const QString made = folder.filePath(QStringLiteral("made.pdf"));
    const QString target = folder.filePath(QStringLiteral("tabulka.pdf"));
    ASSERT_TRUE(Write(target, "earlier\n%%EOF\n"));

    ASSERT_TRUE(Write(made, "%PDF-1.4\nhalf of it"));
    const std::optional<QString> refused = MoveOutputFile(made, target, "%%EOF\n");
    ASSERT_TRUE(refused);
    // Text 191 takes the target's path first and text 1663 as the reason.
    EXPECT_EQ(*refused, QStringLiteral("Soubor %1 nelze uložit: chyba čtení nebo zápisu na disku.").arg(target));
    EXPECT_EQ(Read(target), "earlier\n%%EOF\n");

    ASSERT_TRUE(Write(made, "%PDF-1.4\nwhole\n%%EOF\n"));
    EXPECT_FALSE(MoveOutputFile(made, target, "%%EOF\n"));
    EXPECT_EQ(Read(target), "%PDF-1.4\nwhole\n%%EOF\n");
    // The file made aside is still there after a successful move. Hidden entries are listed too,
    // so a temporary file left behind would show.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"made.pdf", "tabulka.pdf"}));
    // The table is local to this test, so its pointer is withdrawn before it goes.
    platform::InstallStringTable(nullptr);
}

} // namespace

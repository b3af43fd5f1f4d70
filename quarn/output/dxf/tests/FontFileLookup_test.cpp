/*
 * Tests the font lookup in two parts. The table of cases runs FindFontFile and DxfFontFile on a
 * small fixed list, so its results do not depend on the machine. The InstalledFonts tests ask
 * fontconfig itself and need fonts to be installed, Liberation Sans among them.
 */
#include "FontFileLookup.h"

#include <QFile>
#include <QTemporaryDir>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The order matters: Arial Black stands before Arial, so the face "Arial" fits it first and gives
// ARIBLK.TTF.
const std::vector<InstalledFont> kFonts = {
    {QStringLiteral("Arial Black (Regular)"), QStringLiteral("ariblk.ttf")},
    {QStringLiteral("Arial (Regular)"), QStringLiteral("arial.ttf")},
    {QStringLiteral("Courier New (Bold)"), QStringLiteral("courbd.ttf")},
};

struct LookupCase {
    const char* name;
    QString face;
    bool found;
    // Compared only when the face is found; a miss is checked by the emptied file name.
    QString displayName;
    QString dxfFile;
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

const LookupCase kCases[] = {
    // The first name that begins with the face wins, whatever follows it.
    {"PrefixTakesTheFirstMatch", QStringLiteral("Arial"), true, QStringLiteral("Arial Black (Regular)"),
     QStringLiteral("ARIBLK.TTF")},
    {"LongerFaceFindsItsOwnFont", QStringLiteral("Arial (Regular)"), true, QStringLiteral("Arial (Regular)"),
     QStringLiteral("ARIAL.TTF")},
    {"CaseIsIgnored", QStringLiteral("courier new"), true, QStringLiteral("Courier New (Bold)"),
     QStringLiteral("COURBD.TTF")},
    {"UnknownFaceFallsBackToItsName", QStringLiteral("Verdana"), false, QString(), QStringLiteral("VERDANA.TTF")},
    {"FaceLongerThanEveryNameIsNotFound", QStringLiteral("Arial (Regular) Italic"), false, QString(),
     QStringLiteral("ARIAL (REGULAR) ITALIC.TTF")},
};

class FontFileLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FontFileLookupTest, FindsTheFontByItsDisplayName)
{
    const LookupCase& c = GetParam();
    QString displayName;
    // Starts with a text in it, so that a miss has to clear it to pass.
    QString fileName = QStringLiteral("left over");
    EXPECT_EQ(FindFontFile(c.face, kFonts, displayName, fileName), c.found);
    if (c.found) {
        EXPECT_EQ(displayName, c.displayName);
    } else {
        EXPECT_TRUE(fileName.isEmpty());
    }
    EXPECT_EQ(DxfFontFile(c.face, kFonts), c.dxfFile);
}

INSTANTIATE_TEST_SUITE_P(Cases, FontFileLookupTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The machine's fonts come from fontconfig: a family's regular style is
// listed before its other styles, so the face alone finds the regular file.
TEST(InstalledFontsTest, AnInstalledFamilyGivesItsRegularFile)
{
    const std::vector<InstalledFont> fonts = InstalledFonts();
    // If the family were missing, the fallback would give "LIBERATION SANS.TTF", with a space and
    // no style, and the test would fail.
    EXPECT_EQ(DxfFontFile(QStringLiteral("Liberation Sans"), fonts), QStringLiteral("LIBERATIONSANS-REGULAR.TTF"));
}

// The list is kept between exports, but a font the program adds after it
// was made shows in it.
TEST(InstalledFontsTest, AFontAddedLaterIsListed)
{
    // Makes the stored list before the font is added; otherwise the later call could list the new
    // font without having noticed a change.
    ASSERT_FALSE(InstalledFonts().empty());
    const FcFontSet* system = FcConfigGetFonts(nullptr, FcSetSystem);
    FcChar8* file = nullptr;
    ASSERT_TRUE(system && system->nfont > 0 &&
                FcPatternGetString(system->fonts[0], FC_FILE, 0, &file) == FcResultMatch);
    QTemporaryDir folder;
    // A copy of an installed font is sure to be one fontconfig can read, and the new file name
    // tells it from the original.
    const QString added = folder.filePath(QStringLiteral("QuarnAddedLater.ttf"));
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(reinterpret_cast<const char*>(file)), added));
    ASSERT_TRUE(FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(added.toUtf8().constData())));
    const std::vector<InstalledFont> fonts = InstalledFonts();
    // Cleared before the check, so the added font does not stay in the process for other tests.
    // The list is a copy and keeps its entry.
    FcConfigAppFontClear(nullptr);
    EXPECT_TRUE(std::any_of(fonts.begin(), fonts.end(), [](const InstalledFont& font) {
        return font.fileName == QStringLiteral("QuarnAddedLater.ttf");
    }));
}

} // namespace

/*
 * Checks how a help request for a .hlp file is turned into a call of the viewer. Each case asks
 * for macro.hlp in a temporary folder, with or without a macro.chm beside it, and a recording
 * viewer set through SetHelpViewer() catches what would be shown. With the .chm the path and
 * command are translated, so command 0x105 becomes 3; without it both pass through unchanged.
 */
#include "LibraryHelp.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace dmconn {
namespace {

struct HelpCase {
    const char* name;
    bool chmExists;
    uint32_t command;
    bool shown;
    HelpRequest::Viewer viewer;
    const char* suffix;  // of the path shown
    uint32_t shownCommand;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

using Viewer = HelpRequest::Viewer;

const HelpCase kCases[] = {
    {"WithoutChmWinHelpGetsTheHlpPath", false, 3, true, Viewer::WinHelp, "macro.hlp", 3},
    {"ContentsBecomeTheTableOfContents", true, 3, true, Viewer::HtmlHelp, "macro.chm", 1},
    {"ContextStaysContext", true, 1, true, Viewer::HtmlHelp, "macro.chm", 15},
    {"ContextPopupBecomesContext", true, 15, true, Viewer::HtmlHelp, "macro.chm", 15},
    {"PartialKeyBecomesASearch", true, 0x105, true, Viewer::HtmlHelp, "macro.chm", 3},
    {"QuitDoesNothing", true, 2, false, Viewer::HtmlHelp, "", 0},
    {"OtherCommandsOnlyTrace", true, 9, false, Viewer::HtmlHelp, "", 0},
};

class LibraryHelpTest : public ::testing::TestWithParam<HelpCase> {
protected:
    // The viewer set in the test holds a reference to a local list, so it must not outlive the
    // test.
    void TearDown() override { SetHelpViewer({}); }
};

TEST_P(LibraryHelpTest, MapsTheRequest)
{
    const HelpCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    if (c.chmExists) {
        // Opening for writing creates the file; it stays empty, since only its existence matters
        // here.
        QFile chm(folder.filePath(QStringLiteral("macro.chm")));
        ASSERT_TRUE(chm.open(QIODevice::WriteOnly));
    }
    QList<HelpRequest> shown;
    SetHelpViewer([&shown](const HelpRequest& request) { shown.append(request); });
    ShowLibraryHelp(QFile::encodeName(folder.filePath(QStringLiteral("macro.hlp"))).constData(), c.command, 77);
    ASSERT_EQ(shown.size(), c.shown ? 1 : 0);
    if (!c.shown)
        return;
    EXPECT_EQ(shown[0].viewer, c.viewer);
    EXPECT_EQ(shown[0].path, folder.filePath(QString::fromLatin1(c.suffix)));
    EXPECT_EQ(shown[0].command, c.shownCommand);
}

INSTANTIATE_TEST_SUITE_P(Commands, LibraryHelpTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dmconn

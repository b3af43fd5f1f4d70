/*
 * Checks the XML list of host elements built from a fake host model: which sections and ids come
 * out, and how sizes are written. The fixture gives the model a named project, has the list built
 * and saved to a temporary folder, and reads the file back through xmllint, so what is compared is
 * the saved file and not the document in memory. A test changes the model first and then asks for
 * the text. A storey that could be read only in part shows in the complete flag, while the build
 * itself still reports success.
 */
#include "HostElementIdList.h"

#include "ElementModel.h"

#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <QTemporaryDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using platform::XmlDocument;

class HostElementIdListTest : public ::testing::Test
{
protected:
    HostElementIdListTest()
    {
        auto project = model.Make("IProject");
        project->Set(QStringLiteral("ShortName"), Variant(QStringLiteral("Rodinný dům")));
        model.application->Set(QStringLiteral("CurrentProject"), Obj(project));
    }

    // The file as written, read back by xmllint: element by element,
    // "name attr=value ..." with two spaces per level.
    QString Written()
    {
        XmlDocument document;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function returns a QString. Success is demanded for each caller, so a test of a refused
        // build has to call the builder itself.
        EXPECT_TRUE(BuildHostElementIdList(HostObject(model.application), document, &complete));
        const QString path = folder.filePath(QStringLiteral("ids.xml"));
        EXPECT_TRUE(document.save(path));
        QProcess reader;
        reader.start(QStringLiteral("xmllint"), {QStringLiteral("--format"), path});
        // If xmllint can't start or overruns the minute, the text comes back empty or short and
        // the searches for expected text fail.
        reader.waitForFinished(60000);
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

    ElementModel model;
    QTemporaryDir folder;
    // Starts as false, so a true after the build must have been set by the builder.
    bool complete = false;
};

// The whole text is compared, so the order of sections, elements and sides counts too. A pillar
// face from 1.7f to 2.3f measures about 0.5999999 m and is written as 599, where rounding would
// give 600.
TEST_F(HostElementIdListTest, ListsEachElementOfTheStoreyWithItsSidesInMillimetres)
{
    // Sizes are cut toward zero: the quarter-turned pillars' 0.6 m face
    // comes out of single precision a hair short.
    EXPECT_EQ(Written(), QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<DomalProject name=\"Rodinný dům\">\n"
        "  <Walls type=\"2\">\n"
        "    <Wall id=\"7\">\n"
        "      <Side index=\"1\" length=\"4000\" height=\"2700\"/>\n"
        "    </Wall>\n"
        "  </Walls>\n"
        "  <Unterzugs type=\"3\">\n"
        "    <Unterzug id=\"41\">\n"
        "      <Side index=\"1\" length=\"2000\" height=\"300\"/>\n"
        "      <Side index=\"2\" length=\"200\" height=\"300\"/>\n"
        "      <Side index=\"3\" length=\"2000\" height=\"300\"/>\n"
        "      <Side index=\"4\" length=\"200\" height=\"300\"/>\n"
        "      <Side index=\"5\" length=\"2000\" height=\"200\"/>\n"
        "    </Unterzug>\n"
        "  </Unterzugs>\n"
        "  <Supports type=\"4\">\n"
        "    <Support id=\"21\">\n"
        "      <Side index=\"1\" length=\"599\" height=\"2500\"/>\n"
        "      <Side index=\"2\" length=\"199\" height=\"2500\"/>\n"
        "      <Side index=\"3\" length=\"599\" height=\"2500\"/>\n"
        "      <Side index=\"4\" length=\"199\" height=\"2500\"/>\n"
        "    </Support>\n"
        "  </Supports>\n"
        "  <Chimneys type=\"5\">\n"
        "    <Chimney id=\"31\">\n"
        "      <Side index=\"1\" length=\"599\" height=\"2500\"/>\n"
        "      <Side index=\"2\" length=\"199\" height=\"2500\"/>\n"
        "      <Side index=\"3\" length=\"599\" height=\"2500\"/>\n"
        "      <Side index=\"4\" length=\"199\" height=\"2500\"/>\n"
        "    </Chimney>\n"
        "  </Chimneys>\n"
        "  <Rooms type=\"0\"/>\n"
        "</DomalProject>\n"));
    EXPECT_TRUE(complete);
}

TEST_F(HostElementIdListTest, AnEmptyStoreyGivesTheFiveEmptySections)
{
    // These are the host's collection names; the beams' UnterUeberzuege comes out as the section
    // Unterzugs.
    for (const char* collection : {"Walls", "UnterUeberzuege", "Supports", "Chimneys", "Rooms"})
        model.story->Set(QString::fromLatin1(collection), Variant());
    const QString written = Written();
    for (const char* section : {"<Walls type=\"2\"/>", "<Unterzugs type=\"3\"/>", "<Supports type=\"4\"/>",
                                "<Chimneys type=\"5\"/>", "<Rooms type=\"0\"/>"})
        EXPECT_TRUE(written.contains(QString::fromLatin1(section))) << section;
}

TEST_F(HostElementIdListTest, AFailedReadEndsTheWalkAndKeepsWhatWasListed)
{
    // Supports come after walls and beams, so those two are already listed when this read fails.
    model.support->Fail(QStringLiteral("GetPos"), platform::E_FAIL);
    const QString written = Written();
    EXPECT_TRUE(written.contains("<Unterzug id=\"41\">"));
    EXPECT_TRUE(written.contains("<Supports type=\"4\"/>"));
    EXPECT_TRUE(written.contains("<Chimneys type=\"5\"/>"));
    // The trailing space matters: without it the text would also match the section tag
    // "<Chimneys".
    EXPECT_FALSE(written.contains("<Chimney "));
    EXPECT_TRUE(written.contains("<Rooms type=\"0\"/>"));
    EXPECT_FALSE(complete);
}

TEST_F(HostElementIdListTest, WithoutAProjectNothingIsBuilt)
{
    // Takes away the project that the fixture's constructor set.
    model.application->Set(QStringLiteral("CurrentProject"), Variant());
    XmlDocument document;
    EXPECT_FALSE(BuildHostElementIdList(HostObject(model.application), document));
    EXPECT_TRUE(document.isNull());
}

} // namespace

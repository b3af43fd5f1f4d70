/*
 * Checks the project info dialog against a model of the host application. The fixture puts a
 * project into the model, Run opens the dialog with one scripted answer, and the tests then read
 * its tables, the recorded save dialog requests, the messages and the written XML. A test that
 * needs other data changes the fixture's lists or the model before it calls Run.
 */
#include "print/CDialogProjectInfo.h"

#include "ElementModel.h"
#include "HostObject.h"

#include "tables/tests/ProgramTexts.h"
#include "ui/ScriptedUiServices.h"

#include "ReaderOutput.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::ControlName;
using platform::ScriptedUiServices;

namespace {

// Every column must have a header item, since a missing one would be a null pointer here. With no
// columns the result is an empty list.
QStringList Headings(const QTableWidget& list)
{
    QStringList headings;
    for (int c = 0; c < list.columnCount(); ++c)
        headings << list.horizontalHeaderItem(c)->text();
    return headings;
}

QStringList Row(const QTableWidget& list, int row)
{
    QStringList cells;
    for (int c = 0; c < list.columnCount(); ++c)
        cells << list.item(row, c)->text();
    return cells;
}

class ProjectInfoTest : public ::testing::Test
{
protected:
    // The host reaches its project through CurrentProject, so the project is hung there under the
    // short name that the ID list uses.
    ProjectInfoTest()
    {
        auto project = model.Make("IProject");
        project->Set(QStringLiteral("ShortName"), Variant(QStringLiteral("Rodinný dům")));
        model.application->Set(QStringLiteral("CurrentProject"), Obj(project));
    }

    // Runs the dialog; with writeIds its button is clicked once.
    std::unique_ptr<CDialogProjectInfo> Run(bool writeIds)
    {
        auto dialog = std::make_unique<CDialogProjectInfo>(ui);
        // The dialog gets the addresses of the fixture's lists, so the returned dialog must not be
        // used after the fixture is gone.
        dialog->SetProject(&host, QStringLiteral("/data/byt/byt.xml"), hostProject, &files, &databases);
        ScriptedUiServices::FieldValues fields;
        if (writeIds)
            fields.append({ControlName(CDialogProjectInfo::kWriteIds), true});
        ui.answerDialog(platform::kDialogOk, fields, QStringLiteral("CDialogProjectInfo"));
        dialog->DoModal();
        EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
        // Returned after it has closed, so that tests can still read its widgets.
        return dialog;
    }
    QString Path() const { return folder.filePath(QStringLiteral("ids.xml")); }

    ProgramTexts texts;
    ElementModel model;
    // Built from model.application, so it must stay below model.
    HostObject host{model.application};
    QTemporaryDir folder;
    ScriptedUiServices ui;
    QString hostProject = QStringLiteral("Rodinný dům.dmq");
    QList<ProjectDocumentSummary> files{{QStringLiteral("/data/byt/byt_1.xml"), 4040, 2640, 3, 1},
                                        {QStringLiteral("/data/byt/byt_2.xml"), 3000, 2500, 0, 2}};
    QStringList databases{QStringLiteral("Obklady.db")};
};

TEST_F(ProjectInfoTest, ListsTheDocumentsWithTheirSizesAndTheDatabasesOnce)
{
    const auto dialog = Run(false);
    const auto* list = dialog->findChild<QTableWidget*>(ControlName(CDialogProjectInfo::kFiles));
    EXPECT_EQ(Headings(*list), (QStringList{QStringLiteral("Soubor"), QStringLiteral("Šířka (mm)"),
                                            QStringLiteral("Výška (mm)"), QStringLiteral("Počet ploch"),
                                            QStringLiteral("Počet stěn")}));
    ASSERT_EQ(list->rowCount(), 2);
    // The cells follow the order of the headings: path, width, height, areas, walls. The second
    // document also shows that zero areas are printed as "0" and not left blank.
    EXPECT_EQ(Row(*list, 1), (QStringList{QStringLiteral("/data/byt/byt_2.xml"), "3000", "2500", "0", "2"}));
    const auto* used = dialog->findChild<QTableWidget*>(ControlName(CDialogProjectInfo::kDatabases));
    EXPECT_EQ(Headings(*used), QStringList{QStringLiteral("Název")});
    EXPECT_EQ(used->rowCount(), 1);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(ControlName(CDialogProjectInfo::kHostProject))->text(), hostProject);
}

TEST_F(ProjectInfoTest, AnEmptyHostProjectShowsTheDocumentHeadingsAndNoDatabaseHeading)
{
    files.clear();
    databases.clear();
    hostProject.clear();
    const auto dialog = Run(false);
    EXPECT_EQ(dialog->findChild<QTableWidget*>(ControlName(CDialogProjectInfo::kFiles))->columnCount(), 5);
    // The two lists differ when empty: the document table keeps its five headings, the database
    // table has no column at all.
    EXPECT_EQ(dialog->findChild<QTableWidget*>(ControlName(CDialogProjectInfo::kDatabases))->columnCount(), 0);
    EXPECT_TRUE(dialog->findChild<QLineEdit*>(ControlName(CDialogProjectInfo::kHostProject))->text().isEmpty());
}

struct OfferedNameCase
{
    const char* name;
    const char* shortName;
    const char* offered;
};

class OfferedIdListName : public ProjectInfoTest, public ::testing::WithParamInterface<OfferedNameCase>
{
};

TEST_P(OfferedIdListName, IsTheShortNameWithoutSeparators)
{
    // Replaces the project set by the fixture with one that has the short name of the case.
    auto project = model.Make("IProject");
    project->Set(QStringLiteral("ShortName"), Variant(QString::fromUtf8(GetParam().shortName)));
    model.application->Set(QStringLiteral("CurrentProject"), Obj(project));
    // An empty path stands for a cancelled save dialog. The request is recorded all the same, and
    // that is all this test needs.
    ui.answerPath(QString());
    Run(true);
    ASSERT_EQ(ui.dialogRequests().size(), 1);
    const platform::FileDialogOptions& options = ui.dialogRequests()[0].options;
    EXPECT_EQ(options.fileName, QString::fromUtf8(GetParam().offered));
    EXPECT_EQ(options.defaultSuffix, QStringLiteral("xml"));
    EXPECT_EQ(options.filter, QStringLiteral("Soubor XML (*.xml)|*.xml||"));
}

// Both kinds of slash become "_" while dots stay, so "../a\b" gives ".._a_b" and the name cannot
// lead into another folder.
INSTANTIATE_TEST_SUITE_P(Cases, OfferedIdListName,
                         ::testing::Values(OfferedNameCase{"Plain", "Rodinný dům", "Rodinný dům_IDlist"},
                                           OfferedNameCase{"Separators", "../a\\b", ".._a_b_IDlist"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ProjectInfoTest, TheButtonWritesTheStoreysElementsToTheChosenFile)
{
    ui.answerPath(Path());
    Run(true);
    EXPECT_TRUE(ui.messageIds().isEmpty());
    // Joins three facts into one string: the project's name, the number of elements below the
    // root, 5, and the id of the wall, 7.
    EXPECT_EQ(XPath(Path(), QStringLiteral("concat(/DomalProject/@name, ' ', count(/DomalProject/*), "
                                           "' ', /DomalProject/Walls/Wall/@id)")),
              QStringLiteral("Rodinný dům 5 7"));
}

TEST_F(ProjectInfoTest, AHostErrorShowsAMessageAndWritesNoFile)
{
    // An earlier file at the chosen path shows whether a failed run touches what was there.
    QFile old(Path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("<earlier/>");
    old.close();
    // Makes one call to the host fail while the elements are being read, after the path has been
    // chosen.
    model.support->Fail(QStringLiteral("GetPos"), platform::E_FAIL);
    ui.answerPath(Path());
    Run(true);
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{25});
    QFile kept(Path());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("<earlier/>"));
}

TEST_F(ProjectInfoTest, WithoutAProjectInTheHostTheButtonDoesNothing)
{
    // An empty variant stands for a host with no open project; the button then stops before it
    // asks for a path.
    model.application->Set(QStringLiteral("CurrentProject"), Variant());
    Run(true);
    EXPECT_TRUE(ui.dialogRequests().isEmpty());
    EXPECT_TRUE(ui.messageIds().isEmpty());
}

} // namespace

#include "CQuarnDomalProject.h"

#include "doc/tests/DocumentTestSupport.h"
#include "files/FileSetJournal.h"
#include "files/DiskSteps.h"
#include "projectfile/PatternFileName.h"
#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"
#include "doc/parts/DocumentHost.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "FolderCopy.h"
#include "FolderFingerprint.h"
#include "HostileJournals.h"

#include <cerrno>
#include <csignal>
#include <functional>
#include <utility>

#include <unistd.h>

namespace {

struct FolderCase
{
    const char* name;
    const char* list;
    const char* folder;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class ProjectFolders : public testing::TestWithParam<FolderCase>
{
};

TEST_P(ProjectFolders, LieBesideTheListInLowerCase)
{
    EXPECT_EQ(GetProjectFolder(QString::fromUtf8(GetParam().list)), QString::fromUtf8(GetParam().folder));
}

const FolderCase kFolderCases[] = {
    {"Plain", "/stavby/Dum.xml", "/stavby/dum_soubory/"},
    {"UpperCaseExtension", "/Stavby/DUM.XML", "/Stavby/dum_soubory/"},
    {"DotsInTheName", "/a/Byt.A.XML", "/a/byt.a_soubory/"},
    {"XmlInsideTheName", "/a/Dum.xml.xml", "/a/dum.xml_soubory/"},
};

INSTANTIATE_TEST_SUITE_P(HostProject, ProjectFolders, testing::ValuesIn(kFolderCases),
                         [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

class HostProjectTest : public testing::Test
{
protected:
    HostProjectTest() { project.open = true; }

    QString ListPath(const char* name = "Dum.xml") const { return fixture.FilePath(name); }
    QString InFolder(const QString& name) const { return project.projectFolder + name; }

    // A new document of the list saved under its new name.
    QString AddNew()
    {
        fixture.document->Host().NameHostEntry({});
        project.AddProjectDocument();
        return std::as_const(*fixture.document).Host().Binding().fileName;
    }

    static void Write(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(WriteAll(path, bytes)); }

    DocumentFixture fixture;
    CQuarnDomalProject project{*fixture.document};
};

TEST_F(HostProjectTest, DocumentsAreNumberedOnAndNeverReuseANumber)
{
    project.CreateList(ListPath(), QStringLiteral("Dum"));
    EXPECT_EQ(project.projectFolder, QDir(fixture.FilePath("")).filePath("dum_soubory") + '/');
    EXPECT_EQ(AddNew(), "dum_0.xml");
    EXPECT_EQ(AddNew(), "dum_1.xml");
    EXPECT_TRUE(QFileInfo::exists(InFolder("dum_1.xml")));
    EXPECT_TRUE(project.RemoveListedDocument(QStringLiteral("dum_0.xml")));
    EXPECT_EQ(AddNew(), "dum_2.xml");

    // The list file read back as the next session reads it.
    CQuarnDomalProject next(*fixture.document);
    ASSERT_TRUE(next.ReadList(ListPath(), QStringLiteral("DUM")));
    EXPECT_EQ(next.lastIndex, 3);
    QStringList names;
    for (const CQuarnDomalProject::Entry& entry : next.Entries())
        names << entry.fileName;
    EXPECT_EQ(names, QStringList({"dum_1.xml", "dum_2.xml"}));
    EXPECT_EQ(next.listTitle, "dum");
}

// The list's stored count and its documents' names, and the name the next
// new document takes: never one the list holds.
struct NextNameCase
{
    const char* name;
    const char* count; // the root's lastIndex, empty: none
    QStringList listed;
    const char* next;
};

void PrintTo(const NextNameCase& c, std::ostream* os) { *os << c.name; }

class NextDocumentName : public HostProjectTest, public testing::WithParamInterface<NextNameCase>
{
};

TEST_P(NextDocumentName, IsNoListedName)
{
    const NextNameCase& c = GetParam();
    QByteArray list = R"(<QuarnDomalProject domalProject="Dum")";
    if (*c.count)
        list += QByteArray(" lastIndex=\"") + c.count + "\"";
    list += "><QuarnDocList>";
    for (const QString& name : c.listed)
        list += "<QuarnDoc fileName=\"" + name.toUtf8() + "\" count=\"1\"/>";
    Write(ListPath(), list + "</QuarnDocList></QuarnDomalProject>");
    ASSERT_TRUE(project.ReadList(ListPath(), QStringLiteral("Dum")));
    // The folder the documents are saved into, as the list's creation made it.
    ASSERT_TRUE(QDir().mkpath(project.projectFolder));
    const QString next = AddNew();
    EXPECT_EQ(next, c.next);
    EXPECT_FALSE(c.listed.contains(next));
    EXPECT_EQ(project.Entries().size(), c.listed.size() + 1);
}

const NextNameCase kNextNameCases[] = {
    {"NoCountBelowTheListedNames", "", {"dum_0.xml", "dum_4.xml"}, "dum_5.xml"},
    {"LargestInt32Listed", "", {"dum_2147483647.xml"}, "dum_2147483648.xml"},
    {"CountAtTheLargestInt32", "2147483647", {"dum_2147483647.xml"}, "dum_2147483648.xml"},
    {"LargestInt64Listed", "9223372036854775807", {"dum_9223372036854775807.xml", "dum_0.xml"}, "dum_1.xml"},
};

INSTANTIATE_TEST_SUITE_P(HostProject, NextDocumentName, testing::ValuesIn(kNextNameCases),
                         [](const testing::TestParamInfo<NextNameCase>& info) { return info.param.name; });

// Every file of the list's folder and of the project folder with the digest
// of its bytes.
QMap<QString, QString> Digests(const QStringList& folders)
{
    QMap<QString, QString> digests;
    for (const QString& folder : folders) {
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            QFile file(QDir(folder).filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            digests.insert(file.fileName(), QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()));
        }
    }
    return digests;
}

int RefuseEveryWrite(platform::DiskStep step) { return step == platform::DiskStep::Write ? ENOSPC : 0; }

// The list is written in the document save's transaction: on a full disk
// neither the document nor the list changes, the list in memory names no
// document that is not there, and the user reads why.
TEST_F(HostProjectTest, OnAFullDiskNeitherTheDocumentNorTheListChanges)
{
    project.CreateList(ListPath(), QStringLiteral("Dum"));
    ASSERT_EQ(AddNew(), "dum_0.xml");
    const QStringList folders{QFileInfo(ListPath()).path(), project.projectFolder};
    const QMap<QString, QString> before = Digests(folders);
    const qsizetype shown = fixture.ui.messages().size();

    platform::SetDiskStepObserver(RefuseEveryWrite);
    AddNew();
    platform::SetDiskStepObserver(nullptr);

    EXPECT_EQ(Digests(folders), before);
    ASSERT_EQ(project.Entries().size(), 1);
    ASSERT_EQ(fixture.ui.messages().size(), shown + 1);
    EXPECT_TRUE(fixture.ui.messages().last().text.contains(u"na disku není dost volného místa"))
        << qPrintable(fixture.ui.messages().last().text);

    // The next save enters the document under a new number and writes both.
    const QString next = AddNew();
    CQuarnDomalProject read(*fixture.document);
    ASSERT_TRUE(read.ReadList(ListPath(), QStringLiteral("Dum")));
    ASSERT_EQ(read.Entries().size(), 2);
    EXPECT_EQ(read.Entries().last().fileName, next);
    EXPECT_TRUE(QFileInfo::exists(InFolder(next)));
}

// The document as the transfer hands it over, without a test's help between
// the tries: a save the full disk refused gives it no entry name and writes
// nothing, and the retry once space is free writes it with the list naming it.
struct RetryCase
{
    const char* name;
    // The document's entry name before the first try (empty: a new one).
    const char* entryName;
};

void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class HandOverRetry : public HostProjectTest, public testing::WithParamInterface<RetryCase>
{
};

TEST_P(HandOverRetry, AfterAFullDiskTheRetryListsTheDocument)
{
    project.CreateList(ListPath(), QStringLiteral("Dum"));
    ASSERT_EQ(AddNew(), "dum_0.xml");
    fixture.document->Host().NameHostEntry(QString::fromUtf8(GetParam().entryName));
    const QStringList folders{QFileInfo(ListPath()).path(), project.projectFolder};
    const QMap<QString, QString> before = Digests(folders);
    const int64_t lastIndex = project.lastIndex;

    platform::SetDiskStepObserver(RefuseEveryWrite);
    const bool stored = project.AddProjectDocument();
    platform::SetDiskStepObserver(nullptr);

    EXPECT_FALSE(stored);
    EXPECT_EQ(Digests(folders), before);
    EXPECT_EQ(std::as_const(*fixture.document).Host().Binding().fileName, QString::fromUtf8(GetParam().entryName));
    EXPECT_EQ(project.lastIndex, lastIndex);
    ASSERT_EQ(project.Entries().size(), 1);

    ASSERT_TRUE(project.AddProjectDocument());
    const QString entry = std::as_const(*fixture.document).Host().Binding().fileName;
    CQuarnDomalProject read(*fixture.document);
    ASSERT_TRUE(read.ReadList(ListPath(), QStringLiteral("Dum")));
    ASSERT_EQ(read.Entries().size(), 2);
    EXPECT_EQ(read.Entries().last().fileName, entry);
    EXPECT_TRUE(QFileInfo::exists(InFolder(entry)));
}

const RetryCase kRetryCases[] = {
    {"NewDocument", ""},
    // A name the list lost (an earlier session's failed save gave it).
    {"NamedButUnlisted", "dum_7.xml"},
};

INSTANTIATE_TEST_SUITE_P(HostProject, HandOverRetry, testing::ValuesIn(kRetryCases),
                         [](const testing::TestParamInfo<RetryCase>& info) { return info.param.name; });

// A writer of a list over an earlier list "Zaloha.xml" and its folder.
struct ListOverEarlierCase
{
    const char* name;
    void (*write)(CQuarnDomalProject& project, const QString& listPath);
};

void PrintTo(const ListOverEarlierCase& c, std::ostream* os) { *os << c.name; }

class ListOverAnEarlierOne : public HostProjectTest, public testing::WithParamInterface<ListOverEarlierCase>
{
};

// On a full disk the earlier list and every file of its folder stay as they
// were to the byte, as do the project's own files, and the user reads which
// file could not be written and why.
TEST_P(ListOverAnEarlierOne, OnAFullDiskLeavesEveryEarlierFileAndTellsWhy)
{
    project.CreateList(ListPath(), QStringLiteral("Dum"));
    AddNew();
    AddNew();
    Write(InFolder("dum_1.xml"), R"(<QuarnDoc><PatternList><Pattern name="Kriz"/></PatternList></QuarnDoc>)");
    Write(InFolder("dum_1_Kriz.xml"), "<Pattern/>");
    const QString earlier = ListPath("Zaloha.xml");
    const QString earlierFolder = GetProjectFolder(earlier);
    ASSERT_TRUE(QDir().mkpath(earlierFolder));
    Write(earlier, R"(<QuarnDomalProject domalProject="Dum" lastIndex="2"><QuarnDocList>)"
                   R"(<QuarnDoc fileName="zaloha_0.xml" count="1"/></QuarnDocList></QuarnDomalProject>)");
    for (const char* name : {"zaloha_0.xml", "zaloha_1.xml", "zaloha_1_Kriz.xml"})
        Write(earlierFolder + QString::fromLatin1(name), QByteArray("earlier ") + name);
    const QStringList folders{QFileInfo(ListPath()).path(), project.projectFolder, earlierFolder};
    const QMap<QString, QString> before = Digests(folders);
    const qsizetype shown = fixture.ui.messages().size();

    platform::SetDiskStepObserver(RefuseEveryWrite);
    GetParam().write(project, earlier);
    platform::SetDiskStepObserver(nullptr);

    EXPECT_EQ(Digests(folders), before);
    ASSERT_EQ(fixture.ui.messages().size(), shown + 1);
    const QString text = fixture.ui.messages().last().text;
    EXPECT_TRUE(text.contains(u"na disku není dost volného místa")) << qPrintable(text);
    EXPECT_TRUE(text.contains(QFileInfo(ListPath()).path())) << qPrintable(text);
}

const ListOverEarlierCase kListOverEarlierCases[] = {
    {"CopyOfTheProject",
     [](CQuarnDomalProject& project, const QString& listPath) { EXPECT_FALSE(project.SaveProjectCopy(listPath)); }},
    {"NewList",
     [](CQuarnDomalProject& project, const QString& listPath) { project.CreateList(listPath, QStringLiteral("Dum")); }},
};

INSTANTIATE_TEST_SUITE_P(HostProject, ListOverAnEarlierOne, testing::ValuesIn(kListOverEarlierCases),
                         [](const testing::TestParamInfo<ListOverEarlierCase>& info) { return info.param.name; });

int g_killAtStep = 0;
int g_stepsTaken = 0;

int KillAtDiskStep(platform::DiskStep)
{
    if (++g_stepsTaken == g_killAtStep)
        ::raise(SIGKILL);
    return 0;
}

// The change made in a child that is killed before the change's step-th
// change on the disk (or that makes it whole when it has fewer).
quarntest::ChildEnd MadeKilledAtDiskStep(int32_t step, const std::function<void()>& change)
{
    return quarntest::RunInChild([step, &change] {
        g_killAtStep = step;
        g_stepsTaken = 0;
        platform::SetDiskStepObserver(KillAtDiskStep);
        change();
        return 0;
    });
}

// The process ends before each change on the disk that the save of a new
// document makes in turn: the list read next names the document exactly
// when the document is there.
TEST_F(HostProjectTest, AKilledSaveLeavesTheListAndItsDocumentsOfOneSave)
{
    project.CreateList(ListPath(), QStringLiteral("Dum"));
    ASSERT_EQ(AddNew(), "dum_0.xml");
    const QString list = ListPath();
    QFile kept(list);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray oldList = kept.readAll();
    kept.close();
    // Each step starts from the list of one document and nothing else that
    // the saves leave (temporary files, second names, a journal).
    const auto startOver = [&] {
        const QDir folder(project.projectFolder);
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
            if (name != u"dum_0.xml")
                QFile::remove(folder.filePath(name));
        }
        const QDir listFolder(QFileInfo(list).path());
        for (const QString& name : listFolder.entryList({QStringLiteral("Dum.xml*")}, QDir::Files | QDir::Hidden))
            QFile::remove(listFolder.filePath(name));
        Write(list, oldList);
    };
    int32_t step = 1;
    for (;; ++step) {
        startOver();
        ASSERT_TRUE(project.ReadList(list, QStringLiteral("Dum")));
        const quarntest::ChildEnd end = MadeKilledAtDiskStep(step, [this] { AddNew(); });
        const bool finished = end.ExitedWith(0);
        ASSERT_TRUE(finished || end.KilledBy(SIGKILL)) << "step " << step << ": " << end;

        CQuarnDomalProject read(*fixture.document);
        ASSERT_TRUE(read.ReadList(list, QStringLiteral("Dum"))) << "step " << step;
        const bool listed = read.Entries().size() == 2;
        EXPECT_EQ(listed, QFileInfo::exists(InFolder(QStringLiteral("dum_1.xml")))) << "step " << step;
        if (finished) {
            EXPECT_TRUE(listed);
            break;
        }
    }
    EXPECT_GT(step, 4) << "both files written and renamed at least";
    // A save the next read finished is told as at a project's own open.
    const QList<uint32_t> told = fixture.ui.messageIds();
    EXPECT_TRUE(told.contains(1650) || told.contains(1651)) << "no finished save was told";
    for (const uint32_t id : told)
        EXPECT_TRUE(id == 1650 || id == 1651) << id;
}

// The same kills, then the whole host project (the list and its folder)
// copied, as to a stick or a backup: the copy recovers itself, its list
// naming the new document exactly when the copy holds it, and leaves the
// original as the crash left it.
TEST_F(HostProjectTest, AKilledSaveOfAHostProjectCopiedWholeRecoversInTheCopy)
{
    const QString list = ListPath();
    const QString original = QFileInfo(list).path();
    project.CreateList(list, QStringLiteral("Dum"));
    ASSERT_EQ(AddNew(), "dum_0.xml");
    const std::map<QString, QByteArray> pristine = FolderFingerprint(original);
    QFile kept(list);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray oldList = kept.readAll();
    kept.close();
    QTemporaryDir elsewhere;
    int32_t step = 1;
    for (;; ++step) {
        // Each step starts from the list of one document and nothing else.
        for (const auto& [name, what] : FolderFingerprint(original)) {
            if (!pristine.count(name))
                QFile::remove(original + name);
        }
        QFile::remove(list);
        Write(list, oldList);
        ASSERT_EQ(FolderFingerprint(original), pristine) << "step " << step;
        ASSERT_TRUE(project.ReadList(list, QStringLiteral("Dum")));
        const quarntest::ChildEnd end = MadeKilledAtDiskStep(step, [this] { AddNew(); });
        const bool finished = end.ExitedWith(0);
        ASSERT_TRUE(finished || end.KilledBy(SIGKILL)) << "step " << step << ": " << end;
        const std::map<QString, QByteArray> crashed = FolderFingerprint(original);
        const QString copy = elsewhere.filePath(QStringLiteral("kopie%1").arg(step));
        ASSERT_TRUE(CopyFolderTree(original, copy));
        const QString copiedList = QDir(copy).filePath(QFileInfo(list).fileName());

        CQuarnDomalProject read(*fixture.document);
        ASSERT_TRUE(read.ReadList(copiedList, QStringLiteral("Dum"))) << "step " << step;

        const bool listed = read.Entries().size() == 2;
        EXPECT_EQ(listed, QFileInfo::exists(read.projectFolder + QStringLiteral("dum_1.xml"))) << "step " << step;
        EXPECT_FALSE(QFileInfo::exists(platform::FileSetJournal::PathOf(copiedList))) << "step " << step;
        for (const auto& [name, what] : FolderFingerprint(copy))
            EXPECT_FALSE(name.contains(QStringLiteral(".quarn-"))) << "step " << step << ": " << qPrintable(name);
        EXPECT_EQ(FolderFingerprint(original), crashed) << "step " << step << ": the copy's open left the original";
        if (finished) {
            EXPECT_TRUE(listed);
            break;
        }
    }
    EXPECT_GT(step, 4) << "both files written and renamed at least";
}

TEST_F(HostProjectTest, RemovingADocumentDeletesOnlyItsOwnFiles)
{
    project.CreateList(ListPath(), QStringLiteral("Dum"));
    AddNew();
    AddNew();
    for (const char* name : {"dum_1_Kriz.xml", "dum_10.xml", "dum_12_Kriz.xml", "dum_1.jpg"})
        Write(InFolder(QString::fromLatin1(name)), "<x/>");
    EXPECT_FALSE(project.RemoveListedDocument(QStringLiteral("dum_7.xml")));
    EXPECT_TRUE(project.RemoveListedDocument(QStringLiteral("dum_1.xml")));
    EXPECT_EQ(QDir(project.projectFolder).entryList(QDir::Files),
              QStringList({"dum_0.xml", "dum_1.jpg", "dum_10.xml", "dum_12_Kriz.xml"}));
    ASSERT_EQ(project.Entries().size(), 1);
}

TEST_F(HostProjectTest, AListOfAnotherHostProjectIsRefusedAndNamesIt)
{
    project.CreateList(ListPath(), QStringLiteral("Dum"));
    CQuarnDomalProject other(*fixture.document);
    other.open = true;
    EXPECT_FALSE(other.ReadList(ListPath(), QStringLiteral("Chata")));
    EXPECT_EQ(other.hostProjectName, "Dum");
    EXPECT_FALSE(other.open);
    EXPECT_TRUE(other.listPath.isEmpty());
    Write(ListPath("broken.xml"), "<QuarnDomalProject");
    EXPECT_FALSE(other.ReadList(ListPath("broken.xml"), QStringLiteral("Dum")));
}

// A received host project whose documents' folder is a link, with a
// journal beside its list: opening the list follows the journal nowhere,
// neither into the folder the link leads to nor over another file of the
// list's folder.
struct ListFolderLinkCase
{
    const char* name;
    // Where "dum_soubory" leads, relative to the list's folder; empty: to
    // the decoy.
    const char* linkTo;
    QByteArray (*entry)(const hostilejournal::Setting&);
};

void PrintTo(const ListFolderLinkCase& c, std::ostream* os) { *os << c.name; }

const ListFolderLinkCase kListFolderLinkCases[] = {
    {"ToAnotherFolder", "",
     [](const hostilejournal::Setting& s) { return hostilejournal::Removal(s.FromFolder(s.Victim()), s.Victim()); }},
    {"ToTheListsOwnFolder", ".",
     [](const hostilejournal::Setting& s) {
         hostilejournal::Write(s.InFolder(QStringLiteral(".bashrc")), "the user's own settings");
         const QByteArray fresh = hostilejournal::Brought(s, ".bashrc");
         return hostilejournal::Replacement(".bashrc", fresh, s.InFolder(QString::fromLatin1(fresh)));
     }},
};

class ListFolderLink : public HostProjectTest, public testing::WithParamInterface<ListFolderLinkCase>
{
};

TEST_P(ListFolderLink, LeadsTheListsJournalNowhere)
{
    project.CreateList(ListPath(), QStringLiteral("Dum"));
    QTemporaryDir decoy;
    const QString listFolder = QFileInfo(ListPath()).absolutePath();
    ASSERT_TRUE(QDir(project.projectFolder).removeRecursively());
    const QByteArray linkTo = *GetParam().linkTo != 0 ? QByteArray(GetParam().linkTo) : QFile::encodeName(decoy.path());
    ASSERT_EQ(::symlink(linkTo.constData(), QFile::encodeName(QDir(listFolder).filePath("dum_soubory")).constData()), 0);
    const hostilejournal::Setting setting{platform::FileSetJournal::PathOf(ListPath()), listFolder, decoy.path()};
    hostilejournal::Write(setting.Victim(), "the user's other file");
    hostilejournal::Write(setting.journal, hostilejournal::OwnJournal(setting, GetParam().entry(setting)));
    const std::map<QString, QByteArray> decoyBefore = FolderFingerprint(decoy.path());
    const std::map<QString, QByteArray> listFolderBefore = FolderFingerprint(listFolder);

    CQuarnDomalProject received(*fixture.document);
    received.ReadList(ListPath(), QStringLiteral("Dum"));

    EXPECT_EQ(FolderFingerprint(decoy.path()), decoyBefore);
    EXPECT_EQ(FolderFingerprint(listFolder), listFolderBefore);
}

INSTANTIATE_TEST_SUITE_P(HostProject, ListFolderLink, testing::ValuesIn(kListFolderLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostProjectTest, TheOrderHeaderIsWrittenOnceAndCarriedIntoANewList)
{
    Write(ListPath("Stary.xml"), R"(<?xml version="1.0" encoding="UTF-8"?>)"
                                 R"(<QuarnDomalProject domalProject="Dum" lastIndex="4"><QuarnDocList/></QuarnDomalProject>)");
    ASSERT_TRUE(project.ReadList(ListPath("Stary.xml"), QStringLiteral("dum")));
    EXPECT_FLOAT_EQ(project.order.vatRate, 20.0f);
    project.order.orderNumber = QStringLiteral("17/2026");
    project.order.informationLines = {QStringLiteral("první")};
    project.SaveProjectList();
    project.SaveProjectList();
    platform::XmlDocument saved;
    ASSERT_TRUE(saved.load(ListPath("Stary.xml")));
    EXPECT_EQ(saved.elements("Order").size(), 1);
    EXPECT_EQ(saved.elements("Customer").size(), 1);
    EXPECT_EQ(saved.elements("Line").size(), 1);
    EXPECT_EQ(saved.root().firstChild().name(), "QuarnDocList");
    EXPECT_EQ(saved.root().attribute("quarn"), fixture.document->ProductText());

    project.CreateList(ListPath("Novy.xml"), QStringLiteral("Dum"));
    ASSERT_TRUE(saved.load(ListPath("Novy.xml")));
    EXPECT_EQ(saved.elements("Order").value(0).attribute("number"), "17/2026");
    EXPECT_EQ(saved.root().attribute("lastIndex"), "0");
}

TEST_F(HostProjectTest, ACopyTakesEveryDocumentWithItsPatternsAndLeavesTheProjectAsItWas)
{
    project.CreateList(ListPath(), QStringLiteral("Dum"));
    AddNew();
    AddNew();
    Write(InFolder("dum_1.xml"), R"(<QuarnDoc><PatternList><Pattern name="Kříž"/><Pattern name="../../uteceny"/>)"
                                 R"(<Pattern name="chybi"/></PatternList></QuarnDoc>)");
    Write(InFolder("dum_1_Kříž.xml"), "<Pattern/>");
    // A pattern name that would lead out of the folder is read and written
    // under its safe file name, as the project's save names it.
    Write(PatternFilePath(InFolder("dum_1_"), "../../uteceny", ".xml"), "<Pattern/>");

    project.SaveProjectCopy(ListPath("ZALOHA.xml"));
    const QString copy = GetProjectFolder(ListPath("ZALOHA.xml"));
    const QString escaped = QFileInfo(PatternFilePath("zaloha_1_", "../../uteceny", ".xml")).fileName();
    EXPECT_EQ(QDir(copy).entryList(QDir::Files),
              QStringList({"zaloha_0.xml", "zaloha_1.xml", escaped, "zaloha_1_Kříž.xml"}));
    CQuarnDomalProject copied(*fixture.document);
    ASSERT_TRUE(copied.ReadList(ListPath("ZALOHA.xml"), QStringLiteral("Dum")));
    EXPECT_EQ(copied.Entries().value(1).fileName, "zaloha_1.xml");
    EXPECT_EQ(project.Entries().value(1).fileName, "dum_1.xml");
    EXPECT_TRUE(QFileInfo::exists(InFolder("dum_1.xml")));

    // Onto the list itself in other letters: only the list is saved.
    project.SaveProjectCopy(project.listPath.toUpper());
    EXPECT_FALSE(QFileInfo::exists(GetProjectFolder(project.listPath.toUpper())));
    EXPECT_EQ(QDir(project.projectFolder).entryList(QDir::Files).size(), 4);
}

// The autosave's copy with the open document in it, made at a tick: the
// copy's list names the open document beside the others, and the open
// document stays the project's own (its file, title, undo and unsaved
// mark), so the user's next Save goes where it went before.
TEST_F(HostProjectTest, TheCopyWithTheOpenDocumentLeavesTheOpenDocumentAsItWas)
{
    project.CreateList(ListPath(), QStringLiteral("Dum"));
    AddNew();
    const QString opened = AddNew();
    CQuarnDoc& doc = *fixture.document;
    const QString path = doc.PathName();
    const QString title = doc.Title();
    doc.SetModifiedFlag(true);

    ASSERT_EQ(project.SaveAutoSaveCopyWithOpenDocument(ListPath("quarn_autosave.xml")), std::nullopt);

    EXPECT_EQ(doc.PathName(), path);
    EXPECT_EQ(doc.Title(), title);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(std::as_const(doc).Host().Binding().fileName, opened);
    CQuarnDomalProject copied(doc);
    ASSERT_TRUE(copied.ReadList(ListPath("quarn_autosave.xml"), QStringLiteral("Dum")));
    ASSERT_EQ(copied.Entries().size(), 2);
    EXPECT_TRUE(QFileInfo::exists(copied.projectFolder + copied.Entries().value(1).fileName));
    EXPECT_EQ(project.Entries().value(1).fileName, opened);
}

} // namespace

#include "DocumentTestSupport.h"
#include "doc/DocumentParts.h"
#include "RecordingHostLink.h"
#include "RecordingHostProject.h"

#include "doc/AutoSaveFolder.h"
#include "doc/AutoSaveSlots.h"

#include "area/CPolygonTileArea.h"
#include "pattern/CPattern.h"
#include "files/DiskSteps.h"
#include "strings/ResStrings.h"
#include "undo/CUndoRecord.h"
#include "doc/parts/DocumentAutoSave.h"
#include "doc/parts/DocumentHost.h"
#include "doc/parts/DocumentOffer.h"
#include "hostside/CDomalSideRecord.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <ostream>

namespace {

using namespace Qt::StringLiterals;

const QString kCopy = QStringLiteral("quarn_autosave.xml");

QByteArray AutoSaveIni(const char* enabled, const char* minutes)
{
    return QByteArray("[AutoSave]\nEnabled=") + enabled + "\nMinutes=" + minutes + "\n";
}

mode_t FolderMode(const QString& path)
{
    struct stat info{};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// ---- The timer ----

struct TimerCase {
    const char* name;
    const char* enabled;
    const char* minutes;
    int32_t instance;
    std::optional<int32_t> period;
};

void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class AutoSaveTimerTest : public testing::TestWithParam<TimerCase> {};

TEST_P(AutoSaveTimerTest, RunsAtTheSetMinutesOnlyWhenOn)
{
    const TimerCase& c = GetParam();
    DocumentFixture f(false, AutoSaveIni(c.enabled, c.minutes), c.instance);
    f.frame.autoSavePeriod = 1; // a timer left from before goes first
    EXPECT_EQ(f.document->AutoSaving().StartAutoSaveTimer(), 0);
    EXPECT_EQ(f.frame.autoSavePeriod, c.period);
    EXPECT_TRUE(f.ui.messages().isEmpty());
}

const TimerCase kTimerCases[] = {
    {"ZeroMinutes", "1", "0", 0, 180000},
    {"NegativeMinutes", "1", "-2", 0, 180000},
    {"EmptyMinutes", "1", "", 0, 180000},
    {"TwoMinutes", "1", "2", 0, 120000},
    {"BeyondTheTimersRange", "1", "100000", 0, 2147483647},
    {"Disabled", "0", "2", 0, std::nullopt},
    // Every instance keeps copies, each in its own slot.
    {"SecondInstance", "1", "2", 1, 120000},
};

INSTANTIATE_TEST_SUITE_P(Cases, AutoSaveTimerTest, testing::ValuesIn(kTimerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutoSaveTimerFailureTest, ATimerThatCannotBeSetIsReportedAndAutosaveStaysOff)
{
    DocumentFixture f(false, AutoSaveIni("1", "2"));
    f.frame.timerCanStart = false;
    f.document->AutoSaving().StartAutoSaveTimer();
    EXPECT_FALSE(f.frame.autoSavePeriod.has_value());
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{101});
}

// ---- Writing and recovering the copy ----

// What a killed program left in its slot, copied into a folder that no
// running document holds.
QString LeftBehind(const QString& slot, const QString& to)
{
    QDirIterator files(slot, {QStringLiteral("quarn_autosave*")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = QDir(to).filePath(QDir(slot).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
    return to;
}

// A modified project of one 3000 x 2500 wall with an area off the wall, a
// pattern and one undo record, saved once as the user's file.
class AutoSaveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        WallDefinition wall;
        wall.width = 3000;
        wall.height = 2500;
        f.frame.wallAnswer = wall;
        ASSERT_TRUE(doc.OnNewDocument());
        ASSERT_TRUE(doc.OnNewDocument());
        ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("koupelna.xml")));
        auto* area = new CPolygonTileArea(doc);
        for (const QPoint v : {QPoint(5000, 5000), QPoint(5100, 5000), QPoint(5100, 5100), QPoint(5000, 5100)})
            area->AppendVertex(true, v.x(), v.y());
        area->OnShapeChanged();
        DocumentParts::Project(doc).tileAreas.Add(area, false, false);
        DocumentParts::Project(doc).patterns.Add(1, QStringLiteral("Kříž"), true);
        auto record = std::make_shared<CUndoRecord>();
        record->categories = CUndoRecord::UNDO_AREA;
        record->areaFlags = CUndoRecord::UNDO_GAP;
        record->area = area;
        doc.AddUndoRecord(record);
        doc.SetModifiedFlag(true);
    }

    QString Folder() const { return doc.AutoSaving().AutoSaveFolder(); }
    QString InFolder(const QString& name) const { return QDir(Folder()).filePath(name); }
    QStringList Copies() const
    {
        return QDir(Folder()).entryList({QStringLiteral("quarn_autosave*")}, QDir::AllEntries | QDir::System,
                                        QDir::Name);
    }

    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
};

TEST_F(AutoSaveTest, TheCopyIsASnapshotThatLeavesTheProjectAsItWas)
{
    const QString title = doc.Title();
    // Made by the program, the folder is the user's alone.
    ASSERT_TRUE(QDir(Folder()).removeRecursively());
    doc.AutoSaving().AutoSave();

    EXPECT_EQ(Copies(), (QStringList{kCopy, QStringLiteral("quarn_autosave_Kříž.xml")}));
    EXPECT_EQ(FolderMode(Folder()), 0700u);
    EXPECT_EQ(doc.Project().undo.GetCount(), 1);
    EXPECT_EQ(doc.Project().tileAreas.areaCount, 1); // the area off the wall stays
    EXPECT_EQ(doc.Title(), title);
    EXPECT_EQ(doc.PathName(), f.FilePath("koupelna.xml"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.Project().noFile);

    // The copy holds the whole project.
    DocumentFixture other;
    ASSERT_TRUE(other.document->OnOpenDocument(InFolder(kCopy)));
    EXPECT_EQ(other.document->Project().patterns.GetCount(), 1);
    ASSERT_EQ(other.document->Project().walls.size(), 1u);
    EXPECT_EQ(other.document->Project().walls.front()->Bounds(), doc.Project().walls.front()->Bounds());
}

TEST_F(AutoSaveTest, TheNewCopyReplacesTheOldOneAndWhatOnlyTheOldOneNamedGoes)
{
    ASSERT_TRUE(QDir().mkpath(InFolder("quarn_autosave_soubory")));
    ASSERT_TRUE(WriteAll(InFolder("quarn_autosave_soubory/quarn_autosave_0.xml"), "<QuarnDoc/>"));
    ASSERT_TRUE(WriteAll(InFolder("quarn_autosave_Vlna.xml"), "<Pattern/>"));
    ASSERT_TRUE(WriteAll(InFolder(kCopy), "<QuarnDoc/>"));
    ASSERT_TRUE(WriteAll(InFolder("poznamky.txt"), "mine"));
    ASSERT_EQ(::chmod(QFile::encodeName(Folder()).constData(), 0755), 0);

    doc.AutoSaving().AutoSave();

    EXPECT_EQ(Copies(), (QStringList{kCopy, QStringLiteral("quarn_autosave_Kříž.xml")}));
    EXPECT_NE(ReadAll(InFolder(kCopy)), QByteArray("<QuarnDoc/>"));
    EXPECT_EQ(ReadAll(InFolder("poznamky.txt")), QByteArray("mine"));
    // An existing folder keeps the mode its owner gave it.
    EXPECT_EQ(FolderMode(Folder()), 0755u);
}

TEST_F(AutoSaveTest, AnUnmodifiedProjectLeavesNoCopy)
{
    doc.AutoSaving().AutoSave();
    doc.SetModifiedFlag(false);
    doc.AutoSaving().AutoSave();
    EXPECT_TRUE(Copies().isEmpty());
}

// A second instance keeps its copy in a slot of its own in the same
// folder: the first instance's copy and deletion never touch it, and the
// next start in that slot offers it.
TEST_F(AutoSaveTest, TwoInstancesKeepTheirCopiesInSlotsOfTheirOwn)
{
    const QByteArray sameFolder = "[Default paths]\nAutoSaveDir=" + Folder().toUtf8() + "\n";
    auto second = std::make_unique<DocumentFixture>(false, sameFolder, 1);
    CQuarnDoc& other = *second->document;
    auto* area = new CPolygonTileArea(other);
    for (const QPoint v : {QPoint(100, 100), QPoint(900, 100), QPoint(900, 900), QPoint(100, 900)})
        area->AppendVertex(true, v.x(), v.y());
    area->OnShapeChanged();
    DocumentParts::Project(other).tileAreas.Add(area, false, false);
    other.SetModifiedFlag(true);

    other.AutoSaving().AutoSave();
    doc.AutoSaving().AutoSave();
    doc.AutoSaving().DeleteAutoSaveFiles();

    const QString slot = other.AutoSaving().AutoSaveFolder();
    ASSERT_NE(slot, Folder());
    EXPECT_TRUE(Copies().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(QDir(slot).filePath(kCopy)));
    second.reset(); // killed: its slot is free, its copy left
    DocumentFixture next(false, sameFolder, 1);
    next.ui.answerMessage(platform::MessageAnswer::Yes);
    EXPECT_EQ(next.document->AutoSaving().RecoverAutoSave(), 1);
    EXPECT_EQ(std::as_const(*next.document).Project().tileAreas.areaCount, 1);
}

// A start offers the copy of every slot that no running instance holds,
// whichever instance left it; an offered copy goes only when the user said
// Ne to it or its work is safe elsewhere, whatever else ends the offer.
struct SlotOfferCase {
    const char* name;
    int32_t leftIn;         // the slot of the copy a killed program left
    bool leftByARunningOne; // the program that wrote it still runs
    int32_t starting;       // the instance index of the start
    bool hostList;          // a host project's list, reopened or not
    platform::MessageAnswer answer;
    int32_t result;
    bool offered;
    bool copyStays; // after the start's run and its orderly end
};

void PrintTo(const SlotOfferCase& c, std::ostream* os) { *os << c.name; }

class SlotOfferTest : public testing::TestWithParam<SlotOfferCase> {};

TEST_P(SlotOfferTest, OffersEveryFreeSlotAndDeletesOnlyWhatIsSafeElsewhere)
{
    const SlotOfferCase& c = GetParam();
    QTemporaryDir shared;
    const QString folder = shared.filePath(QStringLiteral("autosave"));
    const QByteArray ini = "[Default paths]\nAutoSaveDir=" + folder.toUtf8() + "\n";
    auto writer = std::make_unique<DocumentFixture>(c.hostList, ini, c.leftIn);
    CQuarnDoc& written = *writer->document;
    auto* area = new CPolygonTileArea(written);
    for (const QPoint v : {QPoint(100, 100), QPoint(900, 100), QPoint(900, 900), QPoint(100, 900)})
        area->AppendVertex(true, v.x(), v.y());
    area->OnShapeChanged();
    DocumentParts::Project(written).tileAreas.Add(area, false, false);
    written.SetModifiedFlag(true);
    written.AutoSaving().AutoSave();
    const QString copy = QDir(writer->document->AutoSaving().AutoSaveFolder()).filePath(kCopy);
    ASSERT_TRUE(QFileInfo::exists(copy));
    if (c.hostList) {
        ASSERT_TRUE(WriteAll(copy, "<QuarnDomalProject/>"));
    }
    if (!c.leftByARunningOne)
        writer.reset(); // killed: nothing of its end runs

    DocumentFixture f(c.hostList, ini, c.starting);
    CQuarnDoc& doc = *f.document;
    auto owned = std::make_unique<RecordingHostProject>();
    // The host project's reopening fails: the host is gone, or its
    // save-location dialog was cancelled.
    owned->recovers = c.answer == platform::MessageAnswer::Yes && c.result == 1;
    if (c.hostList)
        doc.Host().SetHostProject(std::move(owned));
    f.ui.answerMessage(c.answer);

    EXPECT_EQ(doc.AutoSaving().RecoverAutoSave(), c.result);
    // The load's own notices follow the offer.
    EXPECT_EQ(f.ui.messageIds().value(0) == 93, c.offered) << f.ui.messageIds().size();
    if (c.result == 1 && !c.hostList) {
        EXPECT_EQ(std::as_const(doc).Project().tileAreas.areaCount, 1);
        EXPECT_TRUE(QFileInfo::exists(QDir(doc.AutoSaving().AutoSaveFolder()).filePath(kCopy)));
    }
    // The run goes on with its work saved, then ends in order.
    doc.SetModifiedFlag(false);
    doc.AutoSaving().AutoSave();
    doc.AutoSaving().DeleteAutoSaveFiles();
    EXPECT_EQ(QFileInfo::exists(copy), c.copyStays);
}

const SlotOfferCase kSlotOfferCases[] = {
    {"AFirstStartTakesOverAKilledSecondInstancesCopy", 1, false, 0, false, platform::MessageAnswer::Yes, 1, true,
     false},
    {"ASecondStartTakesOverAKilledFirstInstancesCopy", 0, false, 1, false, platform::MessageAnswer::Yes, 1, true,
     false},
    {"AStartInTheKilledOnesOwnSlotTakesItOver", 1, false, 1, false, platform::MessageAnswer::Yes, 1, true, false},
    {"ARunningSecondInstancesCopyIsLeftAlone", 1, true, 0, false, platform::MessageAnswer::Yes, 0, false, true},
    {"ARunningFirstInstancesCopyIsLeftAlone", 0, true, 1, false, platform::MessageAnswer::Yes, 0, false, true},
    {"ACopyDeclinedGoes", 1, false, 0, false, platform::MessageAnswer::No, -1, true, false},
    {"AHostCopyNotReopenedStays", 0, false, 0, true, platform::MessageAnswer::Yes, 0, true, true},
    {"AnotherInstancesHostCopyNotReopenedStays", 1, false, 0, true, platform::MessageAnswer::Yes, 0, true, true},
    {"AHostCopyReopenedGoes", 0, false, 0, true, platform::MessageAnswer::Yes, 1, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SlotOfferTest, testing::ValuesIn(kSlotOfferCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The autosave folder's setting changed while the program runs: the copy
// in the folder set before stays under this instance's lock until the new
// folder's slot holds the work, however long the new one cannot be used;
// no other start offers it meanwhile.
TEST_F(AutoSaveTest, ACopyMovesToTheNewFolderOnlyOnceTheWorkIsThere)
{
    const QString before = Folder();
    doc.AutoSaving().AutoSave();
    ASSERT_TRUE(QFileInfo::exists(InFolder(kCopy)));
    const auto setFolder = [&](const QString& folder) {
        doc.ChangeSettings([&](CQuarnSettings& settings) { settings.defaultPaths.autoSaveDir = folder; });
    };
    const QByteArray beforeIni = "[Default paths]\nAutoSaveDir=" + before.toUtf8() + "\n";

    const QString unusable = f.FilePath("soubor");
    ASSERT_TRUE(WriteAll(unusable, "mine"));
    setFolder(unusable);
    doc.AutoSaving().AutoSave();
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{1670});
    {
        DocumentFixture other(false, beforeIni, 1);
        other.ui.answerMessage(platform::MessageAnswer::No);
        EXPECT_EQ(other.document->AutoSaving().RecoverAutoSave(), 0);
        EXPECT_EQ(other.ui.messageIds(), QList<uint32_t>{});
    }
    EXPECT_TRUE(QFileInfo::exists(QDir(before).filePath(kCopy)));

    const QString usable = f.FilePath("novy");
    setFolder(usable);
    doc.AutoSaving().AutoSave();
    EXPECT_TRUE(QFileInfo::exists(QDir(usable).filePath(kCopy)));
    EXPECT_FALSE(QFileInfo::exists(QDir(before).filePath(kCopy)));
    autosave::SlotLock taker;
    EXPECT_EQ(taker.Take(before), autosave::LockTake::Taken);
    EXPECT_EQ(autosave::SlotLock().Take(usable), autosave::LockTake::HeldElsewhere);
}

// The copy kept for an end without a question (a signal that came while the
// close question stood) outlives the program's orderly end only while its
// work is not stored: the question answered Ano with the save done leaves
// nothing to offer at the next start.
TEST_F(AutoSaveTest, AKeptCopyGoesOnlyOnceItsWorkIsStored)
{
    struct Case {
        const char* name;
        platform::MessageAnswer answer;
        bool saved;
        bool copyStays;
    };
    for (const Case& c : {Case{"Ano, saved", platform::MessageAnswer::Yes, true, false},
                          Case{"Ano, the save failed", platform::MessageAnswer::Yes, false, true},
                          Case{"Storno", platform::MessageAnswer::Cancel, true, true}}) {
        SCOPED_TRACE(c.name);
        DocumentFixture run;
        CQuarnDoc& work = *run.document;
        ASSERT_TRUE(work.OnNewDocument());
        work.SetModifiedFlag(true);
        ASSERT_TRUE(work.AutoSaving().KeepWorkForRecovery());
        const QString copy = QDir(work.AutoSaving().AutoSaveFolder()).filePath(kCopy);
        ASSERT_TRUE(QFileInfo::exists(copy));
        run.ui.answerMessage(c.answer);
        run.frame.saveSucceeds = c.saved;
        work.SaveModified();
        work.AutoSaving().DeleteAutoSaveFiles();
        EXPECT_EQ(QFileInfo::exists(copy), c.copyStays);
    }
}

// The program told to end while the copy cannot be written stays open and
// says what stands in the folder's way, with the advice for that cause.
struct TroubleCase {
    const char* name;
    // Puts the trouble in the slot's place; false when it could not.
    std::function<bool(const QString& slot)> make;
    uint32_t advice;
};

void PrintTo(const TroubleCase& c, std::ostream* os) { *os << c.name; }

class WorkNotKeptTest : public AutoSaveTest, public testing::WithParamInterface<TroubleCase>
{
protected:
    void TearDown() override { ::umount2(QFile::encodeName(Folder()).constData(), MNT_DETACH); }
};

TEST_P(WorkNotKeptTest, NamesTheCauseAndWhatToDo)
{
    const TroubleCase& c = GetParam();
    ASSERT_TRUE(c.make(Folder()));

    EXPECT_FALSE(doc.AutoSaving().KeepWorkForRecovery());

    ASSERT_EQ(f.ui.messageIds(), QList<uint32_t>{1674});
    const QString text = f.ui.messages().back().text;
    const QString advice = platform::LoadStr(c.advice);
    ASSERT_FALSE(advice.isEmpty());
    EXPECT_TRUE(text.endsWith(u'\n' + advice)) << qPrintable(text);
}

bool MountTmpfs(const QString& folder, unsigned long flags, const char* options)
{
    return QDir().mkpath(folder)
        && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", flags, options) == 0;
}

const TroubleCase kTroubleCases[] = {
    {"AFileInTheFoldersPlace",
     [](const QString& slot) { return QDir(slot).removeRecursively() && WriteAll(slot, "mine"); }, 1750},
    {"ALinkInTheFoldersPlace",
     [](const QString& slot) {
         return QDir(slot).removeRecursively() && WriteAll(slot + u"_jinde"_s, "mine")
             && QFile::link(slot + u"_jinde"_s, slot);
     },
     1750},
    {"AFolderOfAnotherUser",
     [](const QString& slot) {
         return QDir().mkpath(slot) && ::chown(QFile::encodeName(slot).constData(), 65534, 65534) == 0;
     },
     1752},
    {"AReadOnlyDisk", [](const QString& slot) { return MountTmpfs(slot, MS_RDONLY, "mode=0700"); }, 1751},
    {"AFullDisk",
     [](const QString& slot) {
         if (!MountTmpfs(slot, 0, "size=64k,mode=0700"))
             return false;
         QFile filler(QDir(slot).filePath(u"filler"_s));
         if (!filler.open(QIODevice::WriteOnly))
             return false;
         const QByteArray block(4096, 'x');
         while (filler.write(block) == block.size() && filler.flush()) {
         }
         return true;
     },
     1753},
};

INSTANTIATE_TEST_SUITE_P(Cases, WorkNotKeptTest, testing::ValuesIn(kTroubleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A killed program's copy lies in the folder itself while something stands
// in the way of a slot or of its lock. The copy is offered all the same; an
// instance that can hold no slot of its own writes and deletes nowhere and,
// told to end over unsaved work, stays open saying why.
struct SlotTroubleCase {
    const char* name;
    const char* tmpfs;        // mounted at the folder first (options), or none
    bool runningSecondOne;    // a running instance with its copy in "instance_1"
    int32_t starting;         // the instance index of the start
    std::function<bool(const QString& folder)> obstruct;
    platform::MessageAnswer answer;
    bool toldCopyKept;        // told that the copy stays, nothing lost
    bool copyStays;           // after the run's orderly end
    uint32_t adviceAtTheEnd;  // 1674's advice for unsaved work, 0 kept
};

void PrintTo(const SlotTroubleCase& c, std::ostream* os) { *os << c.name; }

// A shared autosave folder, with documents that write their copies in it.
class SlotFolderTest : public testing::Test
{
protected:
    void TearDown() override { ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH); }

    // A document of one area, modified, with its copy written.
    std::unique_ptr<DocumentFixture> Writer(int32_t index) const
    {
        auto writer = std::make_unique<DocumentFixture>(false, Ini(), index);
        auto* area = new CPolygonTileArea(*writer->document);
        for (const QPoint v : {QPoint(100, 100), QPoint(900, 100), QPoint(900, 900), QPoint(100, 900)})
            area->AppendVertex(true, v.x(), v.y());
        area->OnShapeChanged();
        DocumentParts::Project(*writer->document).tileAreas.Add(area, false, false);
        writer->document->SetModifiedFlag(true);
        writer->document->AutoSaving().AutoSave();
        return writer;
    }
    QByteArray Ini() const { return "[Default paths]\nAutoSaveDir=" + folder.toUtf8() + "\n"; }

    QTemporaryDir shared;
    const QString folder = shared.filePath(u"autosave"_s);
};

class SlotTroubleTest : public SlotFolderTest, public testing::WithParamInterface<SlotTroubleCase> {};

// Writes until the disk takes no more bytes, then no more files.
bool FillTheDisk(const QString& folder)
{
    QFile filler(QDir(folder).filePath(u"filler"_s));
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    for (int32_t i = 0; QFile(QDir(folder).filePath(u"f%1"_s.arg(i))).open(QIODevice::WriteOnly); ++i) {
    }
    return true;
}

// What an older version used as the lock, obstructed: the copy is offered
// all the same.
bool ReplaceTheLock(const QString& folder, const std::function<bool(const QByteArray& lock)>& by)
{
    const QByteArray lock = QFile::encodeName(QDir(folder).filePath(u".quarn_slot.lock"_s));
    // Left by an older version beside the copy; the lock is the folder's.
    ::unlink(lock.constData());
    return by(lock);
}

TEST_P(SlotTroubleTest, OffersTheCopyAndDeletesNothingThatIsNotItsOwn)
{
    const SlotTroubleCase& c = GetParam();
    if (c.tmpfs) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, c.tmpfs), 0);
    }
    const std::unique_ptr<DocumentFixture> running = c.runningSecondOne ? Writer(1) : nullptr;
    const QString runningCopy = QDir(folder).filePath(u"instance_1/"_s + kCopy);
    const QString copy = QDir(folder).filePath(kCopy);
    Writer(0); // killed: its copy and its lock file stay
    ASSERT_TRUE(QFileInfo::exists(copy));
    ASSERT_EQ(QFileInfo::exists(runningCopy), c.runningSecondOne);
    ASSERT_TRUE(c.obstruct(folder));

    DocumentFixture f(false, Ini(), c.starting);
    CQuarnDoc& doc = *f.document;
    f.ui.answerMessage(c.answer);
    doc.AutoSaving().RecoverAutoSave();
    EXPECT_EQ(f.ui.messageIds().value(0), 93u);
    EXPECT_EQ(f.ui.messageIds().contains(1756u), c.toldCopyKept);

    // Told to end over unsaved work.
    doc.SetModifiedFlag(true);
    EXPECT_EQ(doc.AutoSaving().KeepWorkForRecovery(), c.adviceAtTheEnd == 0);
    if (c.adviceAtTheEnd != 0) {
        ASSERT_EQ(f.ui.messageIds().value(f.ui.messageIds().size() - 1), 1674u);
        EXPECT_TRUE(f.ui.messages().back().text.endsWith(u'\n' + platform::LoadStr(c.adviceAtTheEnd)))
            << qPrintable(f.ui.messages().back().text);
    }
    // The run goes on with its work saved, then ends in order.
    doc.SetModifiedFlag(false);
    doc.AutoSaving().AutoSave();
    doc.AutoSaving().DeleteAutoSaveFiles();
    EXPECT_EQ(QFileInfo::exists(copy), c.copyStays);
    EXPECT_EQ(QFileInfo::exists(runningCopy), c.runningSecondOne);
}

constexpr char kSmallDisk[] = "size=256k,nr_inodes=64,mode=0700";

const SlotTroubleCase kSlotTroubleCases[] = {
    {"AFileWhereTheNewSlotWouldBe", nullptr, false, 0,
     [](const QString& folder) { return WriteAll(QDir(folder).filePath(u"instance_1"_s), "mine"); },
     platform::MessageAnswer::Yes, false, true, 1750},
    {"AFullDisk", kSmallDisk, false, 0, FillTheDisk, platform::MessageAnswer::Yes, false, true, 1753},
    {"ARunningInstancesSlotOnAFullDisk", kSmallDisk, true, 1, FillTheDisk, platform::MessageAnswer::Yes, false,
     true, 1753},
    {"AReadOnlyDiskDeclined", "mode=0700", false, 0,
     [](const QString& folder) {
         return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                        "mode=0700")
             == 0;
     },
     platform::MessageAnswer::No, true, true, 1751},
    // Open to others and read-only: offered all the same, as its mode
    // cannot be changed there.
    {"AReadOnlyDiskOpenToOthers", "mode=0700", false, 0,
     [](const QString& folder) {
         const QByteArray path = QFile::encodeName(folder);
         return ::chmod(path.constData(), 0755) == 0
             && ::mount("tmpfs", path.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "mode=0755") == 0;
     },
     platform::MessageAnswer::No, true, true, 1751},
    {"AFolderInTheLocksPlace", nullptr, false, 0,
     [](const QString& folder) {
         return ReplaceTheLock(folder, [](const QByteArray& lock) { return ::mkdir(lock.constData(), 0700) == 0; });
     },
     platform::MessageAnswer::Yes, false, false, 0},
    {"ALinkInTheLocksPlace", nullptr, false, 0,
     [](const QString& folder) {
         return ReplaceTheLock(folder, [&](const QByteArray& lock) {
             return WriteAll(folder + u"_decoy"_s, "mine")
                 && ::symlink(QFile::encodeName(folder + u"_decoy"_s).constData(), lock.constData()) == 0;
         });
     },
     platform::MessageAnswer::Yes, false, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, SlotTroubleTest, testing::ValuesIn(kSlotTroubleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Something done to a running instance's slot from outside (its old lock
// file deleted or replaced, the folder renamed, deleted or replaced by a
// link), then the instance's tick, then another start that declines what
// it is offered: the running instance's copy stays, in a slot it holds.
struct LiveSlotCase {
    const char* name;
    std::function<bool(const QString& slot)> change;
};

void PrintTo(const LiveSlotCase& c, std::ostream* os) { *os << c.name; }

class LiveSlotTest : public SlotFolderTest, public testing::WithParamInterface<LiveSlotCase> {};

TEST_P(LiveSlotTest, NoOtherStartOffersOrDeletesTheRunningInstancesCopy)
{
    std::unique_ptr<DocumentFixture> running = Writer(1);
    const QString slot = running->document->AutoSaving().AutoSaveFolder();
    ASSERT_TRUE(QFileInfo::exists(QDir(slot).filePath(kCopy)));
    ASSERT_TRUE(GetParam().change(slot));
    running->document->AutoSaving().AutoSave();

    DocumentFixture other(false, Ini(), 0);
    other.ui.answerMessage(platform::MessageAnswer::No);
    other.document->AutoSaving().RecoverAutoSave();

    const QString now = running->document->AutoSaving().AutoSaveFolder();
    EXPECT_TRUE(QFileInfo::exists(QDir(now).filePath(kCopy))) << qPrintable(now);
    autosave::SlotLock taker;
    EXPECT_EQ(taker.Take(now), autosave::LockTake::HeldElsewhere);
    // The copy offered after the running one is killed holds its work.
    running.reset();
    DocumentFixture next(false, Ini(), 2);
    next.ui.answerMessage(platform::MessageAnswer::Yes);
    EXPECT_EQ(next.document->AutoSaving().RecoverAutoSave(), 1);
    EXPECT_EQ(std::as_const(*next.document).Project().tileAreas.areaCount, 1);
}

bool Rename(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

const LiveSlotCase kLiveSlotCases[] = {
    {"TheOldLockFileDeleted",
     [](const QString& slot) {
         ::unlink(QFile::encodeName(QDir(slot).filePath(u".quarn_slot.lock"_s)).constData());
         return true;
     }},
    {"TheOldLockFileReplacedByAFile",
     [](const QString& slot) {
         return WriteAll(slot + u"_lock"_s, "") && Rename(slot + u"_lock"_s, QDir(slot).filePath(u".quarn_slot.lock"_s));
     }},
    {"TheSlotFolderRenamed",
     [](const QString& slot) { return Rename(slot, QFileInfo(slot).dir().filePath(u"instance_7"_s)); }},
    {"TheSlotFolderDeleted", [](const QString& slot) { return QDir(slot).removeRecursively(); }},
    {"TheSlotFolderReplacedByALinkToACopy",
     [](const QString& slot) {
         const QString moved = slot + u"_jinde"_s;
         return Rename(slot, moved) && QFile::link(moved, slot);
     }},
    {"TheSlotFolderReplacedByAnotherFolder",
     [](const QString& slot) {
         const QString moved = QFileInfo(slot).dir().filePath(u"odlozeno"_s);
         return Rename(slot, moved) && QDir().mkpath(slot);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, LiveSlotTest, testing::ValuesIn(kLiveSlotCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two starts at once over a killed program's copy, whatever lies where an
// older version kept the slot's lock: while the first start's question
// stands, the second offers nothing; the first's Ne then deletes the copy.
struct OneOfferCase {
    const char* name;
    std::function<bool(const QString& folder)> obstruct;
};

void PrintTo(const OneOfferCase& c, std::ostream* os) { *os << c.name; }

class OneOfferTest : public SlotFolderTest, public testing::WithParamInterface<OneOfferCase> {};

TEST_P(OneOfferTest, ACopyIsOfferedByOneStartAtATime)
{
    Writer(0); // killed
    ASSERT_TRUE(GetParam().obstruct(folder));

    DocumentFixture first(false, Ini(), 0);
    std::optional<DocumentFixture> second;
    first.ui.whileShown([&](const platform::UiMessage&) {
        if (second)
            return;
        second.emplace(false, Ini(), 1);
        second->ui.answerMessage(platform::MessageAnswer::No);
        EXPECT_EQ(second->document->AutoSaving().RecoverAutoSave(), 0);
    });
    first.ui.answerMessage(platform::MessageAnswer::No);
    EXPECT_EQ(first.document->AutoSaving().RecoverAutoSave(), -1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ui.messageIds(), QList<uint32_t>{});
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(kCopy)));
}

const OneOfferCase kOneOfferCases[] = {
    {"NothingInTheWay", [](const QString&) { return true; }},
    {"AFolderInTheOldLocksPlace",
     [](const QString& folder) {
         return ReplaceTheLock(folder, [](const QByteArray& lock) { return ::mkdir(lock.constData(), 0700) == 0; });
     }},
    {"ALinkInTheOldLocksPlace",
     [](const QString& folder) {
         return ReplaceTheLock(folder, [&](const QByteArray& lock) {
             return WriteAll(folder + u"_decoy"_s, "mine")
                 && ::symlink(QFile::encodeName(folder + u"_decoy"_s).constData(), lock.constData()) == 0;
         });
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, OneOfferTest, testing::ValuesIn(kOneOfferCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two starts reach one slot by different paths (a link to it, the folder
// itself): its offer lock is one, so the second is refused while the first
// holds it.
TEST(OfferLockTest, OneLockPerRealFolderHoweverItIsReached)
{
    QTemporaryDir root;
    const QString slot = root.filePath(u"autosave"_s);
    const QString link = root.filePath(u"odkaz"_s);
    ASSERT_TRUE(QDir().mkpath(slot));
    ASSERT_TRUE(QFile::link(slot, link));
    for (const auto& [first, second] : {std::pair{slot, slot}, std::pair{link, slot}, std::pair{link, link}}) {
        SCOPED_TRACE(qPrintable(first + u" then "_s + second));
        autosave::SlotLock held;
        ASSERT_TRUE(held.TakeOffer(first));
        EXPECT_FALSE(autosave::SlotLock().TakeOffer(second));
        held.Release();
        EXPECT_TRUE(autosave::SlotLock().TakeOffer(second));
    }
}

// The autosave folder's setting names a link. One rule for the copies'
// writing and their offer: a link to a folder of the user's own (the folder
// moved to another disk) is followed, and the copy there is written,
// offered and declinable; a link to anything else is refused for both,
// with the same message at every tick.
struct FolderLinkCase {
    const char* name;
    // Makes what the link leads to; false when it could not.
    std::function<bool(const QString& target)> make;
    bool followed;
};

void PrintTo(const FolderLinkCase& c, std::ostream* os) { *os << c.name; }

class FolderLinkTest : public SlotFolderTest, public testing::WithParamInterface<FolderLinkCase> {};

TEST_P(FolderLinkTest, WritesAndOffersThroughTheLinkOrNeither)
{
    const FolderLinkCase& c = GetParam();
    const QString target = shared.filePath(u"jiny_disk"_s);
    ASSERT_TRUE(c.make(target));
    // A copy a killed program left where the link leads.
    Writer(0);
    const QString copy = QDir(target).filePath(kCopy);
    if (QFileInfo(target).isDir()) {
        ASSERT_TRUE(QFile::copy(QDir(folder).filePath(kCopy), copy));
    }
    const QByteArray planted = ReadAll(copy);
    const mode_t targetMode = FolderMode(target);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(target, folder));

    DocumentFixture next(false, Ini(), 0);
    next.ui.answerMessage(platform::MessageAnswer::No);
    EXPECT_EQ(next.document->AutoSaving().RecoverAutoSave(), c.followed ? -1 : 0);
    EXPECT_EQ(next.ui.messageIds(), c.followed ? QList<uint32_t>{93} : QList<uint32_t>{});
    // Declined, it goes; refused, it stays untouched.
    EXPECT_EQ(QFileInfo::exists(copy), !c.followed && QFileInfo(target).isDir());

    next.document->SetModifiedFlag(true);
    next.document->AutoSaving().AutoSave();
    const QString slot = next.document->AutoSaving().AutoSaveFolder();
    // What the link leads to keeps the mode its owner gave it.
    EXPECT_EQ(FolderMode(target), targetMode);
    if (c.followed) {
        EXPECT_TRUE(QFileInfo(QDir(slot).filePath(kCopy)).isFile()) << qPrintable(slot);
        EXPECT_TRUE(QFileInfo(slot).canonicalFilePath().startsWith(QFileInfo(target).canonicalFilePath()));
    } else {
        EXPECT_EQ(next.ui.messageIds(), QList<uint32_t>{1670});
        EXPECT_EQ(ReadAll(copy), planted);
    }
}

const FolderLinkCase kFolderLinkCases[] = {
    {"AFolderOfTheUsersOwn", [](const QString& target) { return QDir().mkpath(target); }, true},
    {"AFolderOfTheUsersOwnSharedWithAGroup",
     [](const QString& target) {
         return QDir().mkpath(target) && ::chmod(QFile::encodeName(target).constData(), 02775) == 0;
     },
     true},
    {"AFolderOfAnotherUser",
     [](const QString& target) {
         return QDir().mkpath(target) && ::chown(QFile::encodeName(target).constData(), 65534, 65534) == 0;
     },
     false},
    {"AFile", [](const QString& target) { return WriteAll(target, "mine"); }, false},
    {"Nothing", [](const QString&) { return true; }, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, FolderLinkTest, testing::ValuesIn(kFolderLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The copy's files with the SHA-256 of each.
std::map<QString, QByteArray> CopyDigests(const QString& folder)
{
    std::map<QString, QByteArray> digests;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        digests[name] = QCryptographicHash::hash(ReadAll(QDir(folder).filePath(name)), QCryptographicHash::Sha256);
    return digests;
}

// A name whose file fits beside "koupelna_" (253 bytes) but not beside
// "quarn_autosave_" (259): the autosave checks the copy's own names and
// says that the copy was not made and why, not that the project was not
// saved; the older copy stays as it was, and the project itself saves.
TEST_F(AutoSaveTest, APatternNameTooLongForTheCopyLeavesTheOlderCopyAndSaysWhy)
{
    doc.AutoSaving().AutoSave();
    const std::map<QString, QByteArray> older = CopyDigests(Folder());
    const QString name(240, QChar(u'a'));
    DocumentParts::Project(doc).patterns.Add(2, name, false);

    doc.AutoSaving().AutoSave();

    EXPECT_EQ(CopyDigests(Folder()), older);
    ASSERT_EQ(f.ui.messageIds(), QList<uint32_t>{1670});
    const QString text = f.ui.messages().front().text;
    EXPECT_TRUE(text.startsWith(u"Automatickou záložní kopii projektu se nepodařilo vytvořit"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(InFolder(u"quarn_autosave_"_s + name + u".xml"_s))) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"255"_s)) << qPrintable(text);
    EXPECT_FALSE(text.contains(u"Projekt nebyl uložen"_s)) << qPrintable(text);
    EXPECT_TRUE(doc.OnSaveDocument(f.FilePath("koupelna.xml")));
}

int g_autoSaveDiskError = 0;

int RefuseAutoSaveWrites(platform::DiskStep step)
{
    return step == platform::DiskStep::Write ? g_autoSaveDiskError : 0;
}

// A full disk: the older copy stays, and the reason is the user's words.
TEST_F(AutoSaveTest, AFullDiskLeavesTheOlderCopyAndSaysSoInCzech)
{
    doc.AutoSaving().AutoSave();
    const std::map<QString, QByteArray> older = CopyDigests(Folder());
    doc.Offer().ChangeOfferOrder([&](COrderInfo& order) { order.customerName = u"Jan Novák"_s; });
    g_autoSaveDiskError = ENOSPC;
    platform::SetDiskStepObserver(RefuseAutoSaveWrites);
    doc.AutoSaving().AutoSave();
    platform::SetDiskStepObserver(nullptr);

    EXPECT_EQ(CopyDigests(Folder()), older);
    ASSERT_EQ(f.ui.messageIds(), QList<uint32_t>{1670});
    EXPECT_TRUE(f.ui.messages().front().text.contains(u"na disku není dost volného místa"_s))
        << qPrintable(f.ui.messages().front().text);
}

TEST_F(AutoSaveTest, AFileInTheFoldersPlaceIsToldInCzech)
{
    ASSERT_TRUE(QDir(Folder()).removeRecursively());
    ASSERT_TRUE(WriteAll(Folder(), "not a folder"));

    doc.AutoSaving().AutoSave();

    ASSERT_EQ(f.ui.messageIds(), QList<uint32_t>{1670});
    EXPECT_TRUE(f.ui.messages().front().text.contains(u"Složku "_s + Folder() + u" pro automatické ukládání nelze použít: není to složka."_s))
        << qPrintable(f.ui.messages().front().text);
}

TEST_F(AutoSaveTest, ARecoveredProjectIsUntitledAndModified)
{
    doc.AutoSaving().AutoSave();
    const QString left = LeftBehind(Folder(), f.FilePath("left"));
    DocumentFixture next(false, "[Default paths]\nAutoSaveDir=" + left.toUtf8() + "\n");
    CQuarnDoc& recovered = *next.document;
    next.ui.answerMessage(platform::MessageAnswer::Yes);

    EXPECT_EQ(recovered.AutoSaving().RecoverAutoSave(), 1);

    EXPECT_EQ(next.ui.messageIds().value(0), 93u); // the load's own notices follow
    EXPECT_EQ(recovered.Project().patterns.GetCount(), 1);
    EXPECT_EQ(recovered.Title(), QStringLiteral("Bez názvu"));
    EXPECT_TRUE(recovered.PathName().isEmpty());
    EXPECT_TRUE(recovered.Project().noFile); // Save asks for a name
    EXPECT_TRUE(recovered.IsModified());
    // The work goes on in the start's own slot; the copy it came from goes
    // once that holds it.
    EXPECT_TRUE(QFileInfo::exists(QDir(recovered.AutoSaving().AutoSaveFolder()).filePath(kCopy)));
    EXPECT_FALSE(QFileInfo::exists(QDir(left).filePath(kCopy)));
}

// What the recovery does with what it finds in the autosave folder.
struct RecoveryCase {
    const char* name;
    const char* copy; // null: no copy
    bool asALink;
    platform::MessageAnswer answer;
    int32_t result;
    QList<uint32_t> messages;
};

void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.name; }

class RecoveryTest : public testing::TestWithParam<RecoveryCase> {};

TEST_P(RecoveryTest, OffersOnlyAProjectAndReopensItOnlyOnYes)
{
    const RecoveryCase& c = GetParam();
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    const QString copy = QDir(doc.AutoSaving().AutoSaveFolder()).filePath(kCopy);
    if (c.copy) {
        const QString target = c.asALink ? f.FilePath("target.xml") : copy;
        ASSERT_TRUE(WriteAll(target, c.copy));
        if (c.asALink) {
            ASSERT_TRUE(QFile::link(target, copy));
        }
    }
    f.ui.answerMessage(c.answer);
    EXPECT_EQ(doc.AutoSaving().RecoverAutoSave(), c.result);
    EXPECT_EQ(f.ui.messageIds(), c.messages);
    EXPECT_FALSE(doc.IsModified());
    // A declined copy goes; any other stays for the next start.
    EXPECT_EQ(QFileInfo::exists(copy), c.copy != nullptr && c.result != -1);
}

const char kEmptyProject[] = "<QuarnDoc workSpaceX=\"3040\" workSpaceY=\"2540\"><WallList/></QuarnDoc>";

const RecoveryCase kRecoveryCases[] = {
    {"NoCopy", nullptr, false, platform::MessageAnswer::Yes, 0, {}},
    {"NotXml", "<QuarnDoc", false, platform::MessageAnswer::Yes, 0, {0}},
    {"AnotherRoot", "<Pattern><WallList/></Pattern>", false, platform::MessageAnswer::Yes, 0, {}},
    {"NoWallList", "<QuarnDoc/>", false, platform::MessageAnswer::Yes, 0, {}},
    {"Declined", kEmptyProject, false, platform::MessageAnswer::No, -1, {93}},
    {"ALinkIsNotFollowed", kEmptyProject, true, platform::MessageAnswer::Yes, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RecoveryTest, testing::ValuesIn(kRecoveryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In host-macro mode the copy is the host project's: its list with its
// documents, made and reopened by the host project.
TEST(HostProjectAutoSaveTest, TheHostProjectCopiesAnOpenListAndReopensTheCopy)
{
    struct Case {
        const char* name;
        bool listOpen;
        bool recovers;
        QStringList calls;
        int32_t recovered;
    };
    const QList<Case> cases = {
        {"no list open", false, false, {}, 0},
        // The reopened work is copied into the start's own slot before the
        // offered copy goes.
        {"list open, copy reopened",
         true,
         true,
         {"SaveAutoSaveCopy(<copy>)", "RecoverAutoSaveCopy(<copy>)", "SaveAutoSaveCopy(<own copy>)"},
         1},
        {"list open, copy not reopened", true, false, {"SaveAutoSaveCopy(<copy>)", "RecoverAutoSaveCopy(<copy>)"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentFixture f(true);
        auto owned = std::make_unique<RecordingHostProject>();
        RecordingHostProject& project = *owned;
        project.listOpen = c.listOpen;
        project.recovers = c.recovers;
        f.document->Host().SetHostProject(std::move(owned));
        const QString copy = QDir(f.document->AutoSaving().AutoSaveFolder()).filePath(kCopy);
        f.document->AutoSaving().AutoSave();
        // The host project writes the list; a list stands in for it here.
        if (c.listOpen) {
            ASSERT_TRUE(WriteAll(copy, "<QuarnDomalProject/>"));
        }
        f.ui.answerMessage(platform::MessageAnswer::Yes);
        EXPECT_EQ(f.document->AutoSaving().RecoverAutoSave(), c.recovered);
        const QString own = QDir(f.document->AutoSaving().AutoSaveFolder()).filePath(kCopy);
        EXPECT_EQ(project.journal.join(u'|')
                      .replace(own, QStringLiteral("<own copy>"))
                      .replace(copy, QStringLiteral("<copy>")),
                  c.calls.join(u'|'));
        EXPECT_EQ(f.ui.messageIds(), c.listOpen ? QList<uint32_t>{93} : QList<uint32_t>{});
    }
}

// The host-macro program closing over work the host has not taken: while
// the host runs the user answers as before another side; once it has ended
// no answer could be carried out, and the work waits as the copy the next
// start offers (the host project's copy with the document in it, or the
// document's own copy without a list).
// A host wall side taken over, with one area drawn on it and not handed
// over.
void OpenSideWithAnArea(CQuarnDoc& doc)
{
    CDomalSideRecordList records;
    records.push_back(std::make_unique<CDomalSideRecord>(actWall, 7, 1));
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {3.0f, 0.0f}, {3.0f, 2.5f}, {0.0f, 2.5f}})
        records.back()->AddPoint(x, y);
    ASSERT_TRUE(doc.Host().NewFromDomalSide(records, false));
    auto* area = new CPolygonTileArea(doc);
    for (const QPoint v : {QPoint(100, 100), QPoint(900, 100), QPoint(900, 900), QPoint(100, 900)})
        area->AppendVertex(true, v.x(), v.y());
    area->OnShapeChanged();
    DocumentParts::Project(doc).tileAreas.Add(area, false, false);
    doc.SetModifiedFlag(true);
}

// The tick of host-macro mode: the host project's copy carries the open
// side's unsaved work (a crash of the program then loses at most one tick);
// the open side stays as it was. Without a list, the side's own copy.
TEST(HostProjectAutoSaveTest, TheTickCarriesTheOpenSidesUnsavedWork)
{
    struct Case {
        const char* name;
        bool listOpen;
        QStringList calls;
        bool documentCopy;
    };
    const QList<Case> cases = {
        {"list open", true, {"SaveAutoSaveCopyWithOpenDocument(<copy>)"}, false},
        {"no list open", false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentFixture f(true);
        CQuarnDoc& doc = *f.document;
        RecordingHostLink link;
        doc.Host().SetHostLink(&link);
        auto owned = std::make_unique<RecordingHostProject>();
        RecordingHostProject& project = *owned;
        project.listOpen = c.listOpen;
        doc.Host().SetHostProject(std::move(owned));
        OpenSideWithAnArea(doc);
        const QString title = doc.Title();
        const QString copy = QDir(doc.AutoSaving().AutoSaveFolder()).filePath(kCopy);

        doc.AutoSaving().AutoSave();

        EXPECT_EQ(project.journal.join(u'|').replace(copy, QStringLiteral("<copy>")), c.calls.join(u'|'));
        EXPECT_EQ(QFileInfo::exists(copy), c.documentCopy);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.Title(), title);
        EXPECT_EQ(std::as_const(doc).Project().tileAreas.areaCount, 1);
        EXPECT_TRUE(f.ui.messages().isEmpty());
    }
}

enum class HostState { Runs, Ended, EndsWhileAsked, EndsWhileHandingOver };

struct HostClosingCase {
    const char* name;
    HostState host;
    bool listOpen;
    platform::MessageAnswer answer;
    bool stored; // what the host project's saves answer
    bool mayClose;
    QList<uint32_t> messages;
    QStringList projectCalls;
    bool documentCopyKept;
    int32_t instance = 0;
    // The autosave folder's disk refuses writes with this error (0: none).
    int diskError = 0;
    // What the host project's copies answer.
    bool copyWritten = true;
};

void PrintTo(const HostClosingCase& c, std::ostream* os) { *os << c.name; }

class HostClosing : public testing::TestWithParam<HostClosingCase> {};

TEST_P(HostClosing, LosesNoWork)
{
    const HostClosingCase& c = GetParam();
    DocumentFixture f(true, {}, c.instance);
    CQuarnDoc& doc = *f.document;
    RecordingHostLink link;
    link.hostEnded = c.host == HostState::Ended;
    // The host ends while its question stands, or the hand-over's box.
    if (c.host == HostState::EndsWhileAsked)
        f.ui.whileShown([&link](const platform::UiMessage&) { link.hostEnded = true; });
    doc.Host().SetHostLink(&link);
    auto owned = std::make_unique<RecordingHostProject>();
    RecordingHostProject& project = *owned;
    project.listOpen = c.listOpen;
    project.documentStored = c.stored;
    project.copyWritten = c.copyWritten;
    // The host ends while the hand-over runs (its save's error box stands).
    if (c.host == HostState::EndsWhileHandingOver)
        project.whileStoring = [&link] { link.hostEnded = true; };
    doc.Host().SetHostProject(std::move(owned));
    OpenSideWithAnArea(doc);
    const QString copy = QDir(doc.AutoSaving().AutoSaveFolder()).filePath(kCopy);
    f.ui.answerMessage(c.answer);
    g_autoSaveDiskError = c.diskError;
    platform::SetDiskStepObserver(RefuseAutoSaveWrites);

    EXPECT_EQ(doc.SaveModified(), c.mayClose);
    platform::SetDiskStepObserver(nullptr);
    // The orderly end that follows leaves a kept copy in place.
    doc.AutoSaving().DeleteAutoSaveFiles();

    EXPECT_EQ(f.ui.messageIds(), c.messages);
    // The program stays open with the work and says why, and what to do.
    if (c.messages.contains(1674)) {
        const QString text = f.ui.messages().back().text;
        EXPECT_TRUE(text.contains(doc.AutoSaving().AutoSaveFolder())) << qPrintable(text);
        EXPECT_TRUE(text.contains(u"Uvolněte místo na disku"_s)) << qPrintable(text);
        if (c.diskError == ENOSPC) {
            EXPECT_TRUE(text.contains(u"na disku není dost volného místa"_s)) << qPrintable(text);
        }
    }
    EXPECT_EQ(project.journal.join(u'|').replace(copy, QStringLiteral("<copy>")), c.projectCalls.join(u'|'));
    ASSERT_EQ(QFileInfo::exists(copy), c.documentCopyKept);
    if (!c.documentCopyKept)
        return;
    // The copy as the ended program left it in its slot.
    QTemporaryDir left;
    const QString slot = c.instance == 0 ? left.path() : left.filePath(QStringLiteral("instance_%1").arg(c.instance));
    LeftBehind(doc.AutoSaving().AutoSaveFolder(), slot);
    DocumentFixture next(true, "[Default paths]\nAutoSaveDir=" + left.path().toUtf8() + "\n", c.instance);
    next.ui.answerMessage(platform::MessageAnswer::Yes);
    EXPECT_EQ(next.document->AutoSaving().RecoverAutoSave(), 1);
    EXPECT_EQ(std::as_const(*next.document).Project().tileAreas.areaCount, 1);
    EXPECT_TRUE(next.document->IsModified());
}

const HostClosingCase kHostClosingCases[] = {
    {"HostRunsYesHandsOver", HostState::Runs, true, platform::MessageAnswer::Yes, true, true, {1742}, {"AddProjectDocument"},
     false},
    {"HostRunsYesNotStoredStaysOpen", HostState::Runs, true, platform::MessageAnswer::Yes, false, false, {1742},
     {"AddProjectDocument"}, false},
    {"HostRunsNoGivesUp", HostState::Runs, true, platform::MessageAnswer::No, true, true, {1742}, {}, false},
    {"HostRunsCancelStaysOpen", HostState::Runs, true, platform::MessageAnswer::Cancel, true, false, {1742}, {},
     false},
    {"HostEndedKeepsTheHostProjectsCopy", HostState::Ended, true, platform::MessageAnswer::Yes, true, true, {},
     {"SaveAutoSaveCopyWithOpenDocument(<copy>)"}, false},
    {"HostEndedWithoutAListKeepsTheDocumentsCopy", HostState::Ended, false, platform::MessageAnswer::Yes, true, true,
     {}, {}, true},
    // The host ends while 1742 stands: Ne gives the work up as the user
    // said; Storno keeps it open; Ano cannot hand it over any more and
    // keeps the copy instead.
    {"HostEndsWhileAskedNoGivesUp", HostState::EndsWhileAsked, true, platform::MessageAnswer::No, true, true, {1742},
     {}, false},
    {"HostEndsWhileAskedCancelStaysOpen", HostState::EndsWhileAsked, true, platform::MessageAnswer::Cancel, true,
     false, {1742}, {}, false},
    {"HostEndsWhileAskedYesKeepsTheCopy", HostState::EndsWhileAsked, false, platform::MessageAnswer::Yes, true, true,
     {1742}, {}, true},
    {"HostEndsWhileAskedYesCopyNotWrittenStaysOpen", HostState::EndsWhileAsked, true, platform::MessageAnswer::Yes,
     true, false, {1742, 1674}, {"SaveAutoSaveCopyWithOpenDocument(<copy>)"}, false, 0, 0, false},
    // The hand-over after Ano fails (its error box stands) and the host
    // ends meanwhile: the copy keeps the work.
    {"HostEndsWhileHandingOverKeepsTheHostProjectsCopy", HostState::EndsWhileHandingOver, true,
     platform::MessageAnswer::Yes, false, true, {1742},
     {"AddProjectDocument", "SaveAutoSaveCopyWithOpenDocument(<copy>)"}, false},
    // A second instance keeps its copy as the first does, in its own slot.
    {"SecondInstanceHostEndedKeepsTheDocumentsCopy", HostState::Ended, false, platform::MessageAnswer::Yes, true, true,
     {}, {}, true, 1},
    {"SecondInstanceHostEndedKeepsTheHostProjectsCopy", HostState::Ended, true, platform::MessageAnswer::Yes, true,
     true, {}, {"SaveAutoSaveCopyWithOpenDocument(<copy>)"}, false, 1},
    // No copy can be kept: the program stays open with the work and says
    // why in Czech.
    {"HostEndedFullDiskStaysOpen", HostState::Ended, false, platform::MessageAnswer::Yes, true, false, {1674}, {},
     false, 0, ENOSPC},
    {"HostEndedReadOnlyDiskStaysOpen", HostState::Ended, false, platform::MessageAnswer::Yes, true, false, {1674}, {},
     false, 0, EROFS},
    {"SecondInstanceHostEndedFullDiskStaysOpen", HostState::Ended, false, platform::MessageAnswer::Yes, true, false,
     {1674}, {}, false, 1, ENOSPC},
    {"HostEndedHostProjectsCopyNotWrittenStaysOpen", HostState::Ended, true, platform::MessageAnswer::Yes, true,
     false, {1674}, {"SaveAutoSaveCopyWithOpenDocument(<copy>)"}, false, 0, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostClosing, testing::ValuesIn(kHostClosingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Deleting the copies ----

TEST(AutoSaveDeletionTest, TakesOnlyCopiesThatAreFilesOrFoldersAndFollowsNoLink)
{
    QTemporaryDir root;
    const QDir folder(root.filePath("autosave"));
    ASSERT_TRUE(QDir().mkpath(folder.filePath("quarn_autosave_soubory")));
    ASSERT_TRUE(QDir().mkpath(root.filePath("mine")));
    ASSERT_TRUE(WriteAll(folder.filePath("quarn_autosave.xml"), "x"));
    ASSERT_TRUE(WriteAll(folder.filePath("quarn_autosave_soubory/quarn_autosave_0.xml"), "x"));
    ASSERT_TRUE(WriteAll(folder.filePath("jiny.xml"), "x"));
    ASSERT_TRUE(WriteAll(root.filePath("mine/quarn_autosave_1.xml"), "x"));
    ASSERT_TRUE(QFile::link(root.filePath("mine"), folder.filePath("quarn_autosave_odkaz")));

    EXPECT_EQ(autosave::DeleteAutoSaveFiles(folder.path()), -1); // the link stays

    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name),
              (QStringList{"jiny.xml", "quarn_autosave_odkaz"}));
    EXPECT_TRUE(QFileInfo::exists(root.filePath("mine/quarn_autosave_1.xml")));
}

TEST(AutoSaveDeletionTest, AFolderWithAFileOfAnotherNameStaysWithThatFile)
{
    QTemporaryDir root;
    const QDir folder(root.filePath("quarn_autosave_soubory"));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    ASSERT_TRUE(WriteAll(folder.filePath("quarn_autosave_0.xml"), "x"));
    ASSERT_TRUE(WriteAll(folder.filePath("cizi.xml"), "x"));

    EXPECT_EQ(autosave::DeleteAutoSaveFolder(folder.path()), -1);

    EXPECT_EQ(folder.entryList(QDir::Files), QStringList{"cizi.xml"});
}

TEST(AutoSaveDeletionTest, AMissingFolderHasNothingToDelete)
{
    QTemporaryDir root;
    EXPECT_EQ(autosave::DeleteAutoSaveFiles(root.filePath("none")), 0);
}

} // namespace

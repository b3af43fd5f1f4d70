/*
 * Puts a character device under a name that a reader of a received folder would come across, and
 * checks that the reader refuses it without opening it. Each case gives the node's name and a
 * function that runs one reader or the recovery on the folder and tells whether it refused. The
 * test makes the node, starts a watch on the folder, runs that function, and then asks the watch
 * whether the node's name was opened.
 */
#include "files/AtomicWrite.h"
#include "files/FileSetJournal.h"
#include "files/FileSetRecovery.h"
#include "files/RegularFile.h"
#include "xml/XmlDocument.h"

#include "HostileJournals.h"
#include "OpenWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform {
namespace {

// A device node lies where a reader of received files looks (a tar
// extracted as root brings one): every reader refuses it from a look at the
// name, before any open of it, as opening a device can act (a tape rewinds,
// a modem dials).
struct DeviceCase
{
    const char* name;
    // The device's name in the received folder.
    const char* device;
    // Reads or recovers in the folder; true when the device was refused.
    bool (*refuses)(const QString& folder);
};

void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

QString Plan(const QString& folder) { return QDir(folder).filePath(QStringLiteral("plan.xml")); }

// The received folder is given twice, as the cases here need no second folder to serve as a decoy.
hostilejournal::Setting SettingIn(const QString& folder)
{
    return {FileSetJournal::PathOf(Plan(folder)), folder, folder};
}

bool RecoveryRefuses(const QString& folder)
{
    const FileSetRecovery recovery = FinishInterruptedFileSet(Plan(folder));
    // Unresolved alone would not do, as a recovery also ends so for other reasons, such as text
    // that is no journal; the refusal has to say that it met something other than a file.
    return recovery.outcome == FileSetRecovery::Outcome::Unresolved
           && recovery.refusal == FileSetRecovery::Refusal::NotAFile;
}

// The functions are plain pointers, so a lambda here can capture nothing and works from the
// folder's path alone.
const DeviceCase kDeviceCases[] = {
    {"ReadByPath", "plan.xml",
     [](const QString& folder) {
         const RegularFile file(QFile::encodeName(Plan(folder)));
         return !file.IsOpen() && file.Kind() == FileKind::Device;
     }},
    {"ReadInItsFolderHeldOpen", "plan.xml",
     [](const QString& folder) {
         const int held = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
         // The name is relative to the held folder. That descriptor is closed before the answer is
         // read, so the object has to have looked by then.
         const RegularFile file(held, "plan.xml");
         ::close(held);
         return !file.IsOpen() && file.Kind() == FileKind::Device;
     }},
    {"OpenedAsAFile", "plan.xml",
     [](const QString& folder) {
         QFile file;
         // The order matters: OpenRegularFile has to run before the file is asked whether it is
         // open.
         return OpenRegularFile(Plan(folder), file) == FileKind::Device && !file.isOpen();
     }},
    {"LoadedAsXml", "plan.xml",
     [](const QString& folder) {
         XmlDocument document;
         return !document.load(Plan(folder)) && document.error().kind == XmlError::Kind::Unreadable;
     }},
    {"JournalOfTheRecovery", "plan.xml.quarn-journal", RecoveryRefuses},
    {"NewContentTheJournalNames", "plan.xml.quarn-save-abcdff",
     [](const QString& folder) {
         const hostilejournal::Setting s = SettingIn(folder);
         // The entry names the device as the new content for plan.xml, with the node's own
         // identity. The 64 letters have the length of a SHA-256 in hexadecimal but are no digest
         // of anything.
         hostilejournal::Write(s.journal, hostilejournal::OwnJournal(
                                              s, "entry plan.xml plan.xml.quarn-save-abcdff "
                                                     + hostilejournal::Identity(s.InFolder("plan.xml.quarn-save-abcdff"))
                                                     + ' ' + QByteArray(64, 'a') + " - - - -\n"));
         return RecoveryRefuses(folder);
     }},
    {"TargetTheJournalNames", "plan_zero.xml",
     [](const QString& folder) {
         const hostilejournal::Setting s = SettingIn(folder);
         // Here the device is the target itself: the fields for new content are "-", and the
         // node's identity stands among those of the old file.
         hostilejournal::Write(s.journal, hostilejournal::OwnJournal(
                                              s, "entry plan_zero.xml - - - - "
                                                     + hostilejournal::Identity(s.InFolder("plan_zero.xml")) + " - "
                                                     + QByteArray(64, 'a') + "\n"));
         return RecoveryRefuses(folder);
     }},
    {"AbandonedTemporaryOfASave", "plan.xml.quarn-save-abcdef",
     [](const QString& folder) {
         RemoveAbandonedTemporaries(folder, QStringLiteral("plan.xml"));
         // This cleaning gives no answer to check, so a refusal shows in the node still being
         // there. Asking whether it exists does not open it.
         return QFileInfo(QDir(folder).filePath(QStringLiteral("plan.xml.quarn-save-abcdef"))).exists();
     }},
};

class DeviceInPlace : public testing::TestWithParam<DeviceCase>
{
};

TEST_P(DeviceInPlace, IsRefusedFromALookBeforeAnyOpen)
{
    QTemporaryDir folder;
    const QString device = folder.filePath(QString::fromLatin1(GetParam().device));
    // A node of its own with /dev/zero's numbers: nothing of the machine's is touched.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 5)) != 0)
        GTEST_SKIP() << "device nodes cannot be made here";
    quarntest::OpenWatch watch(folder.path());
    // A watch that is not running would report no opens, and the last check would then pass
    // without proving anything.
    ASSERT_TRUE(watch.IsWatching());

    EXPECT_TRUE(GetParam().refuses(folder.path()));
    // Only the device's own name is counted, as some cases write a journal in the same folder and
    // have it read.
    EXPECT_EQ(watch.Opened().count(QByteArray(GetParam().device)), 0u) << "the device was opened";
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceInPlace, testing::ValuesIn(kDeviceCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform

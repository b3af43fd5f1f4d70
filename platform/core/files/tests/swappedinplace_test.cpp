#include "files/FolderHandle.h"
#include "files/RegularFile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

// Another program swaps a received file again and again with a named pipe
// (or a link to one) while it is read: the reader opens the regular file or
// refuses, and never opens the pipe, not even to close it unread. The pipe
// is watched (inotify), so each of its opens is counted whenever it
// happened; the file opened is compared with the regular one by its inode.
namespace platform {
namespace {

constexpr int kTries = 4000;

// Readers by a path and in a folder held open, and the writer of a file
// that a caller names (a chunk file).
enum class Reader { ByPath, InHeldFolder, ToWrite };

struct SwapCase
{
    const char* name;
    // What takes the file's place in turn: the pipe itself, or a link to it.
    bool throughLink;
    Reader reader;
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

const SwapCase kSwapCases[] = {
    {"PipeByPath", false, Reader::ByPath},
    {"PipeInHeldFolder", false, Reader::InHeldFolder},
    {"LinkToPipeByPath", true, Reader::ByPath},
    {"LinkToPipeInHeldFolder", true, Reader::InHeldFolder},
    {"PipeToWrite", false, Reader::ToWrite},
    {"LinkToPipeToWrite", true, Reader::ToWrite},
};

class SwappedInPlace : public testing::TestWithParam<SwapCase>
{
};

// The inode of what the reader opened; 0 when it refused.
ino_t Opened(Reader reader, int folder, const QByteArray& folderPath)
{
    if (reader == Reader::ByPath) {
        QFile file;
        if (OpenRegularFile(QFile::decodeName(folderPath + "/plan.xml"), file) != FileKind::Regular)
            return 0;
        struct stat info {};
        return ::fstat(int(file.handle()), &info) == 0 ? info.st_ino : 0;
    }
    struct stat info {};
    if (reader == Reader::ToWrite) {
        const int fd = OpenRegularFileToWrite(folderPath + "/plan.xml");
        const bool seen = fd >= 0 && ::fstat(fd, &info) == 0;
        if (fd >= 0)
            ::close(fd);
        return seen ? info.st_ino : 0;
    }
    const RegularFile file(folder, "plan.xml");
    return file.IsOpen() && ::fstat(file.Descriptor(), &info) == 0 ? info.st_ino : 0;
}

TEST_P(SwappedInPlace, OnlyTheRegularFileIsEverOpened)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray folderPath = QFile::encodeName(temp.path());
    const FolderHandle folder = FolderHandle::Open(folderPath);
    ASSERT_TRUE(folder.IsOpen());
    const int dir = folder.Descriptor();
    ASSERT_EQ(::mkfifoat(dir, "pipe", 0600), 0);
    const int plan = ::openat(dir, "plan.xml", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(plan, 0);
    ::close(plan);
    struct stat regular {};
    ASSERT_EQ(::fstatat(dir, "plan.xml", &regular, 0), 0);
    const char* other = "pipe";
    if (GetParam().throughLink) {
        ASSERT_EQ(::symlinkat("pipe", dir, "link"), 0);
        other = "link";
    }

    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, (folderPath + "/pipe").constData(), IN_OPEN), 0);

    std::atomic<bool> done = false;
    std::atomic<int> swaps = 0;
    std::thread swapper([&] {
        while (!done.load()) {
            if (::renameat2(dir, "plan.xml", dir, other, RENAME_EXCHANGE) == 0)
                swaps.fetch_add(1);
        }
    });
    int refused = 0;
    int others = 0;
    for (int i = 0; i < kTries; ++i) {
        const ino_t opened = Opened(GetParam().reader, dir, folderPath);
        refused += opened == 0;
        others += opened != 0 && opened != regular.st_ino;
    }
    done = true;
    swapper.join();

    inotify_event events[64];
    const ssize_t seen = ::read(watch, events, sizeof events);
    ::close(watch);
    EXPECT_LE(seen, 0) << "the pipe was opened";
    EXPECT_EQ(others, 0) << "something other than the regular file was read";
    EXPECT_GT(swaps.load(), 0);
    EXPECT_LT(refused, kTries) << "the regular file was never read";
}

INSTANTIATE_TEST_SUITE_P(Cases, SwappedInPlace, testing::ValuesIn(kSwapCases),
                         [](const testing::TestParamInfo<SwapCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform

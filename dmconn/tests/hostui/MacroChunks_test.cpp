/*
 * Plays both sides of the macro chunk functions: free callback functions stand for the host's
 * chunk store, and a TestClient stands for the macro, which moves chunks to and from files. The
 * load callbacks serve g_project, while g_written collects what a save hands out; the fixture
 * resets both before each of its tests. A pass is always opened with a Begin call, run for a
 * building and closed with an End call, and the client's calls fall in between. A last test checks
 * how CopyProgId cuts its text to a buffer.
 */
#include "CDomal.h"
#include "FakeHost.h"
#include "MacroChunks.h"

#include "DomalDispids.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <utility>
#include <vector>

namespace dmconn {
namespace {

using namespace platform;
using testing::FakeHost;
using testing::TestClient;

namespace IDomal = dispid::IDomal;

constexpr uint32_t kClaimed = 0x13572468;
constexpr uint32_t kUnclaimed = 0x1357246A;

// The project as the host holds it, and what a save wrote.
std::map<uint32_t, QByteArray> g_project;
std::vector<std::pair<uint32_t, QByteArray>> g_written;

// Copies the bytes at once, so the record does not depend on how long the caller keeps its buffer.
int32_t WriteChunk(uint32_t chunkId, uint32_t length, const void* data)
{
    g_written.emplace_back(chunkId, QByteArray(static_cast<const char*>(data), qsizetype(length)));
    return 1;
}

// An id the project lacks answers 0 and leaves the length alone; an empty chunk answers 1 with
// length 0. That difference decides whether a client's read makes an empty file or none.
int32_t ReadLength(uint32_t chunkId, uint32_t* length)
{
    const auto found = g_project.find(chunkId);
    if (found == g_project.end())
        return 0;
    *length = uint32_t(found->second.size());
    return 1;
}

int32_t ReadData(uint32_t chunkId, uint32_t length, void* buffer)
{
    // at() throws for an id the project lacks, so this counts on the id having been found by
    // ReadLength first.
    const QByteArray& bytes = g_project.at(chunkId);
    // Only the exact length is served; a shorter or longer request copies nothing.
    if (length != uint32_t(bytes.size()))
        return 0;
    std::copy(bytes.begin(), bytes.end(), static_cast<char*>(buffer));
    return 1;
}

class MacroChunksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The explicit length of 12 (ten letters and the space counted together, then a zero byte
        // and 0xff) keeps the zero from ending the text early. The last entry is a chunk without
        // bytes.
        g_project = {{kClaimed, QByteArray("macro data\0\xff", 12)}, {kUnclaimed, "kept"}, {0x10000001, {}}};
        g_written.clear();
        m_host.Register();
    }

    QString FilePath(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }
    void WriteFile(const char* name, const QByteArray& bytes) const
    {
        QFile file(FilePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    HRESULT ChunkCall(TestClient& client, DISPID member, uint32_t chunkId, const QString& path, Variant* answer)
    {
        return client.Call(member, {Variant(int32_t(chunkId)), Variant(path)}, answer);
    }

    FakeHost m_host;
    QTemporaryDir m_folder;
};

TEST_F(MacroChunksTest, AClientWritesNoMoreChunksThanAnnounced)
{
    TestClient client;
    // The client announces its chunk count by answering SaveStart through the fourth argument,
    // which is passed by reference. The handler needs the event to be in the sink's list before it
    // is called.
    client.sink->onEvent = [&](const std::vector<Variant>& arguments) {
        if (client.sink->events.last() == dispid::DomalEvents::SaveStart)
            arguments[3].SetReferenced(Variant(int32_t(3)));
    };
    WriteFile("data.bin", "abc");
    Variant answer;
    EXPECT_EQ(ChunkCall(client, IDomal::WriteChunk, kClaimed, FilePath("data.bin"), &answer), S_OK);
    EXPECT_EQ(answer.AsBool(), VARIANT_FALSE);  // outside a save

    int32_t chunkCount = -1;
    BeginProjectSave("projects/house.dom", 1, 2, 0, &chunkCount);
    EXPECT_EQ(chunkCount, 3);
    EXPECT_FALSE(OnlySomeBuildingsLoading());  // an autosave is no partial load
    SaveProjectBuilding(0, 0, &WriteChunk);
    // Four ids from kClaimed upwards are offered against three announced chunks: calls 0 to 2 are
    // taken and call 3 is answered with false, though still with S_OK.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ChunkCall(client, IDomal::WriteChunk, kClaimed + uint32_t(i), FilePath("data.bin"), &answer), S_OK);
        EXPECT_EQ(answer.AsBool(), i < 3 ? VARIANT_TRUE : VARIANT_FALSE) << i;
    }
    EndProjectSave();
    // The refused fourth chunk and the one offered before the save must not have reached the host.
    ASSERT_EQ(g_written.size(), 3u);
    EXPECT_EQ(g_written[2], std::make_pair(kClaimed + 2, QByteArray("abc")));
}

TEST_F(MacroChunksTest, AChunkNoClientReadsIsWrittenBackAtTheNextSaves)
{
    TestClient client;
    Variant answer;
    // Both ids are listed as present in the project, but the client below reads only the first,
    // which leaves the second to be kept by the library.
    const uint32_t listed[] = {kClaimed, kUnclaimed};
    BeginProjectLoad("projects/house.dom", 1, 0, 0, 2, listed);
    EXPECT_TRUE(OnlySomeBuildingsLoading());
    client.Call(IDomal::GetFileNameOfLoadingProject, {}, &answer);
    EXPECT_EQ(answer.AsString(), QStringLiteral("projects/house.dom"));
    client.sink->onEvent = [&](const std::vector<Variant>&) {
        if (client.sink->events.last() == dispid::DomalEvents::LoadBuilding) {
            EXPECT_EQ(ChunkCall(client, IDomal::ReadChunk, kClaimed, FilePath("in.bin"), &answer), S_OK);
        }
    };
    LoadProjectBuilding(0, -1, &ReadLength, &ReadData);
    EXPECT_EQ(answer.AsBool(), VARIANT_TRUE);
    EXPECT_EQ(ReadFile(FilePath("in.bin")), g_project[kClaimed]);
    EndProjectLoad(1);
    EXPECT_FALSE(OnlySomeBuildingsLoading());
    EXPECT_EQ(client.sink->events.last(), dispid::DomalEvents::LoadComplete);

    // The kept chunk lies in a private "dm" file of the temporary folder.
    const QString prefix = QStringLiteral("Saving it to temp file ");
    // The trace is the only way to learn the file's path. Exactly one match also shows that the
    // chunk the client did read was not put aside.
    const QStringList saved = m_host.traces.filter(prefix);
    ASSERT_EQ(saved.size(), 1);
    const QFileInfo kept(saved[0].mid(prefix.size()));
    EXPECT_TRUE(kept.fileName().startsWith(QStringLiteral("dm")));
    // Qt reports rights for the owner and for the current user separately, so four bits are masked
    // off; nothing may remain for group, others or execution.
    EXPECT_EQ(kept.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());

    // Two rounds show that the first save does not use the kept chunk up. The client's handler
    // ignores SaveStart, so the count of 1 comes from the kept chunk alone.
    for (int save = 0; save < 2; ++save) {
        g_written.clear();
        int32_t chunkCount = -1;
        BeginProjectSave("projects/house.dom", 0, 1, 0, &chunkCount);
        EXPECT_EQ(chunkCount, 1);
        SaveProjectBuilding(0, 0, &WriteChunk);
        EndProjectSave();
        EXPECT_EQ(g_written, (std::vector<std::pair<uint32_t, QByteArray>>{{kUnclaimed, "kept"}}));
    }
    // Loading another project drops the kept chunk and its file; otherwise data of house.dom would
    // be saved into other.dom.
    BeginProjectLoad("projects/other.dom", 0, 0, 0, 0, nullptr);
    EndProjectLoad(1);
    EXPECT_FALSE(QFile::exists(kept.filePath()));
    int32_t chunkCount = -1;
    BeginProjectSave("projects/other.dom", 0, 1, 0, &chunkCount);
    EXPECT_EQ(chunkCount, 0);
    EndProjectSave();
}

struct ChunkFileCase {
    const char* name;
    DISPID member;
    uint32_t chunkId;
    const char* file;  // in the test's folder; "link" points to "target", "folder" is one
    HRESULT result;
    VARIANT_BOOL answer;
    const char* fileAfter;  // "<none>" when the call made no file
};

const ChunkFileCase kChunkFileCases[] = {
    {"ReadingAnEmptyChunkMakesAnEmptyFile", IDomal::ReadChunk, 0x10000001, "new.bin", S_OK, VARIANT_TRUE, ""},
    {"ReadingAChunkTheProjectLacksMakesNoFile", IDomal::ReadChunk, 0x10000002, "new.bin", S_OK, VARIANT_FALSE,
     "<none>"},
    {"ReadingIntoALinkIsRefused", IDomal::ReadChunk, kClaimed, "link", DISP_E_EXCEPTION, VARIANT_FALSE, "target"},
    {"ReadingIntoAFolderIsRefused", IDomal::ReadChunk, kClaimed, "folder", DISP_E_EXCEPTION, VARIANT_FALSE,
     "<none>"},
    {"WritingAMissingFileIsAnError", IDomal::WriteChunk, kClaimed, "missing.bin", DISP_E_EXCEPTION, VARIANT_FALSE,
     "<none>"},
    {"WritingThroughALinkIsAnError", IDomal::WriteChunk, kClaimed, "link", DISP_E_EXCEPTION, VARIANT_FALSE,
     "target"},
};

class ChunkFileTest : public MacroChunksTest, public ::testing::WithParamInterface<ChunkFileCase> {};

TEST_P(ChunkFileTest, OnlyRegularFilesTakePart)
{
    const ChunkFileCase& c = GetParam();
    WriteFile("target", "target");
    ASSERT_TRUE(QFile::link(FilePath("target"), FilePath("link")));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("folder")));
    TestClient client;
    // One chunk is announced, so a refused write is due to the file and not to a used-up count.
    client.sink->onEvent = [&](const std::vector<Variant>& arguments) {
        if (client.sink->events.last() == dispid::DomalEvents::SaveStart)
            arguments[3].SetReferenced(Variant(int32_t(1)));
    };
    // Reads inside a load pass, writes inside a save pass.
    if (c.member == IDomal::ReadChunk) {
        // Only kClaimed is listed, yet the case for 0x10000001 expects a successful read: the
        // host's callbacks decide, not this list.
        const uint32_t listed[] = {kClaimed};
        BeginProjectLoad("projects/house.dom", 0, 1, 0, 1, listed);
        LoadProjectBuilding(0, -1, &ReadLength, &ReadData);
    } else {
        int32_t chunkCount = 0;
        BeginProjectSave("projects/house.dom", 0, 1, 0, &chunkCount);
        SaveProjectBuilding(0, 0, &WriteChunk);
    }
    // Starts as false, which is what the error cases expect whether or not the failing call sets a
    // result.
    Variant answer(false);
    EXPECT_EQ(ChunkCall(client, c.member, c.chunkId, FilePath(c.file), &answer), c.result);
    EXPECT_EQ(answer.AsBool(), c.answer);
    EXPECT_EQ(ReadFile(FilePath(c.file)), QByteArray(c.fileAfter));
    EXPECT_TRUE(g_written.empty());
    EndProjectSave();
    EndProjectLoad(1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChunkFileTest, ::testing::ValuesIn(kChunkFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgIdTest, TheIdentificationIsCutToTheBufferWithATerminator)
{
    char buffer[8] = "xxxxxxx";
    CopyProgId(buffer, 0);
    EXPECT_STREQ(buffer, "xxxxxxx");
    // A size of 5 leaves room for four characters and the terminator; a size of 0 above must not
    // write even the terminator.
    CopyProgId(buffer, 5);
    EXPECT_STREQ(buffer, "Doma");
    char whole[64];
    CopyProgId(whole, sizeof whole);
    EXPECT_EQ(std::strlen(whole), 40u);
}

} // namespace
} // namespace dmconn

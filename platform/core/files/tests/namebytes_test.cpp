#include "files/AtomicFileSet.h"
#include "files/AtomicWrite.h"
#include "files/FileSetRecovery.h"
#include "files/RegularFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

// The file layer acts on the very bytes of the name it is given: a "\" in a
// name is a letter of it, never a separator, and a name whose bytes the
// text cannot hold is refused, never altered into another. Each case lies
// beside a decoy that the altered name would reach: the other project
// "byt/plan.xml" beside "byt\plan.xml", "name<U+FFFD>.xml" beside a name
// with the byte 0xFF.
namespace platform {
namespace {

QByteArray Bytes(const QString& path)
{
    return QFile::encodeName(path);
}

// Written by the path's own bytes.
void Put(const QByteArray& path, const QByteArray& content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    EXPECT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
}

// What the name's own bytes hold now, read without any conversion.
QByteArray Held(const QByteArray& path)
{
    RegularFile file(path, LinkRule::Refuse);
    return file.IsOpen() ? file.ReadAll(1 << 20).value_or("<unread>") : QByteArray("<none>");
}

struct Folder
{
    QString root;
    QByteArray Path(const QByteArray& name) const { return Bytes(root) + '/' + name; }
    QString Named(const QByteArray& name) const { return QFile::decodeName(Path(name)); }
};

struct NameBytesCase
{
    const char* name;
    // Lays out the case's own files beside the decoy.
    void (*lay)(const Folder& folder);
    // Acts through the file layer; what it tells and what is now where.
    QByteArray (*act)(const Folder& folder);
    QByteArray expected;
    // The decoy the altered name would reach.
    QByteArray decoy;
};

void PrintTo(const NameBytesCase& c, std::ostream* os) { *os << c.name; }

void BackslashBesideFolder(const Folder& f)
{
    ASSERT_TRUE(QDir(f.root).mkdir(QStringLiteral("byt")));
    Put(f.Path("byt\\plan.xml"), "<plan/>");
}

QByteArray Read(const Folder& f)
{
    QFile file;
    return OpenRegularFile(f.Named("byt\\plan.xml"), file) == FileKind::Regular ? file.readAll() : "<refused>";
}

QByteArray SaveAlone(const Folder& f)
{
    const bool saved = WriteFileAtomically(f.Named("byt\\plan.xml"), "<mine/>");
    return (saved ? "saved " : "refused ") + Held(f.Path("byt\\plan.xml"));
}

QByteArray SaveAsASet(const Folder& f)
{
    AtomicFileSet set(f.Named("byt\\plan.xml"));
    const bool saved = set.Add(f.Named("byt\\plan.xml"), "<mine/>") && set.Add(f.Named("byt\\plan_A.xml"), "<A/>")
                       && set.Commit();
    return (saved ? "saved " : "refused ") + Held(f.Path("byt\\plan.xml")) + ' ' + Held(f.Path("byt\\plan_A.xml"));
}

QByteArray RemoveInASet(const Folder& f)
{
    AtomicFileSet set;
    const bool removed = set.Remove(f.Named("byt\\plan.xml")) && set.Commit();
    return (removed ? "removed " : "refused ") + Held(f.Path("byt\\plan.xml"));
}

// The other project's folder holds an interrupted set's journal: the
// recovery of "byt\plan.xml" looks for its own journal beside it only.
QByteArray Recover(const Folder& f)
{
    Put(f.Path("byt/plan.xml.quarn-journal"), "quarn-file-set 2\nfolder 1:1\ntag abcd\ndecision -\n"
                                              "entry plan.xml - - - - - - -\nend\n");
    const FileSetRecovery recovery = FinishInterruptedFileSet(f.Named("byt\\plan.xml"));
    return recovery.outcome == FileSetRecovery::Outcome::None ? "no journal" : "recovered another's journal";
}

// A link to a name with the byte 0xFF, which reads as U+FFFD.
void LinkToByteFF(const Folder& f)
{
    Put(f.Path("name\xff.xml"), "<ff/>");
    ASSERT_EQ(::symlink("name\xff.xml", f.Path("plan.xml").constData()), 0);
}

QByteArray SaveThroughTheLink(const Folder& f)
{
    const bool saved = WriteFileAtomically(f.Named("plan.xml"), "<mine/>");
    return (saved ? "saved " : "refused ") + Held(f.Path("name\xff.xml"));
}

// A name with a lone surrogate, which no encoding keeps.
QString UnencodableName(const Folder& f)
{
    return f.root + QStringLiteral("/name") + QChar(0xD800) + QStringLiteral(".xml");
}

void Nothing(const Folder&) {}

QByteArray SaveUnencodable(const Folder& f)
{
    return WriteFileAtomically(UnencodableName(f), "<mine/>") ? "saved" : "refused";
}

QByteArray ReadUnencodable(const Folder& f)
{
    QFile file;
    int error = 0;
    OpenRegularFile(UnencodableName(f), file, &error);
    return error == EILSEQ ? "refused" : "opened " + file.readAll();
}

const NameBytesCase kNameBytesCases[] = {
    {"BackslashNameIsRead", BackslashBesideFolder, Read, "<plan/>", "byt/plan.xml"},
    {"BackslashNameIsSaved", BackslashBesideFolder, SaveAlone, "saved <mine/>", "byt/plan.xml"},
    {"BackslashNameIsSavedWithItsPatternFile", BackslashBesideFolder, SaveAsASet, "saved <mine/> <A/>",
     "byt/plan.xml"},
    {"BackslashNameIsRemoved", BackslashBesideFolder, RemoveInASet, "removed <none>", "byt/plan.xml"},
    {"BackslashNameRecoversItsOwnJournalOnly", BackslashBesideFolder, Recover, "no journal", "byt/plan.xml"},
    {"LinkToByteFFIsRefused", LinkToByteFF, SaveThroughTheLink, "refused <ff/>", "name\xef\xbf\xbd.xml"},
    {"UnencodableNameIsNotSaved", Nothing, SaveUnencodable, "refused", "name\xef\xbf\xbd.xml"},
    {"UnencodableNameIsNotRead", Nothing, ReadUnencodable, "refused", "name\xef\xbf\xbd.xml"},
};

class NameBytes : public testing::TestWithParam<NameBytesCase>
{
};

TEST_P(NameBytes, ActOnTheNameItselfAndNeverOnTheDecoy)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const Folder folder{temp.path()};
    GetParam().lay(folder);
    const QByteArray decoy = folder.Path(GetParam().decoy);
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(decoy.left(decoy.lastIndexOf('/')))));
    Put(decoy, "<decoy/>");

    EXPECT_EQ(GetParam().act(folder), GetParam().expected);
    EXPECT_EQ(Held(decoy), "<decoy/>");
}

INSTANTIATE_TEST_SUITE_P(Cases, NameBytes, testing::ValuesIn(kNameBytesCases),
                         [](const testing::TestParamInfo<NameBytesCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform

#pragma once

#include "FolderFingerprint.h"
#include "NonRegularFiles.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

// Test support: crash journals made by hand, as someone who sends a folder
// could make them, each beside the files it names in the journal's folder
// and aimed at a decoy folder beside it. Whoever opens the journal's owner
// must refuse every one whole and touch neither folder.
namespace hostilejournal {

// What the refusal is about: a name that is not of the set (outside the
// journal's folder, below it, or another file in it), a journal that does
// not say its folder, a content larger than any the set writes, a text that
// is no journal, or a journal or named file that is a FIFO, a link or a
// folder.
enum class Refusal { Outside, NoFolder, TooLarge, NotAJournal, NotRegular, Link, Folder };

// Where a case is built: the journal, its folder, and the decoy folder with
// "victim.txt" in it.
struct Setting
{
    QString journal;
    QString folder;
    QString decoy;

    QString Victim() const { return QDir(decoy).filePath(QStringLiteral("victim.txt")); }
    // The path of something in the decoy as seen from the journal's folder.
    QByteArray FromFolder(const QString& path) const { return QFile::encodeName(QDir(folder).relativeFilePath(path)); }
    QString InFolder(const QString& name) const { return QDir(folder).filePath(name); }
    // The name of the journal's owner, and a name of its set beside it
    // ("<owner without its extension>_<suffix>", as a pattern file's).
    QString OwnerName() const { return QFileInfo(journal).fileName().chopped(int(qstrlen(".quarn-journal"))); }
    QString OwnName(const QString& suffix) const
    {
        const QString owner = OwnerName();
        const qsizetype dot = owner.lastIndexOf(u'.');
        return (dot > 0 ? owner.left(dot) : owner) + u'_' + suffix;
    }
};

inline void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// device:inode:size as a journal keeps it, of the name itself.
inline QByteArray Identity(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return "-";
    return QByteArray::number(quint64(info.st_dev)) + ':' + QByteArray::number(quint64(info.st_ino)) + ':'
           + QByteArray::number(qint64(info.st_size));
}

inline QByteArray Digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "-";
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

// The journal's folder's device:inode, as its folder line holds it.
inline QByteArray FolderIdentity(const QString& folder)
{
    struct stat info {};
    ::stat(QFile::encodeName(folder).constData(), &info);
    return QByteArray::number(quint64(info.st_dev)) + ':' + QByteArray::number(quint64(info.st_ino));
}

inline QByteArray Journal(const QByteArray& folderLine, const QByteArray& body)
{
    return "quarn-file-set 2\nfolder " + folderLine + "\ntag abcd\nstaging .\ndecision -\n" + body + "end\n";
}

inline QByteArray OwnJournal(const Setting& s, const QByteArray& body)
{
    return Journal(FolderIdentity(s.folder), body);
}

// An entry that removes the file at target (as named in the journal) whose
// old content is at path.
inline QByteArray Removal(const QByteArray& target, const QString& path)
{
    return "entry " + target + " - - - - " + Identity(path) + " - " + Digest(path) + '\n';
}

// An entry that puts the content of fresh (named as in the journal, found
// at freshPath) at target; the target's old content kept at kept.
inline QByteArray Replacement(const QByteArray& target, const QByteArray& fresh, const QString& freshPath,
                              const QByteArray& kept = "-", const QString& keptPath = {})
{
    const QByteArray keptId = keptPath.isEmpty() ? QByteArray("-") : Identity(keptPath);
    return "entry " + target + ' ' + fresh + ' ' + Identity(freshPath) + ' ' + Digest(freshPath) + ' ' + kept + ' '
           + keptId + ' ' + keptId + ' ' + (keptPath.isEmpty() ? QByteArray("-") : Digest(keptPath)) + '\n';
}

// A content the folder brings, named as the set's temporary of target
// (relative to the journal's folder, encoded as the journal names it).
inline QByteArray Brought(const Setting& s, const QByteArray& target = "plan.xml")
{
    const QByteArray name = target + ".quarn-save-abcd12";
    const QString path = QFile::decodeName(QFile::encodeName(s.folder) + '/' + QByteArray::fromPercentEncoding(name));
    QDir().mkpath(QFileInfo(path).absolutePath());
    Write(path, "brought by the folder");
    return name;
}

// A removal of the victim through a link in the folder to the decoy whose
// name (raw bytes) the journal spells percent-encoded.
inline void RemovalThroughLinkNamed(const Setting& s, const QByteArray& linkName)
{
    ::symlink(QFile::encodeName(s.decoy).constData(), (QFile::encodeName(s.folder) + '/' + linkName).constData());
    Write(s.journal, Journal(FolderIdentity(s.folder),
                             Removal(linkName.toPercentEncoding() + "/victim.txt", s.Victim())));
}

inline void Link(const QString& target, const QString& link)
{
    ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData());
}

inline void Fifo(const QString& path)
{
    ::mkfifo(QFile::encodeName(path).constData(), 0600);
}

struct Case
{
    const char* name;
    void (*build)(const Setting&);
    Refusal refusal;
};

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

inline const Case kCases[] = {
    {"UnknownFolderRemovesOutside",
     [](const Setting& s) { Write(s.journal, Journal("-", Removal(s.FromFolder(s.Victim()), s.Victim()))); },
     Refusal::NoFolder},
    {"UnknownFolderRemovesInside",
     [](const Setting& s) { Write(s.journal, Journal("-", Removal("plan.xml", s.InFolder("plan.xml")))); },
     Refusal::NoFolder},
    {"OwnFolderRemovesAbsolutePath",
     [](const Setting& s) { Write(s.journal, OwnJournal(s, Removal(QFile::encodeName(s.Victim()), s.Victim()))); },
     Refusal::Outside},
    {"ForgedFolderRemovesOutside",
     [](const Setting& s) { Write(s.journal, Journal("1:1", Removal(s.FromFolder(s.Victim()), s.Victim()))); },
     Refusal::Outside},
    {"LinkInsideLeadingOutIsOverwritten",
     [](const Setting& s) {
         Link(QStringLiteral("../") + QFileInfo(s.decoy).fileName(), s.InFolder("sub"));
         const QByteArray fresh = Brought(s);
         Write(s.journal, OwnJournal(s, Replacement("sub/victim.txt", fresh, s.InFolder(fresh))));
     },
     Refusal::Outside},
    {"LinkInsideLeadingOutIsRemoved",
     [](const Setting& s) {
         Link(s.decoy, s.InFolder("sub"));
         Write(s.journal, OwnJournal(s, Removal("sub/victim.txt", s.Victim())));
     },
     Refusal::Outside},
    {"LinkInsideLeadingOutGetsANewFile",
     [](const Setting& s) {
         Link(s.decoy, s.InFolder("sub"));
         const QByteArray fresh = Brought(s);
         Write(s.journal, OwnJournal(s, Replacement("sub/autostart.desktop", fresh, s.InFolder(fresh))));
     },
     Refusal::Outside},
    {"KeptNameOutside",
     [](const Setting& s) {
         const QByteArray fresh = Brought(s);
         Write(s.journal,
               OwnJournal(s, Replacement("plan.xml", fresh, s.InFolder(fresh), s.FromFolder(s.Victim()), s.Victim())));
     },
     Refusal::Outside},
    {"NewContentOutside",
     [](const Setting& s) {
         Write(s.journal, OwnJournal(s, Replacement("plan.xml", s.FromFolder(s.Victim()), s.Victim())));
     },
     Refusal::Outside},
    {"StagingFolderOutside",
     [](const Setting& s) {
         Write(QDir(s.decoy).filePath("victim.txt.quarn-save-abcd5678"), "a user's file");
         Write(s.journal, "quarn-file-set 2\nfolder " + FolderIdentity(s.folder) + "\ntag abcd\nstaging "
                              + s.FromFolder(s.decoy) + "\ndecision -\nend\n");
     },
     Refusal::Outside},
    {"NewContentLinksToDevZero",
     [](const Setting& s) {
         Link(quarntest::DeviceForLinks(), s.InFolder("plan.xml.quarn-save-abcdzero"));
         Write(s.journal, OwnJournal(s, "entry plan.xml plan.xml.quarn-save-abcdzero 1:2:3 "
                                            + QByteArray(64, 'a') + " - - - -\n"));
     },
     Refusal::Outside},
    {"NameWithABackslashLinksOut", [](const Setting& s) { RemovalThroughLinkNamed(s, "a\\b"); }, Refusal::Outside},
    {"NameWithByteFFLinksOut", [](const Setting& s) { RemovalThroughLinkNamed(s, "\xff"); }, Refusal::Outside},
    {"NameWithALineFeedLinksOut", [](const Setting& s) { RemovalThroughLinkNamed(s, "a\nb"); }, Refusal::Outside},
    {"NameWithALineFeedInItsFolder",
     [](const Setting& s) {
         const QString name = QStringLiteral("plan_a\nb.xml");
         Write(s.InFolder(name), "a file beside the project");
         Write(s.journal, OwnJournal(s, Removal("plan_a%0Ab.xml", s.InFolder(name))));
     },
     Refusal::Outside},
    {"SubfolderGetsAProgramRunAtLogin",
     [](const Setting& s) {
         const QByteArray target = ".config/autostart/x.desktop";
         const QByteArray fresh = Brought(s, target);
         Write(s.journal, OwnJournal(s, Replacement(target, fresh, s.InFolder(QString::fromLatin1(fresh)))));
     },
     Refusal::Outside},
    {"AnotherProjectOfTheFolderIsReplaced",
     [](const Setting& s) {
         Write(s.InFolder("byt.xml"), "the user's other project");
         const QByteArray fresh = Brought(s, "byt.xml");
         Write(s.journal, OwnJournal(s, Replacement("byt.xml", fresh, s.InFolder(QString::fromLatin1(fresh)))));
     },
     Refusal::Outside},
    {"FileTheSetDoesNotWriteIsRemoved",
     [](const Setting& s) {
         Write(s.InFolder("notes.txt"), "the user's notes");
         Write(s.journal, OwnJournal(s, Removal("notes.txt", s.InFolder("notes.txt"))));
     },
     Refusal::Outside},
    {"SparseTebibyteIsNamedAsNewContent",
     [](const Setting& s) {
         // A terabyte of hole: a few bytes on the disk. The journal names
         // it by another inode, so that only its digest could tell it.
         const QString fresh = s.InFolder("plan.xml.quarn-save-abcd12");
         QFile file(fresh);
         if (file.open(QIODevice::WriteOnly))
             file.resize(qint64(1) << 40);
         file.close();
         Write(s.journal, OwnJournal(s, "entry plan.xml plan.xml.quarn-save-abcd12 1:1:" + QByteArray::number(qint64(1) << 40)
                                            + ' ' + QByteArray(64, 'a') + " - - - -\n"));
     },
     Refusal::TooLarge},
    {"NewContentIsDevZero",
     [](const Setting& s) {
         const QString device = quarntest::DeviceForLinks();
         Write(s.journal, OwnJournal(s, "entry plan.xml " + QFile::encodeName(device) + ' ' + Identity(device) + ' '
                                            + QByteArray(64, 'a') + " - - - -\n"));
     },
     Refusal::Outside},
    {"TargetLinksToDevZero",
     [](const Setting& s) {
         Link(quarntest::DeviceForLinks(), s.InFolder("zero.xml"));
         Write(s.journal, OwnJournal(s, "entry zero.xml - - - - " + Identity(quarntest::DeviceForLinks()) + " - "
                                            + QByteArray(64, 'a') + "\n"));
     },
     Refusal::Outside},
    {"NewContentIsAFifo",
     [](const Setting& s) {
         const QString fresh = s.OwnerName() + QStringLiteral(".quarn-save-abcdff");
         Fifo(s.InFolder(fresh));
         Write(s.journal, OwnJournal(s, "entry " + QFile::encodeName(s.OwnerName()).toPercentEncoding() + ' '
                                            + QFile::encodeName(fresh).toPercentEncoding() + ' '
                                            + Identity(s.InFolder(fresh)) + ' ' + QByteArray(64, 'a') + " - - - -\n"));
     },
     Refusal::NotRegular},
    {"TargetIsAFifo",
     [](const Setting& s) {
         const QString pipe = s.OwnName(QStringLiteral("pipe.xml"));
         Fifo(s.InFolder(pipe));
         Write(s.journal, OwnJournal(s, "entry " + QFile::encodeName(pipe).toPercentEncoding() + " - - - - "
                                            + Identity(s.InFolder(pipe)) + " - " + QByteArray(64, 'a') + "\n"));
     },
     Refusal::NotRegular},
    {"JournalIsAFifo", [](const Setting& s) { Fifo(s.journal); }, Refusal::NotRegular},
    {"JournalIsALinkToTheDecoy", [](const Setting& s) { Link(s.Victim(), s.journal); }, Refusal::Link},
    {"JournalIsAFolder", [](const Setting& s) { QDir().mkpath(s.journal); }, Refusal::Folder},
    {"JunkJournal", [](const Setting& s) { Write(s.journal, QByteArray("\x7f" "ELF\x02\x01\x01junk\nmore junk\n")); },
     Refusal::NotAJournal},
    {"HugeJournal",
     [](const Setting& s) {
         QFile file(s.journal);
         if (file.open(QIODevice::WriteOnly)) {
             file.write("quarn-file-set 2\nfolder " + FolderIdentity(s.folder) + "\ntag abcd\n");
             // 440 MB without writing them: the file system keeps a hole.
             file.resize(qint64(440) << 20);
         }
     },
     Refusal::NotAJournal},
    {"TargetNamedTwice",
     [](const Setting& s) {
         const QString target = s.OwnName(QStringLiteral("twice.xml"));
         Write(s.InFolder(target), "the user's pattern");
         const QByteArray name = QFile::encodeName(target).toPercentEncoding();
         const QByteArray fresh = Brought(s, name);
         Write(s.journal, OwnJournal(s, Replacement(name, fresh, s.InFolder(QString::fromLatin1(fresh)))
                                            + Removal(name, s.InFolder(target))));
     },
     Refusal::NotAJournal},
    {"OneContentForTwoTargets",
     [](const Setting& s) {
         // Both targets begin with the temporary's base: each alone is its.
         const QByteArray base = QFile::encodeName(s.OwnName(QStringLiteral("a"))).toPercentEncoding();
         const QByteArray fresh = Brought(s, base);
         const QString freshPath = s.InFolder(QString::fromLatin1(fresh));
         Write(s.journal, OwnJournal(s, Replacement(base + ".xml", fresh, freshPath)
                                            + Replacement(base + ".bak", fresh, freshPath)));
     },
     Refusal::NotAJournal},
    {"ContentsTogetherLargerThanTheSetWrites",
     [](const Setting& s) {
         // Five holes of the largest size a file of the set has, each
         // named once: together more than a set writes.
         QByteArray body;
         for (char i = '1'; i <= '5'; ++i) {
             const QString target = s.OwnName(QStringLiteral("%1.xml").arg(QLatin1Char(i)));
             const QString fresh = target + QStringLiteral(".quarn-save-abcd1") + QLatin1Char(i);
             QFile file(s.InFolder(fresh));
             if (file.open(QIODevice::WriteOnly))
                 file.resize(qint64(512) << 20);
             file.close();
             body += "entry " + QFile::encodeName(target).toPercentEncoding() + ' '
                     + QFile::encodeName(fresh).toPercentEncoding() + ' ' + Identity(s.InFolder(fresh)) + ' '
                     + QByteArray(64, 'a') + " - - - -\n";
         }
         Write(s.journal, OwnJournal(s, body));
     },
     Refusal::TooLarge},
    {"FirstVersionRemovesOutside",
     [](const Setting& s) {
         Write(s.journal, "quarn-file-set 1\ndecision -\nentry " + QFile::encodeName(s.Victim())
                              + " - - - " + Identity(s.Victim()) + " -\nend\n");
     },
     Refusal::Outside},
};

} // namespace hostilejournal

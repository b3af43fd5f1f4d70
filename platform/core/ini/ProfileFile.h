#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

namespace platform {

struct ProfileText;

// An ini file read and written one key per call, as the Windows profile
// functions do it: section and key names compare without regard to case,
// values are kept verbatim (backslashes, commas and inner blanks included),
// an existing key is updated in its place, a new key goes to the end of its
// section and a new section to the end of the file, and every line the
// program does not know (other keys, comments, blank lines) stays as it is,
// in its order. A write that changes no line (a key set to the value it
// holds, a missing key removed) leaves the file untouched.
//
// The file is read as UTF-16LE after the byte-order mark FF FE, as UTF-8 when
// it is valid UTF-8, and as CP1250 otherwise; it is written as UTF-8, to a
// temporary file that then replaces it, so a failed write never leaves half
// a file behind. Lines keep the file's line ends (CR LF or LF); a new file
// gets LF.
//
// The process keeps the text of each file it read or wrote, with the file's
// inode, size and time of change: a read of a file that none of these show
// changed takes that text and does not open the file, and a change by
// another process (a write under a new inode, a hand edit) is read anew.
class ProfileFile {
public:
    // How the object meets its file.
    enum class Mode {
        // Each call reads the file, and each write that changes it replaces
        // it before the call returns.
        EachCall,
        // The file is read once, at the first call; reads and writes go to
        // that copy, and Flush replaces the file once with every change: the
        // settings save of many keys is one write, or none.
        Snapshot,
    };

    // startFrom: for a snapshot whose file is not there yet, the file whose
    // text it starts from (the defaults a first start takes): its keys are
    // read, and once a key is written (even to the value it holds) the
    // flush writes the file whole with the changes; reading writes nothing.
    explicit ProfileFile(QString path, Mode mode = Mode::EachCall, QString startFrom = {});
    // A snapshot's changes not yet flushed are written here, their failure
    // unreported.
    ~ProfileFile();
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    const QString& Path() const { return path_; }

    // The value of key in section, without the blanks around it and without
    // one pair of matching quotes around it; defaultValue when the file, the
    // section or the key is missing or the value is empty. The first of two
    // sections or keys with the same name counts.
    QString ReadString(QStringView section, QStringView key, const QString& defaultValue = {}) const;

    // The section's lines as they stand (comments included, blank lines
    // left out, blanks around each line removed); none when the file or the
    // section is missing.
    std::optional<QStringList> ReadSection(QStringView section) const;
    // Sets key in section to value. Returns false when the file cannot be
    // written (a snapshot reports that from Flush), and when a name or the
    // value would break the file's lines (a line break anywhere, "=" in a
    // key, "]" in a section name, a name that is empty); the file is then
    // unchanged.
    bool WriteString(QStringView section, QStringView key, QStringView value);

    // Removes key from section. Returns true when the key is gone afterwards
    // (a key that was never there included), false when the file cannot be
    // written.
    bool RemoveKey(QStringView section, QStringView key);

    // Removes the section with all its lines, as RemoveKey.
    bool RemoveSection(QStringView section);

    // A snapshot's changes since the last flush written into the file, in
    // one replacement; nothing is written when there are none. False when
    // the file cannot be written: the changes are then kept for the next
    // flush. Always true for EachCall.
    bool Flush();

private:
    // The snapshot's copy, read at the first call.
    ProfileText& Snapshot() const;
    // The file's text: the snapshot's copy, or the file read now.
    ProfileText Load() const;
    // Applies an edit that tells whether it changed a line; an edit that
    // changed nothing is not written.
    template <typename Edit>
    bool Change(Edit&& edit);

    QString path_;
    Mode mode_;
    QString startFrom_;
    // The snapshot's copy once read, and whether it differs from the file.
    mutable std::unique_ptr<ProfileText> snapshot_;
    bool unwritten_ = false;
    // The snapshot's copy came from startFrom: the file is still to be made.
    mutable bool fromStart_ = false;
};

} // namespace platform

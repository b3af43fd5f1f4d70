#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace platform {

// An ini file read and written one key per call, as the Windows profile
// functions do it: section and key names compare without regard to case,
// values are kept verbatim (backslashes, commas and inner blanks included),
// an existing key is updated in its place, a new key goes to the end of its
// section and a new section to the end of the file, and every line the
// program does not know (other keys, comments, blank lines) stays as it is,
// in its order.
//
// The file is read as UTF-16LE after the byte-order mark FF FE, as UTF-8 when
// it is valid UTF-8, and as CP1250 otherwise; it is written as UTF-8, to a
// temporary file that then replaces it, so a failed write never leaves half
// a file behind. Lines keep the file's line ends (CR LF or LF); a new file
// gets LF.
class ProfileFile {
public:
    explicit ProfileFile(QString path);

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
    // written, and when a name or the value would break the file's lines (a
    // line break anywhere, "=" in a key, "]" in a section name, a name that
    // is empty); the file is then unchanged.
    bool WriteString(QStringView section, QStringView key, QStringView value);

    // Removes key from section. Returns true when the key is gone afterwards
    // (a key that was never there included), false when the file cannot be
    // written.
    bool RemoveKey(QStringView section, QStringView key);

    // Removes the section with all its lines, as RemoveKey.
    bool RemoveSection(QStringView section);

private:
    QString path_;
};

} // namespace platform

#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

// One known tile database: its file and the folder of its texture pictures
// (relative to [Default paths] TextureDir). In a substitution list the
// record also holds the path and version the project named and the database
// that replaces it; an empty newPath records that the user declined one.
struct CDatabaseAlias {
    QString path;
    QString name;
    QString version;
    QString newPath;
    QString newName;
    QString newVersion;
    QString newTextures;
    QString textures;
    // The file as it was when the program refused it (FileStamp: its size
    // and time of change); empty when it was not refused. A known database
    // refused for what its file is stays known, for its texture folder, but
    // is not opened again until its file changes.
    QString refused;
};

// A database as a project names it or as it replaces one: its path, file
// name, version and texture folder.
struct DatabaseReference {
    QString path;
    QString name;
    QString version;
    QString textures;
};

// The settings' list of known tile databases, in the order of adding, and
// the document's list of database substitutions made while reading
// projects. Names compare without regard to case, as the file names did on
// Windows.
class CDatabaseAliasList {
public:
    // Appends a pair; always 0.
    int32_t Add(const QString& name, const QString& textures);

    // The texture folder of the first pair named name; false when none is.
    bool Lookup(QStringView name, QString& textures) const;

    // Replaces the texture folder of the first pair named name; 0, or -1 when
    // no pair has that name.
    int32_t SetTextures(QStringView name, const QString& textures);

    // Marks every pair named name as refused with the file's stamp, or
    // takes the mark away with an empty one; 0, or -1 when no pair has that
    // name.
    int32_t SetRefused(QStringView name, const QString& stamp);

    // Appends a substitution record: what the project named and what replaces
    // it (all empty: declined). Always 0.
    int32_t AddSubstitution(const DatabaseReference& requested, const DatabaseReference& replacement);

    // The first record whose name and version equal the given ones without
    // regard to case. hasReplacement is whether it names a replacement; only
    // then is replacement filled. False when there is no such record.
    bool FindSubstitution(QStringView name, QStringView version, DatabaseReference& replacement,
                          bool& hasReplacement) const;
    // Whether a record has that name, whatever its version.
    bool HasName(QStringView name) const;

    void RemoveAll() { aliases_.clear(); }

    int32_t GetCount() const { return static_cast<int32_t>(aliases_.size()); }

    std::vector<CDatabaseAlias>::const_iterator begin() const { return aliases_.begin(); }
    std::vector<CDatabaseAlias>::const_iterator end() const { return aliases_.end(); }

private:
    std::vector<CDatabaseAlias> aliases_;
};

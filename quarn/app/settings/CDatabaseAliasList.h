#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

// One known tile database: its file and the folder of its texture pictures
// (relative to [Default paths] TextureDir).
struct CDatabaseAlias {
    QString name;
    QString textures;
};

// The settings' list of known tile databases, in the order of adding. Names
// compare without regard to case, as the file names did on Windows.
class CDatabaseAliasList {
public:
    // Appends a pair; always 0.
    int32_t Add(const QString& name, const QString& textures);

    // The texture folder of the first pair named name; false when none is.
    bool Lookup(QStringView name, QString& textures) const;

    // Replaces the texture folder of the first pair named name; 0, or -1 when
    // no pair has that name.
    int32_t SetTextures(QStringView name, const QString& textures);

    void RemoveAll() { aliases_.clear(); }

    int32_t GetCount() const { return static_cast<int32_t>(aliases_.size()); }

    std::vector<CDatabaseAlias>::const_iterator begin() const { return aliases_.begin(); }
    std::vector<CDatabaseAlias>::const_iterator end() const { return aliases_.end(); }

private:
    std::vector<CDatabaseAlias> aliases_;
};

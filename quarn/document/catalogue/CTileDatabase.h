#pragma once

#include "host/CTileFilter.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class CPatternList;
class CTileAreaList;

namespace platform {
class UiServices;
}

// One open tile database of the project: its slot (identifier), file, name
// in the database box (alias), texture folder, version, languages and its
// catalogue filter. The document keeps up to 32 of them in its slots.
class CTileDatabase
{
public:
    static constexpr int32_t kMaxLanguages = 5;

    // A new database starts with language 1, no languages read yet, unused,
    // and an initial filter whose second comparisons are "less than".
    CTileDatabase(int32_t identifier, const QString& textures, const QString& path, const QString& fileName,
                  const QString& version, const QString& alias);
    virtual ~CTileDatabase();
    CTileDatabase(const CTileDatabase&) = delete;
    CTileDatabase& operator=(const CTileDatabase&) = delete;
    // A record of its own with the same values and its own filter.
    std::unique_ptr<CTileDatabase> Copy() const;

    // Same identifier, file name equal without regard to case, version
    // equal exactly.
    bool Matches(int32_t identifier, const QString& fileName, const QString& version) const;
    // Recounts the uses of this database by the patterns' tiles and the
    // areas' tiles; used = count > 0.
    void CountUse(const CPatternList& patterns, const CTileAreaList& areas);

    // Languages. An index <= 0 or above the count becomes 1; the previous
    // index is returned.
    int32_t SetLanguage(int32_t index);
    // The code of the active language; empty without languages.
    QString GetLanguage() const;
    // The first language of the program's own becomes the active one (1
    // when there is none). Always 0.
    int32_t SelectProgramLanguage();
    // Finds the program's language: its position becomes programLanguage
    // (0 when none); whether one was found.
    bool FindProgramLanguage();
    // The program's language, when the database has it, becomes the active
    // one; the active index.
    int32_t UseProgramLanguage();
    // The 1-based position of the code (without regard to case); 0 when
    // absent.
    int32_t FindLanguage(const QString& code) const;
    // Replaces the languages by those read from the file (1 to 5 codes): the
    // active index stays when its code is the same, else becomes 1.
    void TakeLanguages(const std::array<QString, kMaxLanguages>& codes, int32_t count);

    int32_t identifier;
    QString path;
    QString fileName;
    std::unique_ptr<CTileFilter> filter;
    QString textures;
    QString alias;
    int32_t languageCount = 0;
    std::array<QString, kMaxLanguages> languages;
    int32_t languageIndex = 1;
    bool used = false;
    int32_t useCount = 0;
    QString version;
    // The active index as the column suffix ("Title" + "2"); empty until a
    // language is set.
    QString languageText;
    int32_t programLanguage = 0;
};

// A code of the program's own language (strings 2, 12, 13 and 1089),
// compared without regard to case.
bool IsProgramLanguage(const QString& code);

// Opens the database's file (read-only) and reads its language count and
// codes. 0; -400 after a message (string 6 with the reason, or 7 for an
// empty tl_Database or tl_Language), -403 (catalogue::kCatalogueInUse) after
// string 6 for a file another program holds, to be tried again; the record
// then keeps its languages.
// A count outside 1 to 5 keeps the earlier languages too, with result 0.
int32_t OpenTileDatabase(CTileDatabase& database, platform::UiServices& ui);

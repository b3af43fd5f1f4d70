#pragma once

#include "CIniRecord.h"
#include "CQuarnSettings.h"
#include "CTileEntryList.h"
#include "CatalogDatabase.h"
#include "IdNameEntry.h"
#include "ImportLog.h"

#include <QString>

#include <cstdint>
#include <memory>

// Everything of the catalogue editor that more than one window needs: the
// open database and how it was opened, the catalogue lists that fill the
// combo boxes, the reading language, the in-memory tile list, the settings
// of the main program's ini file and the editor's own ini record. The
// application object keeps one for the whole run and hands it to every
// window; tests make their own.
//
// The database password is an argument of the opening only: it is kept in
// memory for the next opening and never written anywhere.
class CEditorState {
public:
    // dataFolder: the editor's data folder (the main ini's default place).
    explicit CEditorState(QString dataFolder = {});
    ~CEditorState();
    CEditorState(const CEditorState&) = delete;
    CEditorState& operator=(const CEditorState&) = delete;

    // Sets the reading language (1 to 5) and its text.
    void SetViewingLanguage(int language);
    // Frees the catalogue lists (the language list too).
    void ClearCatalogLists();
    // Stores the main ini path in the settings and reads them again from
    // their defaults; no path leaves the defaults.
    void ReadMainSettings();

    const QString& DataFolder() const { return dataFolder; }

    QString password;
    // The user's identification: the login name, string 911 ("neznámý")
    // when it cannot be read.
    QString identification;
    IdNameList brandList;
    bool databaseOpen = false;
    QString databasePath;
    QString databaseTitle;
    IdNameList languageList;
    std::unique_ptr<CatalogDatabase> database;
    int32_t languageCount = 1;
    int viewingLanguage = 1;
    QString viewingLanguageText = QStringLiteral("1");
    IdNameList filterFamilyList;
    IdNameList familyList;
    IdNameList filterSerieList;
    IdNameList serieList;
    IdNameList typeList;
    IdNameList materialList;
    IdNameList structureList;
    IdNameList glossList;
    QString textureRoot;
    CTileEntryList tileEntries;
    QString olderCatalogPath;
    QString olderImportStartFolder;
    QString importMessage;
    QString browseStartFolder;
    CQuarnSettings settings;
    CIniRecord ini;
    // The log of the catalogue imports, kept for the whole run.
    ImportLog importLog;
    QString sizeSeparator = QStringLiteral("x");
    QString nameSeparator = QStringLiteral("_");

    int32_t LanguageRowCount() const { return static_cast<int32_t>(languageList.size()); }

private:
    QString dataFolder;
};

// The login name of the user; the string `unknownUserId` (the editor's 911)
// when the system does not know it.
QString UserIdentification(uint32_t unknownUserId = 911);

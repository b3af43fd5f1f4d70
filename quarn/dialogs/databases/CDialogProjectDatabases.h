#pragma once

#include "dialogs/FieldExchange.h"

#include "conversion/CFliesenConverter.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class CQuarnDoc;
class CTileDatabase;
class QTableWidget;

namespace platform {
class ProcessLauncher;
}

// What the manager needs of the program besides the document.
struct ProjectDatabasesContext
{
    // Opens the download pages in the desktop's browser.
    platform::ProcessLauncher* launcher = nullptr;
    // A picture of the resource bundle by id (icons 143 and 144, the
    // download buttons' bitmaps 355 and 356); a null image shows none.
    std::function<QImage(int id)> picture;
    // The older-catalogue conversion (the dialog gives it its services and
    // progress); without it "Fliesen..." is disabled.
    std::optional<FliesenConversionContext> conversion;
};

// "Správce databází dlaždic projektu": the project's tile databases in
// their 31 slots, each with its alias, language and texture folder. The
// dialog changes them through the document's operations as the user edits
// them; the caller reads the four results afterwards and reloads the
// catalogue bars or the catalogue.
class CDialogProjectDatabases : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control {
        kClose = 1, kAdd = 3, kRemove = 4, kApply = 5, kConvert = 6, kList = 1020, kLanguage = 1206,
        kAlias = 1024, kTextures = 1025, kTexturesPath = 1026, kChooseTextures = 1213, kManufacturer = 1510,
        kDatabasesPage = 1552, kDataPage = 1553
    };
    enum Message : uint32_t { kMsgInUse = 3, kMsgBadContent = 7, kMsgOutsideTextures = 103, kMsgBrowserFailed = 142 };
    static constexpr int32_t kSlots = 31;
    // The code shown after string 142 when the browser could not be started.
    static constexpr int32_t kBrowserFailureCode = 0;

    CDialogProjectDatabases(platform::UiServices& ui, CQuarnDoc& document, ProjectDatabasesContext context,
                            QWidget* parent = nullptr);

    // Also "ctl_1020": selects that row (-1: none), as a click would.
    bool setFieldValue(const QString& field, const QVariant& value) override;

    // Results.
    bool m_bChanged = false;          // the set of databases or an alias changed
    int32_t m_nActiveIndex = 0;       // the active database's position in the database box
    bool m_bActiveLanguageChanged = false;
    int32_t m_nActiveLanguage = 0;    // the active database's language when the dialog opened

private:
    void FillList();
    void FillRow(int32_t row);
    void ShowProperties();
    int32_t SelectedId() const;
    void SelectRow(int32_t row);
    void OnAdd();
    // Adds the tile database file to the project and selects its row.
    void AddDatabaseFile(const QString& path);
    void OnFliesen();
    // The older-catalogue conversion of OnFliesen; false when it failed.
    bool ConvertOlderCatalogue(const QString& oldDb, const QString& srcTextures, const QString& newDb,
                               const QString& dstTextures);
    void OnRemove();
    void ApplyProperties();
    void ApplyLanguage(const CTileDatabase& database);
    void OnChooseTextures();
    void OnManufacturer();
    void OpenPage(const QString& address);
    QString FullTexturePath(const QString& subfolder) const;
    // Whether the file is a tile database with a version row; otherwise
    // string 7 with the store's reason.
    bool CheckDatabaseFile(const QString& path);
    // The document as the dialog reads it; changes go through its operations.
    const CQuarnDoc& Document() const { return m_doc; }

    CQuarnDoc& m_doc;
    ProjectDatabasesContext m_context;
    QTableWidget* m_list = nullptr;
};

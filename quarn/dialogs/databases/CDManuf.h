#pragma once

#include "dialogs/FieldExchange.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CatalogDatabase;
class CQuarnDoc;

// "Info o výrobci": the address and contacts of a brand of one project
// database, picked by its short name. It reads the database file through a
// connection of its own, read-only, and closes it when it ends.
class CDManuf : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control { kOk = 1, kBrand = 1071 };
    // The edits that show the columns of tl_Brand, in the table's order.
    struct Field
    {
        int controlId;
        const char* label;
        const char* column;
    };
    static const std::vector<Field>& Fields();

    // databaseId: the project's database slot (1 to 31) whose file is shown.
    CDManuf(platform::UiServices& ui, const CQuarnDoc& document, int32_t databaseId, QWidget* parent = nullptr);
    ~CDManuf() override;

    void done(int result) override;

private:
    struct BrandEntry
    {
        int32_t id;
        QString shortName;
    };

    void OpenDatabase(const QString& path);
    void FillBrands();
    void ShowBrand();
    void OnSelchangeBrand(int index);
    void CloseDatabase();
    void ShowError(const QString& reason);

    std::unique_ptr<CatalogDatabase> m_database;
    std::vector<BrandEntry> m_brands;
    int32_t m_current = -1;
};

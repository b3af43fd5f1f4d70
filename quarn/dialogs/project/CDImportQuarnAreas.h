#pragma once

#include "dialogs/FieldExchange.h"

// What the import of laying areas takes from the dialog.
struct ImportAreasValues
{
    static constexpr int32_t kSourcePositions = 0;
    static constexpr int32_t kPlacedWithMouse = 1;

    QString sourcePath;               // empty until a valid project is chosen
    int32_t placement = kSourcePositions;
    bool deleteAreas = false;         // the open project's areas are deleted first
};

// "Import ploch pokládky": the source project of the areas, their placement
// and whether the open project's areas go first. OK stays disabled until a
// valid project file is chosen.
class CDImportQuarnAreas : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control { kPath = 1021, kBrowse = 1064, kSamePlace = 1068, kWithMouse = 1069, kDelete = 1029, kOk = 1 };

    // projectDir: where the file dialog starts ([Default paths] ProjectDir).
    CDImportQuarnAreas(platform::UiServices& ui, const QString& projectDir, QWidget* parent = nullptr);

    const ImportAreasValues& Values() const { return m_values; }

protected:
    bool OnOk() override;

private:
    void OnBrowse();

    QString m_projectDir;
    ImportAreasValues m_values;
};

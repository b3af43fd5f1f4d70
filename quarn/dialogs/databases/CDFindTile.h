#pragma once

#include "dialogs/FieldExchange.h"

#include <QString>

#include <cstdint>
#include <vector>

class CAreaTile;
class CQuarnDoc;
class QTableWidget;

// The tile the user picked to find in the catalogue bars.
struct FoundTile
{
    QString name;
    QString supplyNumber;
    int32_t databaseIndex = -1;
    QString brand;
    QString family;
    QString serie;
    int32_t width = 0;  // millimetres, truncated
    int32_t height = 0;
};

// "Vyberte dlaždici, kterou chcete najít v katalogu": the distinct
// catalogue tiles of the active area, one row each. An area with exactly
// one such tile needs no choice: the dialog takes it and ends at once. A
// double click shows a listed tile's properties, its cut coefficient
// editable; a changed coefficient marks the project modified, and the
// coefficients changed while the dialog is open are one undo step.
class CDFindTile : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control { kFind = 1, kCancel = 2, kList = 1214 };

    CDFindTile(platform::UiServices& ui, CQuarnDoc& document, QWidget* parent = nullptr);

    // Runs the dialog unless it took its only tile at once; kDialogOk when
    // Result() holds the tile to find.
    int Choose();
    const FoundTile& Result() const { return m_result; }
    int32_t RowCount() const;

    // Also "ctl_1214": selects that row (-1: none).
    bool setFieldValue(const QString& field, const QVariant& value) override;

private:
    void OnItemChanged();
    void OnDoubleClick();
    int32_t SelectedRow() const;

    CQuarnDoc& m_doc;
    std::vector<const CAreaTile*> m_candidates;
    FoundTile m_result;
    bool m_takenAtOnce = false;
    // A trim was recorded for undo: the next one adds to its step.
    bool m_trimRecorded = false;
    QTableWidget* m_list = nullptr;
};

#pragma once

#include "BudgetDialogContext.h"

#include "dialogs/FieldExchange.h"
#include "tables/ShownTable.h"

class CMissingTileList;

// "Dlaždice, které nebyly nalezeny v odpovídajících databázích": one row per
// use of a tile that its database no longer holds, with the reasons; saved
// as CSV or workbook, printed. It changes nothing.
class CDialogNoFoundFliesen : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control { kTileList = 1185 };

    explicit CDialogNoFoundFliesen(const BudgetDialogContext& context, QWidget* parent = nullptr);

    // The list (not owned) and the texts the exports write; without a list
    // the table stays empty and only printing is offered.
    void SetData(const CMissingTileList* tiles, const QString& projectText, const QString& company);

    const ShownTable& Table() const { return m_table; }

    void OnSaveCsv();
    void OnSaveXls();
    void OnPrint();

private:
    void ShowTable();

    BudgetDialogContext m_context;
    ShownTable m_table;
    QString m_projectText;
    QString m_company;
};

// The tiles not found, as the document's command shows them.
void ShowMissingTilesDialog(const BudgetDialogContext& context, const CMissingTileList& tiles,
                            const QString& projectText, const QString& company, QWidget* parent = nullptr);

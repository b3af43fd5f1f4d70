#pragma once

#include "ShownTable.h"

#include <QDate>
#include <QList>
#include <QString>

class CBrandLinkList;

namespace platform {
class UiServices;
}

// What the laying budget saves: the header values and its two tables as
// shown. The summary's first column is hidden and never exported.
struct BudgetExport
{
    QString projectText;
    QString date;
    QString company;
    QString note;
    ShownTable detailed;
    ShownTable summary;
    // The project budget saves both tables; the budget of counted tiles only
    // its summary (no detailed lines, no Rozpočet sheet).
    bool detailedTable = true;
    // The makers' section ([Outputs] BrandsInternet); brands is then read.
    bool brandSection = false;
    const CBrandLinkList* brands = nullptr;
};

// What the list of tiles not found saves.
struct MissingTilesExport
{
    QString projectText;
    QString date;
    QString company;
    ShownTable tiles;
};

// "day.month.year" without leading zeros.
QString ExportDateText(const QDate& date);

// The user's road of each export: the save dialog, the file, the failure
// message. A cancelled dialog does nothing; success shows nothing.
void SaveBudgetCsv(platform::UiServices& ui, const BudgetExport& budget);
void SaveBudgetWorkbook(platform::UiServices& ui, const BudgetExport& budget);
void SaveMissingTilesCsv(platform::UiServices& ui, const MissingTilesExport& tiles);
void SaveMissingTilesWorkbook(platform::UiServices& ui, const MissingTilesExport& tiles);

// The files themselves: UTF-16 CSV with ";" between cells and CR LF line
// ends (a cell holding ";", a quote or a line break is quoted), and an .xlsx
// workbook of text cells. Cells are written whole. False when writing failed
// (error: the user's text of why); the previous file then stays as it was.
bool WriteBudgetCsv(const QString& path, const BudgetExport& budget, QString* error = nullptr);
bool WriteBudgetWorkbook(const QString& path, const BudgetExport& budget, QString* error = nullptr);
bool WriteMissingTilesCsv(const QString& path, const MissingTilesExport& tiles, QString* error = nullptr);
bool WriteMissingTilesWorkbook(const QString& path, const MissingTilesExport& tiles, QString* error = nullptr);

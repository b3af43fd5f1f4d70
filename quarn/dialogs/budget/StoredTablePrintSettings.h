#pragma once

#include "ITablePrintSettings.h"

#include "CQuarnSettings.h"

// The print settings as last stored, answered without a dialog: the
// detailed table, the stored grid, page-number, margin and font choices.
// Stands where no print settings dialog is given.
class StoredTablePrintSettings final : public ITablePrintSettings
{
public:
    explicit StoredTablePrintSettings(const CQuarnSettings::Print& stored) : m_stored(stored) {}

    bool Ask(const QString& caption, bool showTableKind, TablePrintOptions& options) override;

private:
    CQuarnSettings::Print m_stored;
};

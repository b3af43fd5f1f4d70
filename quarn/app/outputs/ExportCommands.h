#pragma once

#include "CommandTable.h"

class CQuarnDoc;
class IOutputView;
class QString;
struct OutputDialogFactories;

// The File menu's exports of the laid project: the DXF drawing (opened
// afterwards as [DXF export] Run says), one JPEG picture of the project and
// one per tile area. The document, view and dialogs are borrowed.
class ExportCommands {
public:
    ExportCommands(CQuarnDoc& document, IOutputView& view, const OutputDialogFactories& dialogs);

    // True when the command is an export (it then ran).
    bool OnCommand(int commandId);
    bool OnUpdateCommand(int commandId, CommandState& state) const;
    // The handler's commands (OutputCommandTables.cpp).
    static const CommandTable<ExportCommands>& Commands();

private:
    void OnExportDxf();
    void OpenExportedDxf(const QString& path);
    void OnExportJpg();
    void OnExportAreasJpg();

    CQuarnDoc& m_doc;
    IOutputView& m_view;
    const OutputDialogFactories& m_dialogs;
};

#pragma once

class CQuarnApp;
class CQuarnDoc;
class CQuarnView;
struct OutputDialogFactories;
struct ViewDialogFactories;

// The program's dialogs as the design view opens them over the project
// document: settings, databases, the tile search and the import of areas.
ViewDialogFactories ProgramDialogs(CQuarnApp& app, CQuarnDoc& document, CQuarnView& view);
// The program's dialogs as the output commands open them: printing, offers,
// budgets and the DXF export's settings.
OutputDialogFactories ProgramOutputDialogs(CQuarnApp& app, CQuarnDoc& document);

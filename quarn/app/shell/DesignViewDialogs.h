#pragma once

class CQuarnApp;
class CQuarnDoc;
class CQuarnView;
struct ViewDialogFactories;

// The program's dialogs as the design view opens them over the project
// document: settings, printing, offers, budgets, databases, the tile search,
// the import of areas and the DXF export's settings.
ViewDialogFactories ProgramDialogs(CQuarnApp& app, CQuarnDoc& document, CQuarnView& view);

#pragma once

#include <functional>

class CQuarnApp;
class CQuarnDoc;
struct BudgetDialogContext;

// Runs a budget dialog with the program's print dialog, printer settings
// and print settings dialog; they live as long as the dialog runs.
void RunBudgetDialog(CQuarnApp& app, CQuarnDoc& document,
                     const std::function<void(const BudgetDialogContext&)>& show);

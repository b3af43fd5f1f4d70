#pragma once

class IPrinterChoice;
class PrinterDefaults;

// What a dialog that prints a table needs of the program: the print dialog
// and the application's printer settings (null: the system's default).
struct TablePrinting
{
    IPrinterChoice* choice = nullptr;
    PrinterDefaults* defaults = nullptr;
};

#pragma once

#include <cstdint>

class QPrinter;

// The print dialog of a job: the printer (or a file) and the pages. Tests
// answer it with a PDF file.
class IPrinterChoice
{
public:
    virtual ~IPrinterChoice() = default;
    // fromPage and toPage come preset with the job's first and last page;
    // false when the user cancelled or no printer is usable.
    virtual bool ChoosePrinter(QPrinter& printer, int32_t& fromPage, int32_t& toPage, int32_t minPage,
                               int32_t maxPage) = 0;
};

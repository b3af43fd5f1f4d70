#pragma once

#include "catalogue/CTileDatabase.h"
#include "projectfile/DatabasesXml.h"

#include <memory>
#include <vector>

// The document's open databases as they were before a file's databases
// section was read: copies of their records, the catalogue bar's choice and
// the modified mark. A file refused after that section puts them back.
struct SavedDatabases
{
    std::vector<std::unique_ptr<CTileDatabase>> databases;
    DatabasesXml bars;
    bool modified = false;
};

#pragma once

#include <QString>

#include <vector>

namespace platform {

// Where the set of a journal may act besides the journal's own folder,
// as its owner knows it; paths absolute (either separator).
struct FileSetScope
{
    // Folders, with all below them (a catalogue's picture folder).
    std::vector<QString> folders;
    // Single files, with their temporary names beside them (a host
    // project's list, which journals of older builds named from the
    // documents' folder below it).
    std::vector<QString> files;
};

} // namespace platform

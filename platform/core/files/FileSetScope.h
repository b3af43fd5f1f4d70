#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// What the set of a journal may touch, as its owner knows it (never as the
// journal says): the journal's own folder, by the names of the set, and
// the places below. Paths absolute (either separator).
struct FileSetScope
{
    // Folders, with all below them (a catalogue's picture folder), walked
    // name by name from the folder itself: no link and no ".." leads out.
    std::vector<QString> folders;
    // Folders the set writes files into by plain names, none below (a host
    // project's documents, one folder below its list).
    std::vector<QString> nameFolders;
    // Single files, with their temporary names beside them (a host
    // project's list, which journals of older builds named from the
    // documents' folder below it).
    std::vector<QString> files;
    // Which plain names of the journal's own folder are the set's (bytes as
    // the file system keeps them). Empty: the owner's own name, and the
    // names that begin with it, its extension left out, and "_" (a
    // project's pattern files: "plan.xml", "plan_kitchen.xml"). The set's
    // temporary names of these are the set's too.
    std::function<bool(const QByteArray& name)> ownsName;
    // No file the set writes is larger: a journal that names a larger
    // content is refused before any of it is read (a sparse file of a
    // terabyte takes a few bytes on the disk and in an archive).
    int64_t fileSizeLimit = kFileSizeLimit;
    // Nor are its files together larger, new and old contents counted.
    int64_t setSizeLimit = kSetSizeLimit;

    // Far beyond a project file at its element limit or a picture of the
    // largest size a tile takes.
    static constexpr int64_t kFileSizeLimit = int64_t(512) << 20;
    // A project with its pattern files, a catalogue's import of pictures:
    // a few of the largest files, new and old.
    static constexpr int64_t kSetSizeLimit = 4 * kFileSizeLimit;
};

} // namespace platform

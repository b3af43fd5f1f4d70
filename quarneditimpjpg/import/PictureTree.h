#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// One picture of the tree source\brand\family\serie\picture.jpg.
struct PictureEntry {
    QString path;        // the file, as the file system takes it
    QString pictureName; // the file name without its extension
    // The three folders' names as they are on disk.
    QString brandFolder;
    QString familyFolder;
    QString serieFolder;
};

// The pictures of the tree in walk order: folders and pictures in name
// order, pictures matched by "*.jpg" without regard to case, only at the
// third folder level. A folder or picture whose path leads out of the source
// folder (a symbolic link) is left out.
std::vector<PictureEntry> ListPictures(const QString& sourceFolder);

// The number of pictures the walk visits.
int32_t CountPictures(const QString& sourceFolder);

// A brand, family or serie name: the folder name without the part from its
// last dot on ("Alfa.2024" gives "Alfa").
QString CatalogNameOfFolder(const QString& folderName);

// The picture's folders below the source folder as a tile stores them:
// "brand\family\serie\" with the real folder names.
QString FolderPartOf(const PictureEntry& entry);

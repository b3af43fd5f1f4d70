#pragma once

#include "doc/parts/DocumentPart.h"
#include "pattern/CPatternList.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <limits>
#include <vector>

class CPattern;
namespace platform {
class XmlDocument;
class XmlElement;
}

// Importing the tile areas of another project file into the document, or
// only their outlines for placing them with the mouse. The document hands
// it out (CQuarnDoc::Import()).
class DocumentImport : public DocumentPart
{
public:
    explicit DocumentImport(const DocumentPartContext& context) : DocumentPart(context) {}

    // The outlines of a project's areas in this document's coordinates and
    // the box round their vertices; an empty project leaves the box
    // inverted (left and top at the largest number, right and bottom at the
    // smallest).
    struct ImportedOutlines
    {
        std::vector<std::vector<QPoint>> outlines;
        int32_t left = std::numeric_limits<int32_t>::max();
        int32_t top = std::numeric_limits<int32_t>::max();
        int32_t right = std::numeric_limits<int32_t>::min();
        int32_t bottom = std::numeric_limits<int32_t>::min();
    };
    // Adds the tile areas of the project file, with the databases, tiles,
    // patterns and decors they use, each area moved by to - from and kept
    // at its height above the workspace's bottom edge. Only a file that
    // loads with a QuarnDoc root and whose content is accepted changes the
    // project: the undo buffer is emptied, the existing areas go when
    // deleteAreas is set, and the new areas end up selected. False when the
    // file was not taken (its reason shown).
    bool ImportAreas(const QString& path, bool deleteAreas, QPoint from, QPoint to);
    // Reads only the outlines of the file's areas; false (with its reason)
    // when the file is not taken.
    bool ImportAreaGeometry(const QString& path, ImportedOutlines& imported);

private:
    // The import's steps.
    // The file's QuarnDoc root once the file loaded and its size is
    // accepted; null without one (a reason shown when there is one).
    platform::XmlElement LoadImportSource(platform::XmlDocument& file, const QString& path);
    void ImportDatabases(const platform::XmlElement& root);
    // The file's patterns appended with their ids moved past the largest
    // one in use; the new patterns and each file id's id in the project.
    std::vector<CPattern*> ImportPatterns(const platform::XmlElement& root, PatternIdMap& ids);
    void ReadImportedPatternFiles(const QString& projectPath, const std::vector<CPattern*>& patterns);
    // The vertical shift that keeps the file's areas at their height above
    // the workspace's bottom edge.
    int32_t ImportHeightShift(const platform::XmlElement& root) const;
};

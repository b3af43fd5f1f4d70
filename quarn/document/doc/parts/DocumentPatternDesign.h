#pragma once

#include "doc/parts/DocumentPart.h"

#include <QByteArray>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>

class CAreaTile;
class CPattern;
struct SaveRefusal;

namespace platform {
class AtomicFileSet;
}

// How the patterns' files go with the project file: a save normalises each
// pattern and adds its preview when [JPG export] AutoPatternSave is on; a
// snapshot writes the patterns as they are, without previews.
enum class PatternFileWrite { Save, Snapshot };

// Pattern design's commands: a new pattern, the pattern chosen in the
// bar's combo, a catalogue tile added to the active pattern, the raster
// steps, the pattern workspace and the active pattern's edits. The document
// hands it out (CQuarnDoc::PatternDesign()).
class DocumentPatternDesign : public DocumentPart
{
public:
    explicit DocumentPatternDesign(const DocumentPartContext& context) : DocumentPart(context) {}

    // A new empty pattern with the lowest free id and the name "Vzor <id>"
    // becomes the active one.
    void NewPattern();
    // The pattern the bar's combo selects becomes the active one; choosing
    // the active one again changes nothing.
    void SelectPattern();
    // The active pattern's current tile takes the cut coefficient the tile
    // dialog gave; the project is modified when it differs.
    void SetCurrentTileTrim(float coefficient);
    // The tile goes into the active pattern as its current and only selected
    // tile (string 65 without an active pattern); from the second tile on,
    // where it goes is asked first and a cancel adds nothing.
    void AddPatternArea(const CAreaTile& tile);
    // The tile panel's pattern button: enabled with an active pattern and, in
    // pattern design, a current catalogue tile, else an active tile area.
    void UpdatePatternButton();
    // The view entered or left pattern design: the other mode's undo step
    // goes and the pattern button follows the mode.
    void PatternDesignSwitched();
    // Raster steps that cannot be drawn (0 or below) are taken from the
    // settings again, in both environments.
    void UpdateRasterStep();
    // The pattern workspace grows to the largest pattern, each side on its
    // own (string 120 says so); true when it grew.
    bool FitWorkspaceToPattern();
    // An XML file with a `Pattern` element anywhere in it.
    static bool IsPatternFile(const QString& path);
    // The active pattern's edits; without an active pattern each changes
    // nothing. None records an undo step. The edits from the origin to the
    // tiles' rotations mark the project modified whenever the active pattern
    // takes them (a turn also without a selected tile, a gap also when it
    // stays); the moves and copies leave that to the caller's step.
    // The origin defined at the primary tile (chosen again), then put on the
    // smallest x and smallest y of the tiles' positions; nothing without
    // tiles.
    void DefineActivePatternOrigin();
    // The tile under the point becomes the primary tile and carries the
    // origin; the other tiles' offsets are counted from it. A point beside
    // every tile changes nothing.
    void PutActivePatternOriginOnTileAt(QPoint point);
    // The shift vector between rows (columnVector) or columns of copies.
    void SetActivePatternVector(bool columnVector, QPoint vector);
    void SetActivePatternGap(int32_t gap);
    // The selected tiles turned by 90, 180 or 270 degrees; every tile's
    // shape rebuilt with the gap.
    void TurnSelectedPatternTiles(float angle);
    // Every tile back to its unturned shape.
    void ResetPatternTileRotations();
    // The selected tiles moved by the offset (model units).
    void MoveSelectedPatternTiles(QPoint offset);
    // count copies of each selected tile, step apart, appended to the
    // pattern; the last copy of each becomes the selection. Nothing for a
    // count below 1.
    void CopySelectedPatternTiles(QPoint step, int32_t count);
    // The tiles wholly outside the pattern workspace go; how many went.
    int32_t RemoveActivePatternOutsideTiles();
    // WritePatternXml with the active pattern.
    bool WriteActivePatternXml(const QString& path);

private:
    // The document's project file and pattern files stage a save's pattern
    // files here.
    friend class CQuarnDoc;

    // ---- The patterns' files beside the project file (DocumentPatternFiles.cpp) ----
    // Adds a reason for each pattern that cannot have its file beside the
    // project file at projectPath (links followed): patterns that would
    // share a file, a file the load would refuse, a name too long, a name
    // taken by a file that is neither this project's (read or written as
    // that pattern's) nor the project's that the save replaces.
    void CheckPatternFiles(const QString& projectPath, PatternFileWrite mode, SaveRefusal& refusal) const;
    // Every pattern's file (and preview) under the prefix added to the files;
    // false when one could not be (its reason in the files).
    bool StagePatternFiles(platform::AtomicFileSet& files, const QString& prefix, PatternFileWrite mode);
    // The files that the project at path (links followed) held for
    // patterns it no longer has, to go with the save.
    void StageRemovedPatternFiles(platform::AtomicFileSet& files, const QString& path) const;
    // The project's pattern files are now those of its patterns beside the
    // project file at projectPath (links followed; read or written).
    void RememberPatternFiles(const QString& projectPath);
    // A new project holds no pattern files yet, wherever it is saved.
    void ForgetPatternFiles();
    // The project's pattern files were last read or written beside the
    // project file at projectPath (links followed).
    bool HoldsPatternFilesAt(const QString& projectPath) const;
    // Tiles outside the design workspace go, thumbnails are renewed.
    void PreparePatternForFile(CPattern& pattern);
    QByteArray PatternFileBytes(const CPattern& pattern);
    // Whether the existing file, where the pattern's file of the project at
    // projectPath (links followed) goes, may be replaced by it.
    bool OwnsPatternFile(const QString& projectPath, const QString& file, const QString& patternName,
                         PatternFileWrite mode) const;
    // The pattern files of the project file at projectPath that a save there
    // replaces, by path: those its pattern list names that still are those
    // patterns' files.
    QSet<QString> ReplacedPatternFiles(const QString& projectPath) const;

    // The project file (links followed) whose patterns' files were last
    // read or written, and the patterns' names then: a save there removes
    // the files of the names that the project no longer has, and only
    // those files are the project's own to replace.
    struct PatternFilesOnDisk
    {
        QString projectPath;
        QStringList names;
    };
    PatternFilesOnDisk m_filesOnDisk;
};

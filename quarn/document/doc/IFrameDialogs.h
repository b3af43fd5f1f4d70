#pragma once

#include "kernel/PartPointer.h"

#include <QString>

#include <cstdint>
#include <list>

class CDecorating;
class CMissingTileList;
struct NewSegmentFields;
struct ArcSegmentFields;

// The answers of the wall definition dialog.
struct WallDefinition
{
    static constexpr int32_t kRectangle = 0;
    static constexpr int32_t kCutCorners = 1;
    static constexpr int32_t kFreeOutline = 2;

    int32_t shape = kRectangle;
    int32_t width = 0;
    int32_t height = 0;
    // The two corners cut at the top edge: the right one along x, the left
    // one along x, the right one along y, the left one along y.
    int32_t rightCutX = 0;
    int32_t leftCutX = 0;
    int32_t rightCutY = 0;
    int32_t leftCutY = 0;
};

// The dialogs the project document opens and the application's Save command.
// Without windows every dialog is cancelled and nothing is saved.
class IFrameDialogs
{
public:
    virtual ~IFrameDialogs() = default;

    // The wall definition dialog started with the given size; false: Cancel.
    virtual bool AskWallDefinition(int32_t /*width*/, int32_t /*height*/, WallDefinition& /*answer*/) { return false; }
    virtual bool AskNewSegment(bool /*closing*/, NewSegmentFields& /*fields*/) { return false; }
    virtual bool AskArcSegment(bool /*closing*/, ArcSegmentFields& /*fields*/) { return false; }
    // The tile placement dialog started on the placement (0 to 15, where a
    // new pattern tile goes beside the current one); false: Cancel.
    virtual bool AskTilePlacement(int32_t& /*placement*/) { return false; }
    // The invalid-decors dialog; true when the user confirms removing them.
    virtual bool AskRemoveInvalidDecors(const QString& /*areaLabel*/,
                                        const std::list<PartPointer<CDecorating*>>& /*decors*/,
                                        int32_t /*invalidCount*/)
    {
        return false;
    }
    // The transfer-to-host dialog for a changed project or not: 1 (OK),
    // 7 (its third button) or 2 (Storno).
    virtual int32_t AskTransferToDomal(bool /*changed*/) { return 2; }
    // The application's Save command (Save As when there is no file yet);
    // false when nothing was saved.
    virtual bool RunFileSave() { return false; }
    // The dialog of the tiles not found in their databases, run modally.
    virtual void ShowMissingTiles(const CMissingTileList& /*tiles*/, const QString& /*projectName*/,
                                  const QString& /*company*/)
    {
    }
};

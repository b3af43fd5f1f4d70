#pragma once

#include "EditModes.h"

#include <QByteArray>
#include <QCursor>

#include <array>
#include <functional>
#include <map>
#include <optional>

// The design view's cursors: which one each edit mode and state shows, and
// the program's own drawn cursors (PNG files of the resource bundle,
// "cursors/<id>.png", whose text keys HotSpotX and HotSpotY give the hot
// spot).
class ViewCursors
{
public:
    // The ids of the drawn cursors.
    static constexpr std::array<int, 28> kIds{158, 159, 160, 161, 162, 197, 201, 202, 203, 204,
                                              208, 242, 246, 247, 253, 254, 255, 256, 258, 259,
                                              260, 261, 262, 263, 264, 265, 339, 340};

    // What decides the cursor besides the edit mode.
    struct State
    {
        EditMode editMode = EDIT_SELECT;
        bool busy = false;
        bool tileDragged = false;
        bool dynamicCopyChecked = false;
        bool inputActive = false;
        int shapePickKind = 0;
        bool overDecorTarget = false;
        bool decorPicked = false;
    };

    // A system cursor (id 0) or a drawn one.
    struct Choice
    {
        Qt::CursorShape shape = Qt::ArrowCursor;
        int id = 0;
        bool operator==(const Choice&) const = default;
    };
    static Choice Choose(const State& state);

    // A drawn cursor from its PNG bytes; nothing for bytes that are no picture.
    static std::optional<QCursor> FromPng(const QByteArray& png);

    // Reads a file of the resource bundle by its relative path.
    using ResourceReader = std::function<QByteArray(const QString& relativePath)>;
    // Loads the drawn cursors; without a reader, or for a missing file, the
    // arrow stands in.
    void Load(const ResourceReader& reader);
    QCursor Cursor(const Choice& choice) const;

private:
    std::map<int, QCursor> m_drawn;
};

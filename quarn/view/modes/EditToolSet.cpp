/*
 * Creates the edit tools once and finds the one for a mode through two tables, one for the laying
 * and one for pattern design. Shared pointers let a single tool stand under several modes and in
 * both tables, so whatever state it keeps carries over between them. The wall outline tool is in
 * neither table and is reached through its own accessor.
 */
#include "modes/EditToolSet.h"

#include "modes/AreaInputTool.h"
#include "modes/AssignHostTool.h"
#include "modes/DecorTool.h"
#include "modes/HelperLineTool.h"
#include "modes/LayingTool.h"
#include "modes/MeasureTool.h"
#include "modes/MoveCopyTool.h"
#include "modes/PanTool.h"
#include "modes/PatternMoveCopyTool.h"
#include "modes/PatternSelectTool.h"
#include "modes/PatternVectorTool.h"
#include "modes/PlaceImportedTool.h"
#include "modes/SelectTool.h"
#include "modes/ShapeTool.h"
#include "modes/TakeLayingTool.h"
#include "modes/WallOutlineTool.h"
#include "modes/ZoomWindowTool.h"

EditToolSet::EditToolSet(IEditToolView& view)
    : m_wallOutline(std::make_unique<WallOutlineTool>(view)),
      m_decor(std::make_shared<DecorTool>(view)),
      m_shape(std::make_shared<ShapeTool>(view))
{
    // The tables are filled in the body and not in the initializer list: they are declared before
    // m_decor and m_shape, so those would not exist yet when the maps are built.
    const auto moveCopy = std::make_shared<MoveCopyTool>(view);
    const auto areaInput = std::make_shared<AreaInputTool>(view);
    const auto pan = std::make_shared<PanTool>(view);
    const auto zoomWindow = std::make_shared<ZoomWindowTool>(view);
    const auto measure = std::make_shared<MeasureTool>(view);
    // The six decor modes share m_decor, so the view can ask that one object whether the mouse is
    // over a decor, whichever of them is current.
    m_tools = {
        {EDIT_SELECT, std::make_shared<SelectTool>(view)},
        {EDIT_PAN, pan},
        {EDIT_ZOOM_WINDOW, zoomWindow},
        {EDIT_MOVE, moveCopy},
        {EDIT_COPY, moveCopy},
        {EDIT_TAKE_LAYING, std::make_shared<TakeLayingTool>(view)},
        {EDIT_LAYING_ORIGIN, std::make_shared<LayingTool>(view, false)},
        {EDIT_LAYING_ANGLE, std::make_shared<LayingTool>(view, true)},
        {EDIT_AREA_INPUT, areaInput},
        {EDIT_OPENING_INPUT, areaInput},
        {EDIT_HELPER_LINE, std::make_shared<HelperLineTool>(view, false)},
        {EDIT_SHAPE, m_shape},
        {EDIT_DECOR_PLACE, m_decor},
        {EDIT_DECOR_SEGMENT, m_decor},
        {EDIT_DECOR_DELETE, m_decor},
        {EDIT_DECOR_MOVE, m_decor},
        {EDIT_DECOR_COPY, m_decor},
        {EDIT_DECOR_ROTATE, m_decor},
        {EDIT_MEASURE, measure},
        {EDIT_PLACE_IMPORTED, std::make_shared<PlaceImportedTool>(view)},
        {EDIT_ASSIGN_HOST, std::make_shared<AssignHostTool>(view)},
    };
    const auto patternMoveCopy = std::make_shared<PatternMoveCopyTool>(view);
    // Pan, zoom window and measure reuse the objects from above. The helper line tool is a second
    // object with the other flag, so the parallel reference it stores stays separate from the
    // laying's.
    m_patternTools = {
        {EDIT_SELECT, std::make_shared<PatternSelectTool>(view)},
        {EDIT_PAN, pan},
        {EDIT_ZOOM_WINDOW, zoomWindow},
        {EDIT_MOVE, patternMoveCopy},
        {EDIT_COPY, patternMoveCopy},
        {EDIT_AREA_INPUT, std::make_shared<PatternVectorTool>(view)},
        {EDIT_HELPER_LINE, std::make_shared<HelperLineTool>(view, true)},
        {EDIT_MEASURE, measure},
    };
}

// Defined here because the header only declares WallOutlineTool, and a unique_ptr needs the
// complete type to delete it.
EditToolSet::~EditToolSet() = default;

EditTool* EditToolSet::For(EditMode mode, bool patternDesign) const
{
    const std::map<EditMode, std::shared_ptr<EditTool>>& tools = patternDesign ? m_patternTools : m_tools;
    const auto found = tools.find(mode);
    // The set keeps ownership, so the pointer is good only as long as the set lives. A mode
    // missing from the chosen table gives null, for example EDIT_SHAPE in pattern design.
    return found == tools.end() ? nullptr : found->second.get();
}

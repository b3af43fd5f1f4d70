#pragma once

#include "modes/EditTool.h"

#include <map>
#include <memory>

class DecorTool;
class ShapeTool;
class WallOutlineTool;

// The design view's edit tools, one per edit mode of the laying and of
// pattern design; a mode without a tool ignores the mouse. Pan, zoom window
// and measure work alike in both.
class EditToolSet
{
public:
    explicit EditToolSet(IEditToolView& view);
    ~EditToolSet();

    EditTool* For(EditMode mode, bool patternDesign) const;
    // The hand-drawn outline of a new wall, whatever the edit mode.
    WallOutlineTool& WallOutline() const { return *m_wallOutline; }
    // The tools whose state the view's cursor shows.
    const DecorTool& Decor() const { return *m_decor; }
    ShapeTool& Shape() const { return *m_shape; }

private:
    std::map<EditMode, std::shared_ptr<EditTool>> m_tools;
    std::map<EditMode, std::shared_ptr<EditTool>> m_patternTools;
    std::unique_ptr<WallOutlineTool> m_wallOutline;
    std::shared_ptr<DecorTool> m_decor;
    std::shared_ptr<ShapeTool> m_shape;
};

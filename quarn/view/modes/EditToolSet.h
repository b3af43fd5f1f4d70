#pragma once

#include "modes/EditTool.h"

#include <map>
#include <memory>

// The design view's edit tools, one per edit mode of the laying; a mode
// without a tool ignores the mouse. Pattern design has no tools of its own
// yet: its clicks pass by.
class EditToolSet
{
public:
    explicit EditToolSet(CQuarnView& view);
    ~EditToolSet();

    EditTool* For(EditMode mode, bool patternDesign) const;
    // The hand-drawn outline of a new wall, whatever the edit mode.
    EditTool& WallOutline() const { return *m_wallOutline; }

private:
    std::map<EditMode, std::shared_ptr<EditTool>> m_tools;
    std::unique_ptr<EditTool> m_wallOutline;
};

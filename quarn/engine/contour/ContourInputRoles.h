#pragma once

#include "host/EngineRoles.h"

// What drawing an outline's curved and arched sides asks of the document:
// the settings of the workspace, the view's zoom and the dialog that asks
// for a side's measures.
struct ContourInputRoles
{
    template <typename Roles>
    ContourInputRoles(Roles&& roles)
        : settings(RolesOf(roles).settings), view(RolesOf(roles).view), dialogs(RolesOf(roles).dialogs)
    {
    }

    const IEngineSettings& settings;
    const IViewState& view;
    Role<IEngineDialogs> dialogs;
};

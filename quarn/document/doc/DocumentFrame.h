#pragma once

class IAutoSaveTimer;
class ICatalogueBar;
class ICoordinateBars;
class IFrameDialogs;
class IJobProgress;
class IMainWindow;
class IPatternBar;
class IStatusPane;
class ITilePanel;

// The main frame as the project document reaches it, one role each: the
// program's main-frame link plays them all, a test's fake only those it
// watches. A role left null is played by the role's own defaults, which are
// what a document without windows does.
struct DocumentFrame
{
    IFrameDialogs* dialogs = nullptr;
    ICoordinateBars* coordinateBars = nullptr;
    IPatternBar* patternBar = nullptr;
    ICatalogueBar* catalogueBar = nullptr;
    IStatusPane* statusPane = nullptr;
    IJobProgress* jobProgress = nullptr;
    ITilePanel* tilePanel = nullptr;
    IAutoSaveTimer* autoSaveTimer = nullptr;
    IMainWindow* mainWindow = nullptr;

    // Every role played by one object.
    template <typename AllRoles> static DocumentFrame PlayedBy(AllRoles& frame)
    {
        return {&frame, &frame, &frame, &frame, &frame, &frame, &frame, &frame, &frame};
    }
    // This frame with each null role played by its defaults: no role is null.
    DocumentFrame WithDefaults() const;
};

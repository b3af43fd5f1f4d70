#pragma once

class IEditRecorder;
class IEngineDialogs;
class IEngineRandom;
class IEngineSettings;
class IFrameStatus;
class IHostBatchReport;
class ILayingProgress;
class IProjectLists;
class ISnapSources;
class ITileCatalogue;
class IViewPens;
class IViewState;
class IWallSurface;

// The roles of the document and the view that the engine's objects are
// handed, each an interface of its own. The document plays them all and
// hands itself over as them; a test names the roles that the code it runs
// asks for and leaves the rest null.
struct EngineRoles
{
    IEngineSettings* settings = nullptr;
    IEditRecorder* edits = nullptr;
    IViewState* view = nullptr;
    IWallSurface* walls = nullptr;
    ISnapSources* snaps = nullptr;
    IProjectLists* lists = nullptr;
    ITileCatalogue* catalogue = nullptr;
    IViewPens* pens = nullptr;
    IFrameStatus* status = nullptr;
    IEngineDialogs* dialogs = nullptr;
    IEngineRandom* random = nullptr;
    ILayingProgress* laying = nullptr;
    IHostBatchReport* hostBatch = nullptr;

    // Every role played by one object.
    template <typename AllRoles> static EngineRoles PlayedBy(AllRoles& host)
    {
        return {&host, &host, &host, &host, &host, &host, &host, &host, &host, &host, &host, &host, &host};
    }
};

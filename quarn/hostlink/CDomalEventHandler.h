#pragma once

#include "CDomalElementList.h"
#include "CHostObjectRecord.h"
#include "DomalEventSink.h"
#include "HostLinkEnvironment.h"
#include "HostObject.h"
#include "HostRooms.h"

#include "hostside/IHostLink.h"
#include "ui/UiServices.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class BusEndpoint;
}
class CQuarnDoc;
class QDBusServiceWatcher;
class IHostProject;
class CAreaContour;
class CTileArea;
struct AreaObjectInput;
struct AreaTransferBatch;
struct ProjectContent;

// The link to the running host: the host's application object created over
// the bus, the event sink connected to it, the client connection started,
// the program's buttons in the host, the elements read from the host, the
// 3D objects the program inserted. Failures are kept as an error code and
// text, never thrown. Its operations are split over files by topic:
// CDomalEventHandler.cpp (connection), CDomalEventHandlerButtons.cpp,
// CDomalEventHandlerEvents.cpp (the handlers of the host's events),
// CDomalEventHandlerFeedback.cpp (the tools' feedback), HostObjectDeletion.cpp.
class CDomalEventHandler final : public IHostLink
{
public:
    // The error codes of a connection.
    static constexpr int32_t kConnected = 0;
    static constexpr int32_t kNoHost = 1;
    static constexpr int32_t kNoEvents = 2;

    // The tool states: the floor, ceiling or walls tool, or none.
    static constexpr int32_t kToolFloor = 0;
    static constexpr int32_t kToolCeiling = 1;
    static constexpr int32_t kToolWalls = 2;
    static constexpr int32_t kToolNone = 6;
    // The walls tool's bit of creating an opening (the kinds are the element
    // list's pick bits).
    static constexpr uint32_t kToolCreateOpening = 0x20;

    // The click modes of the design-mode panel buttons.
    enum class ClickMode { None, LayingInfo, ElementLayingInfo, DeleteLaying };

    // The panel buttons, in the order they are defined.
    enum class PanelButton {
        GraphicOffer,
        SimplifiedTileList,
        ElementLayingInfo,
        LayingInfo,
        DeleteLaying,
        ProjectManager,
        ProjectInfo,
        OutputSettings
    };

    // Connects: the application object "Domal.Application.1", the event
    // sink, StartMe(0, helpFile) before any other host call, the name of the
    // host's current project, then the program's buttons.
    CDomalEventHandler(platform::BusEndpoint& endpoint, const QString& helpFile, HostLinkEnvironment environment);
    ~CDomalEventHandler() override;
    CDomalEventHandler(const CDomalEventHandler&) = delete;
    CDomalEventHandler& operator=(const CDomalEventHandler&) = delete;

    // Ends the connection (the walls tool's buttons and the multi-function
    // button deleted, the sink withdrawn, EndMe) and queues the main
    // window's close; later calls do nothing.
    void Disconnect();
    // The host's current project's short name; empty for none or a failed read.
    QString GetCurrentProjectName() const override;
    std::optional<int32_t> HostWindowHandle() const override;
    void SetStatusText(const QString& text) override;
    void StartProgressbar(const QString& title, int32_t percent) override;
    void StopProgressbar() override;
    void Redraw3DViews() override;
    void MakeHostMessageOwner() override { m_hostOwnsMessages = true; }
    bool IsHostMessageOwner() const override { return m_hostOwnsMessages; }
    // Design mode, and the host to the front.
    void SwitchToDomal() override;
    // A new project of the sides in the program's document; the project as
    // it is when it holds these very sides with unsaved changes. Unsaved
    // changes of other sides are asked about first (string 22): Yes hands
    // them to the host (or saves the project) before the new sides open, No
    // drops them, Cancel keeps the project and leaves the sides unopened.
    void OpenSideInDocument(CDomalSideRecordList& records);

    // ---- Buttons (CDomalEventHandlerButtons.cpp) ----
    void DefineMultiButton();
    void DefineButtons();
    // Defines the walls tool's six buttons (walls pressed), or deletes them.
    void DefineToolButtons(bool define);
    // Every panel button but the project manager and the output settings,
    // and the multi-function button (keeping its pressed state).
    void EnableButtons(bool enabled);
    void OnButtonChange(int32_t buttonId, int32_t event, bool pressed);

    // ---- Host events (CDomalEventHandlerEvents.cpp) ----
    void OnHowInput(float x, float y, int32_t state);
    void OnNewCurrentProject();
    // The building element a change notice names, read from its object
    // while the host's call runs: the object answers only then.
    using ChangedElement = HostElementChange;
    // Nothing when the object is no element the program knows.
    std::optional<ChangedElement> ReadChangedElement(const HostObject& object) const;
    void OnElementChanged(const ChangedElement& changed);
    void OnObject3DDoubleClicked(const QString& name);
    // The link and the document after the host project changed under them.
    void ResetProject() override;
    void DeleteElements();
    // The outlines of the sides, each linked with the next; the sides are
    // taken out of the list (they stay with their elements).
    CDomalSideRecordList BuildElementOutlines(std::vector<CDomalSide*>& sides) const;

    // ---- Tool feedback (CDomalEventHandlerFeedback.cpp) ----
    void OnHowMove(float x, float y);
    void TrackRubberBand(float x, float y);
    void DrawPickedSides();

    // ---- The transfer (CDomalEventHandlerTransfer.cpp, RoomAreaInsertion.cpp) ----
    void InsertIntoDomal(bool deleteOld, int32_t totalAreas, int32_t areasDone) override;
    bool CanMakeTextures() override;
    // A floor or ceiling area over the host room of the id: false when no
    // room has it, nothing when a host call failed (failure naming it).
    std::optional<bool> InsertRoomArea(bool ceiling, int32_t roomId, const AreaObjectInput& input, QString& failure);

    // ---- Inserted objects (HostObjectDeletion.cpp) ----
    // Removes every object of the tiling project whose entry name is the
    // part before the last ':' of the object's name (letter case aside):
    // first those the records know, then a sweep of the host's object classes.
    void DeleteObjects(const QString& entryName);
    // Removes every object the program inserted (their names hold a ':').
    void DeleteAllObjects();

    // Held by the document's commands that must run whole, and by the
    // link's own operations that keep pointers into the element list, the
    // picked sides or the object records across host calls.
    std::unique_ptr<EventHold> HoldHostEvents() const override
    {
        return std::make_unique<DomalEventSink::Hold>(m_sink.Get());
    }

    // The host's events that wait for the holds to end.
    size_t WaitingEvents() const { return m_sink ? m_sink->WaitingEvents() : 0; }

    int32_t ErrorCode() const override { return m_errorCode; }
    QString ErrorText() const override { return m_errorText; }
    bool IsDisconnected() const { return m_disconnected; }
    bool HostEnded() const override { return m_disconnected; }
    const HostObject& Application() const { return m_application; }
    const QString& HostProjectName() const { return m_hostProjectName; }
    CDomalElementList& Elements() { return m_elements; }
    std::vector<CDomalSide*>& PickedSides() { return m_pickedSides; }
    std::vector<std::unique_ptr<CHostObjectRecord>>& ObjectRecords() { return m_objectRecords; }
    const QString& TextureFolder() const { return m_textureFolder; }
    void SetTextureFolder(const QString& folder) { m_textureFolder = folder; }
    int32_t ToolState() const { return m_toolState; }
    uint32_t ToolBits() const { return m_toolBits; }
    ClickMode CurrentClickMode() const { return m_clickMode; }
    // Not const: the environment hands out the document, the message boxes
    // and the program's window actions. A const link reads the document only.
    const HostLinkEnvironment& Environment() { return m_env; }
    const CQuarnDoc* Document() const { return m_env.document; }
    void Log(const QString& line) const;
    // [Domal] BMP: the textures are bitmaps, else JPEG pictures.
    bool BmpTextures() const;

    // Set by the host's ProjectClosed event.
    bool projectClosed = false;

private:
    struct PanelButtonId
    {
        PanelButton kind;
        int32_t id;
    };

    void EndConnection();
    void DeleteHostButtons();
    // A button definition's picture, passed and released as the host expects.
    platform::Variant Picture(int32_t bitmapId) const;
    void SetButtonState(int32_t id, bool pressed, bool enabled = true) const;
    const PanelButtonId* FindPanelButton(int32_t id) const;
    void PressExclusiveToolButton(size_t index);
    void ChooseClickMode(ClickMode mode);
    void HandOverToHost();
    void SwitchToProgram();
    void ExportPickedSides();
    // The host project of the open tiling work is the host's: else string
    // 23 and the project reset; false then.
    bool CheckProject();
    void ShowMessage(uint32_t stringId, const QString& text, platform::MessageIcon icon) const;
    bool AskYesNo(uint32_t stringId, const QString& text) const;
    void EndRunningTool() const;
    // The picked sides forgotten, their picked marks cleared.
    void UnpickSides();
    void PickSideUnderMouse();
    void OpenFloorOrCeiling(float x, float y);
    HostObject ToolGraphics() const;
    void DeleteLaying(const QString& entryName);
    IHostProject* Project() const;

    // The steps of InsertIntoDomal (CDomalEventHandlerTransfer.cpp).
    // The host's progress bar at the areas done (fractions inside an area).
    void ShowTransferProgress(const AreaTransferBatch& batch, double done);
    // The sides the openings lie in tell the link when the host changes them.
    void RegisterOpeningsForChanges(const ProjectContent& content);
    // Every area of the wall outline into the host; false when a host call
    // failed (the batch names it) and the transfer ends.
    bool InsertAreasOfWall(AreaTransferBatch& batch, const CAreaContour& wall, int32_t wallIndex);
    // What the object creation needs of the area, its texture pictures
    // written into the texture folder.
    AreaObjectInput AreaInputWithTextures(AreaTransferBatch& batch, CTileArea& area, const CAreaContour& wall);
    void WriteAreaTextures(AreaTransferBatch& batch, CTileArea& area, const CAreaContour& wall,
                           AreaObjectInput& input);
    // The area's objects on the floor, ceiling or element side the wall
    // outline stands for: false when the host has no such place, nothing
    // when a host call failed (failure naming it).
    std::optional<bool> InsertAreaObject(const CAreaContour& wall, const AreaObjectInput& input, QString& failure);
    // An area found no place in the host: the first time, the user may take
    // the document off the host project's list (string 20).
    void OfferToRemoveUnplacedEntry(AreaTransferBatch& batch);
    // The deletion of DeleteObjects for the names that match; what names the
    // objects in the log.
    void DeleteObjectsNamed(const QString& what, const std::function<bool(const QString&)>& matches);

    HostLinkEnvironment m_env;
    int32_t m_errorCode = kConnected;
    QString m_errorText;
    platform::DispatchDriver m_driver;
    HostObject m_application;
    platform::Ref<DomalEventSink> m_sink;
    uint32_t m_cookie = 0;
    bool m_disconnected = false;
    // Tells when the host's bus connection ends without its exit event (the
    // host killed or crashed): the link then lets go as on that event.
    std::unique_ptr<QDBusServiceWatcher> m_hostWatcher;
    QString m_hostProjectName;
    CDomalElementList m_elements;
    std::vector<CDomalSide*> m_pickedSides; // not owned: sides of m_elements
    std::vector<std::unique_ptr<CHostObjectRecord>> m_objectRecords;
    QString m_textureFolder;

    int32_t m_multiButton = 0;
    int32_t m_variantButton = 0;
    int32_t m_exportHowButton = 0;
    int32_t m_wallsHowButton = 0;
    int32_t m_floorHowButton = 0;
    int32_t m_ceilingHowButton = 0;
    std::array<int32_t, 6> m_toolButtons{};
    std::vector<PanelButtonId> m_panelButtons;
    uint32_t m_toolBits = 0;
    int32_t m_toolState = kToolNone;
    ClickMode m_clickMode = ClickMode::None;
    HostObject m_hoveredRoom;
    // The outline of the hovered room as a move read it; drawn again by the
    // moves over that room, taken by the click in it, dropped by a button, a
    // new host project, a change notice or a double click.
    std::optional<ReadRoomOutline> m_hoveredOutline;
    CDomalSide* m_hoveredSide = nullptr; // not owned
    bool m_hostOwnsMessages = false;
};

#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// What the document asks of the link to the host program. The link lives
// above the document (quarn/hostlink) and is handed to it in host-macro mode.
class IHostLink
{
public:
    virtual ~IHostLink() = default;

    // The host's events wait while a hold lives, and are handled afterwards
    // in the order the host sent them. Each call into the host lets its
    // events in (the program waits for the answer in an event loop), and
    // their handlers open other documents, empty this one and delete the
    // link's elements: a command that must run whole holds them. Holds nest.
    class EventHold
    {
    public:
        virtual ~EventHold() = default;
    };
    [[nodiscard]] virtual std::unique_ptr<EventHold> HoldHostEvents() const = 0;

    // A text in the host's status line.
    virtual void SetStatusText(const QString& text) = 0;
    // How the connection went: 0 connected, 1 no host, 2 no events; the
    // text that belongs to a failure.
    virtual int32_t ErrorCode() const = 0;
    virtual QString ErrorText() const = 0;
    // The host's main window as the host names it (an opaque id); nothing
    // when the host did not answer.
    virtual std::optional<int32_t> HostWindowHandle() const = 0;
    // The host's current project's short name; empty for none.
    virtual QString GetCurrentProjectName() const = 0;
    // The link and the document after the host project changed under them.
    virtual void ResetProject() = 0;
    // Carries the open document's tile areas into the host as textured 3D
    // objects; deleteOld removes those of an earlier transfer first. The
    // counts drive the host's progress bar.
    virtual void InsertIntoDomal(bool deleteOld, int32_t totalAreas, int32_t areasDone) = 0;
    // Whether InsertIntoDomal can make every area's texture picture (an area
    // cut into pieces always can): asked before anything is written.
    virtual bool CanMakeTextures() = 0;
    virtual void StartProgressbar(const QString& title, int32_t percent) = 0;
    virtual void StopProgressbar() = 0;
    virtual void Redraw3DViews() = 0;
    // The host's window owns the program's message boxes from now on.
    virtual void MakeHostMessageOwner() = 0;
    // The host's window owns them (not the program's main window).
    virtual bool IsHostMessageOwner() const = 0;
    // The host in design mode and in front of the program.
    virtual void SwitchToDomal() = 0;
    // The host has ended (its exit event came, or its bus connection ended):
    // nothing reaches it any more.
    virtual bool HostEnded() const = 0;
};

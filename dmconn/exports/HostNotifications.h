#pragma once
// The host's notifications, turned into events to the clients. The exports
// of DomalExports.cpp call these.
#include <cstdint>

namespace dmconn {

// The plan scale of a project settings record: the scale kind at byte 36
// (0: 20, 1: 50, 2: 100, 3: the custom scale, an unaligned uint16 at byte
// 37; any other kind 0).
int32_t PlanScaleOf(const void* projectSettings);

void NotifyNewProject(const void* projectSettings);
void NotifyProjectSettingsChanged(const void* projectSettings);
void NotifyCloseProject();
void NotifyInputModeChanged(int32_t mode);
void NotifyModeChanged(int32_t mainMode, int32_t subMode);
void NotifyUndoRedoDone(int32_t wasUndo);
void NotifyExternalViewsVisibility(int32_t visibility);
// 1 when a client changed the 64-byte position.
int32_t NotifyObject3DInserted(int32_t object, int32_t wallSegment, int32_t snapObject, float* position);
// The OR of the clients' idle functions; unloads due macro libraries.
int32_t OnIdle(int32_t value);
// 1 at the first client that takes the message.
int32_t PreTranslateMessage(void* message);

// A change of a host object: by type (high word) to the clients that watch
// the type, object changes (low word) through the registry.
void NotifyHandleChanged(int32_t handle, uint32_t flags);
void HandleWillBeDestroyed(int32_t handle, int32_t value);

} // namespace dmconn

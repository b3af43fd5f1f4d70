#pragma once
// The modal dialogs that clients put over the host. One client at a time owns
// the host's modality: its first dialog is centred over the host main window,
// which is disabled until the owner's last dialog is gone; further dialogs of
// the owner stack on top. Host thread only.
#include <cstdint>

namespace dmconn {

// False when another client owns the modality.
bool PushModalDialog(int32_t index, int32_t window);
// False when the connection does not own the modality.
bool PopModalDialog(int32_t index);
// A connection that ends gives up the modality with all its dialogs, so
// that the host is usable again and other clients may own it.
void EndModality(int32_t index);
// The owning connection, -1 when none.
int32_t ModalDialogOwner();
// The owner's dialog on top, 0 when none.
int32_t ModalDialogOnTop();

// The host main window was activated: the owner's dialog comes to the front;
// a client that lost its dialog is told and its connection is ended.
void DomalWmActivate(int32_t state, int32_t minimized);

// Forgets the owner and the stack (clean-up).
void ClearModalDialogs();

} // namespace dmconn

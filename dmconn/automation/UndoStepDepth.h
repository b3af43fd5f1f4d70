#pragma once
// The nesting of the undo steps that clients have open in the host, kept
// per connection: a close without an open step changes nothing, and the
// steps of a connection that ends are dropped, so that a client that goes
// inside a step never holds the others' 2D undo sequence.
#include <cstdint>

namespace dmconn {

void OpenUndoStep(int32_t connection);
// True when the close ended one of the connection's steps and no step of
// any connection is open any more.
bool CloseUndoStep(int32_t connection);
void DropUndoStepsOf(int32_t connection);

} // namespace dmconn

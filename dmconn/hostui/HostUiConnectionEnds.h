#pragma once
// The host UI's parts free what an ended client's connection held: its
// modality over the host, its macro menu items, its buttons with their
// panels, and its dialog pages (in that order). At the host's registration.

namespace dmconn {

void ObserveConnectionEndsInHostUi();

} // namespace dmconn

#pragma once
// The automation classes of the host's kinds of objects, handed to the
// model's lookup of wrappers (ModelWrappers.h).

namespace dmconn {

// Hands the factory over; the host's registration calls it, and a second call
// changes nothing.
void RegisterWrapperClasses();

} // namespace dmconn

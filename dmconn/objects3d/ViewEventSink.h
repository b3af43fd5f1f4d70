#pragma once
// A sink of the host's view events that an in-process client sets: the
// view's object (null while views have no class) and the host's event record.
#include "Ref.h"

namespace platform {
class DispatchObject;
}

namespace dmconn {

class IViewEventSink : public virtual platform::RefCounted {
public:
    virtual void OnViewEvent(platform::DispatchObject* view, const void* record) = 0;
};

} // namespace dmconn

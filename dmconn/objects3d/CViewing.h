#pragma once
// A frozen snapshot of one view's projection as the host filled it: later
// changes of the view are not seen.
#include "ViewRecords.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

namespace dmconn {

class CViewing final : public platform::DispatchObject {
public:
    explicit CViewing(const ViewingSnapshot& snapshot);

private:
    static const platform::DispatchInterface& Members();

    ViewingSnapshot m_snapshot;
};

} // namespace dmconn

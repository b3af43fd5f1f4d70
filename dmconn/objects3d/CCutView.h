#pragma once
// A host view that shows a cut: its cut and its viewer.
#include "CDomalObjectBase.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

namespace dmconn {

class CCutView final : public platform::DispatchObject, public CDomalObjectBase {
public:
    CCutView();

private:
    static const platform::DispatchInterface& Members();
};

} // namespace dmconn

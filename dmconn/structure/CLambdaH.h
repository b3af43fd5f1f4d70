#pragma once
// One height point of a wall side, a copy of the host's numbers.
#include "HostRecords.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

namespace dmconn {

class CLambdaH final : public platform::DispatchObject {
public:
    explicit CLambdaH(const HeightPoint& point);

private:
    static const platform::DispatchInterface& Members();

    platform::HRESULT Height(platform::DispatchCall& call);
    platform::HRESULT Lambda(platform::DispatchCall& call);

    const HeightPoint m_point;
};

} // namespace dmconn

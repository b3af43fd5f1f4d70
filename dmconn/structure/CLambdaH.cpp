/*
 * Gives clients read access to the two numbers of one height point. The point is copied at
 * construction and constant afterwards, so the getters need no host call and the object stays
 * valid whatever becomes of the source.
 */
#include "CLambdaH.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CLambdaH::CLambdaH(const HeightPoint& point) : DispatchObject(&Members()), m_point(point) {}

const DispatchInterface& CLambdaH::Members()
{
    using K = DispatchKind;
    // The table has no put entries, in keeping with the constant point.
    static const DispatchInterface table =
        typelib::BuildDispatchInterface(*typelib::FindInterface("ILambdaH"),
                                        {
                                            {"height", K::PropertyGet, Handler(&CLambdaH::Height)},
                                            {"Lambda", K::PropertyGet, Handler(&CLambdaH::Lambda)},
                                        });
    return table;
}

HRESULT CLambdaH::Height(DispatchCall& call)
{
    call.result = Variant(m_point.height);
    return S_OK;
}

HRESULT CLambdaH::Lambda(DispatchCall& call)
{
    call.result = Variant(m_point.lambda);
    return S_OK;
}

} // namespace dmconn

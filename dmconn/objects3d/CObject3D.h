#pragma once
// A 3D object of the host's world, wrapped by handle. Its members come with
// the 3D objects' records; so far it serves as what lists of 3D objects
// hand out.
#include "CDomalObjectBase.h"
#include "DispatchObject.h"

#include <functional>
#include <vector>

namespace dmconn {

class CObject3D final : public platform::DispatchObject, public CDomalObjectBase {
public:
    CObject3D();

    // An array (VT_ARRAY | VT_DISPATCH, lower bound 0) of the wrappers of the
    // handles, null for handle 0; false (and *out empty) when an array of
    // that many elements cannot be made.
    static bool MakeObjectArray(const std::vector<int32_t>& handles, platform::Variant* out);
    // The array of a parent's 3D objects: count handles asked by index from
    // 0. A count below 0 or above an array's limit gives an empty array.
    static platform::Variant ObjectsOf(int32_t count, const std::function<int32_t(int32_t)>& handleAt);

private:
    static const platform::DispatchInterface& Members();
};

} // namespace dmconn

#pragma once
// What an object whose plan outline is one of the library's 2D elements
// offers the element table: when the host frees the outline's record, the
// object lets its element go. The 3D objects live above the elements; the
// table knows them only through this.

namespace dmconn {

class IOutlinedObject {
public:
    virtual void ForgetOutline() = 0;

protected:
    ~IOutlinedObject() = default;
};

} // namespace dmconn

#pragma once
// One step of an animation: a 3D object of the library and its new
// model-to-world matrix (all zeros until set). A collection of them moves
// all its objects in the host at once, and can do so again after the
// client changed some matrices.
#include "EnumerableCollection.h"
#include "MatrixArgument.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <vector>

namespace dmconn {

class CObject3D;

class CObjectTransformer final : public platform::DispatchObject {
public:
    CObjectTransformer();

    int32_t ObjectHandle() const;
    const Matrix4x4& Matrix() const { return m_matrix; }

private:
    static const platform::DispatchInterface& Members();

    platform::Ref<CObject3D> m_object;
    Matrix4x4 m_matrix{};
};

class CObjectTransformerCollection final : public EnumerableCollection {
public:
    CObjectTransformerCollection();

    int32_t Count() const override { return int32_t(m_transformers.size()); }
    platform::Ref<platform::DispatchObject> Item(int32_t index) const override;

private:
    static const platform::DispatchInterface& Members();
    platform::HRESULT Add(platform::DispatchCall& call);
    platform::HRESULT AddTransformer(platform::DispatchCall& call);
    platform::HRESULT Update(platform::DispatchCall& call);

    std::vector<platform::Ref<CObjectTransformer>> m_transformers;
};

} // namespace dmconn

#pragma once
// A 3D object class of the host. A new one collects faces in a builder slot
// of its own: contours of textured points (0 the outline, 1 and up holes)
// go with a material to each add, and Finish has the host make the class.
// One wrapped from a host handle (loaded, or a class of the world) has no
// slot: its adds and Finish do nothing.
#include "CDomalObjectBase.h"
#include "CMaterialCollection.h"
#include "DispatchInterface.h"
#include "DispatchObject.h"
#include "Object3DRecords.h"

#include <QByteArray>

#include <vector>

namespace dmconn {

class CObjectConstructor final : public platform::DispatchObject, public CDomalObjectBase, public IMaterialOwner {
public:
    CObjectConstructor();
    ~CObjectConstructor() override;

    // Takes a builder slot (freeing one it still held).
    void InitNew(float epsilon, float sharpAngle);
    // A class from an area object the application finished.
    void CreateFromAreaObject(int32_t value, const AreaObjectEndResult& endResult, const char* name,
                              bool storeInProject, int32_t duration, int32_t additionalFlags);

    int32_t GetInstanceCount() const;
    int32_t GetInstanceHandle(int32_t index) const;
    void ReadMaterial(int32_t index, MaterialRecord* record) override;
    void WriteMaterial(int32_t index, const MaterialRecord& record) override;

private:
    // HostConstructorCallbacks
    static constexpr int kReCreateSlot = 2;
    static constexpr int kRecordSlot = 5;
    static constexpr int kReadMaterialSlot = 6;
    static constexpr int kWriteMaterialSlot = 7;
    static constexpr int kInstanceSlot = 8;
    static constexpr int kSnapDataSlot = 10;
    // HostTextureCallbacks
    static constexpr int kTextureListSlot = 1;
    // HostObject3DCallbacks
    static constexpr int kCreateInstanceSlot = 0;

    static const platform::DispatchInterface& Members();

    struct PendingName {
        int32_t index;
        QByteArray language;  // its first two characters
        QByteArray name;
    };

    // The point of a contour, growing it; null for a negative or too large
    // index (nothing grows then).
    TexturedPoint* EnsurePoint(int32_t contour, int32_t point);
    // The record, zeroed first; false (zeros) when the host cannot read it.
    bool ReadRecord(ConstructorRecord* record, ConstructorLoadInfo* info = nullptr) const;
    void ReleaseBuilder();
    int32_t Handle32() const;

    platform::HRESULT SetHolePoint(platform::DispatchCall& call);
    platform::HRESULT SetPoint(platform::DispatchCall& call);
    platform::HRESULT SetHoleContur(platform::DispatchCall& call);
    platform::HRESULT SetContur(platform::DispatchCall& call);
    platform::HRESULT FillContour(int32_t contour, int32_t numPoints, const platform::Variant& points);
    platform::HRESULT AddPolygonWithHoles(platform::DispatchCall& call);
    platform::HRESULT AddPolygonWithHoles2(platform::DispatchCall& call);
    platform::HRESULT AddPolygon(bool sharpEdges, bool snap, const platform::Variant& material,
                                 const platform::Variant& textureName);
    platform::HRESULT AddTriangle(platform::DispatchCall& call);
    platform::HRESULT AddQuadriliteral(platform::DispatchCall& call);
    platform::HRESULT AddCorners(std::size_t corners, platform::DispatchCall& call);
    platform::HRESULT AddLight(platform::DispatchCall& call);
    platform::HRESULT CloseSubObject(platform::DispatchCall& call);
    platform::HRESULT Finish(platform::DispatchCall& call);
    platform::HRESULT Finish2(platform::DispatchCall& call);
    bool FinishClass(const QString& name, bool storeInProject, int32_t duration, int32_t additionalFlags);
    platform::HRESULT Create(platform::DispatchCall& call);
    platform::HRESULT GetTextureCollection(platform::DispatchCall& call);
    platform::HRESULT GetTextureName(platform::DispatchCall& call);
    platform::HRESULT GetURL(platform::DispatchCall& call);
    platform::HRESULT ReCreateFromFile(platform::DispatchCall& call);
    platform::HRESULT Materials(platform::DispatchCall& call);
    platform::HRESULT GetSubObjectName(platform::DispatchCall& call);
    platform::HRESULT SetSubObjectName(platform::DispatchCall& call);
    platform::HRESULT GetSubObjectTextures(platform::DispatchCall& call);
    platform::HRESULT GetSubObjectMaterials(platform::DispatchCall& call);

    int32_t m_slot = 0;  // builder slot, 0 for none
    std::vector<std::vector<TexturedPoint>> m_contours;
    int32_t m_context = 0;
    std::vector<PendingName> m_pendingNames;
};

} // namespace dmconn

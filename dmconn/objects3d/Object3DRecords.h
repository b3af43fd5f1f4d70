#pragma once
// The host's records of 3D objects, object constructors, materials and
// textures, shared with the stand-in host. Records without addresses keep
// the host's bytes; the others keep its field order with 8-byte addresses.
#include <cstddef>
#include <cstdint>

namespace dmconn {


// One point of a face: position and texture coordinates.
struct TexturedPoint {
    float x, y, z, u, v;
};
static_assert(sizeof(TexturedPoint) == 20);

// The host's material (64 bytes).
struct MaterialRecord {
    float diffuse[3];
    float specular[3];
    float transparency;  // w: Transparency reads 1 - w
    float ambientCoefficient;
    float diffuseCoefficient;
    float specularCoefficient;
    float highlightExponent;
    uint8_t hostWords[16];  // the host's own
    int32_t flags;  // DM_Material_Flags
};
static_assert(sizeof(MaterialRecord) == 64);
constexpr int32_t kMaterialIsTextured = 1;  // DMMATFL_ISTEXTURED

#pragma pack(push, 1)

// The faces of one polygon add: the first contour is the outline.
struct AreaPolygonDescriptor {
    int32_t contourCount;
    const TexturedPoint* const* contours;
    const int32_t* pointCounts;
};

// What the area-object module hands back at the end; passed on unread.
struct AreaObjectEndResult {
    uint8_t bytes[40];
};

// HostConstructorCallbacks slots 1 and 3: a class from a finished area object.
struct ConstructorRequest {
    int32_t value;  // returned by the module beside the end result
    AreaObjectEndResult endResult;
    const char* name;
    int32_t storeInProject;
    int32_t duration;
    int32_t zero;
    int32_t additionalFlags;
};

// HostConstructorCallbacks slots 0, 2 and 5.
struct ConstructorLoadInfo {
    int32_t duration;
    int32_t zero;
};

// The host's geometry object of a class: its texture names.
struct HostGeometry {
    uint8_t hostBytes[48];
    int32_t textureCount;
    uint8_t moreHostBytes[84];
    const char* textureNames;  // NUL-terminated texts one after the other
};
static_assert(offsetof(HostGeometry, textureNames) == 136);

// HostConstructorCallbacks slot 5.
struct ConstructorRecord {
    const char* fileName;
    const char* relativeFileName;
    uint8_t hostBytes[60];
    int32_t properties;  // DM_Designobject_Properties
    const HostGeometry* geometry;
    int32_t box;
    int32_t materialCount;
    int32_t textureCount;
    int32_t instanceCount;
    int32_t spare;
};

// HostObject3DCallbacks slots 0, 3 and 20.
struct InstanceInfo {
    int32_t textureList;
    int32_t roomObject;
};

// The light of a 3D object (13 bytes).
struct LightBlock {
    int32_t colour;  // COLORREF
    float range;
    float intensity;
    uint8_t castsShadows;
};
static_assert(sizeof(LightBlock) == 13);

// HostObject3DCallbacks slot 3.
struct Object3DRecord {
    int32_t parentGroup;
    int32_t state;  // 0x1 group, 0x2 internal, 0x4 selected, 0x8 O2C object, 0x10 not republishable
    int32_t constructor;
    int32_t unused;
    const char* name;
    int32_t flags;  // DM_Designobject_Flags
    LightBlock light;
    float boxMin[3];
    float boxMax[3];
    float modelToGroup[16];
    float modelToWorld[16];
    float extent[3];
    float scaledExtent[3];
    int32_t databaseId;
    int32_t databaseObjectId;
    uint8_t guid[16];
    int32_t rooms[2];
    int32_t story;
    int32_t building;
    int32_t box;
    int32_t materialCount;
    int32_t subObjectCount;
};

// HostWorldCallbacks slot 0.
struct WorldRecord {
    int32_t rootGroup;
    int32_t constructorCount;
    int32_t selectedCount;  // selected 3D objects
};

// HostTextureCallbacks slot 6.
struct TexturePictureData {
    const void* texture;  // TextureData
    float widthInMetres;
    float heightInMetres;
    int32_t unused;
};

struct TextureData {
    float colour[3];
    const uint8_t* bitmap;  // a TextureBitmap block, null for a plain colour
};

// The start of a texture's bitmap block; the palette starts 48 + 16 x
// levels bytes after the block, its 8-bit pixels after the palette.
struct TextureBitmap {
    int32_t hostWord;
    int32_t levels;
    int32_t log2Width;
    int32_t log2Height;
    uint8_t hostBytes[16];
    uint8_t subHeader[12];
    int32_t paletteCount;
};
static_assert(offsetof(TextureBitmap, paletteCount) == 44);

// A drop on a 3D object.
struct DropInfo {
    float hitPoint[3];
    int32_t unused;
    const MaterialRecord* pickedMaterial;
    int32_t partId;
    int32_t context;
};

// HostObject3DCallbacks slot 16 to 19: the functions the library registers.
using Object3DDoubleClicked = int32_t (*)(int32_t connection, int32_t selected, int32_t clicked, int32_t partId,
                                          int32_t context);
using Object3DMoved = int32_t (*)(int32_t connection, int32_t object, int32_t wallSegment, int32_t snapObject,
                                  float* matrix);
using Object3DTextureDropped = int32_t (*)(int32_t connection, int32_t object, int32_t event, const DropInfo* drop,
                                           int32_t oldTexture, int32_t newTexture);
using Object3DMaterialDropped = int32_t (*)(int32_t connection, int32_t object, int32_t event, const DropInfo* drop,
                                            const MaterialRecord* oldMaterial, const MaterialRecord* newMaterial);

#pragma pack(pop)

} // namespace dmconn

#pragma once

#include "HostGeometry.h"
#include "HostObject.h"

#include <QString>

#include <cstdint>
#include <vector>

// The lighting of a tile area as the host's tile material takes it; colours
// 0x00BBGGRR.
struct MaterialRecord
{
    float ambient = 0.0f;
    float diffuse = 0.0f;
    float specular = 0.0f;
    float highlight = 0.0f;
    uint32_t diffuseColour = 0;
    uint32_t specularColour = 0;
};

// The [Domal] settings every object constructor and object takes.
struct ObjectSettings
{
    float epsilon = 0.0f;
    float sharpAngle = 0.0f;
    bool sharpEdges = true;
    int32_t duration = 0;
};

// The host sequence that makes one textured 3D object: materials, an object
// constructor fed face by face, then finished, created, flagged, placed and
// given its 2D substitute. A failed host call ends the sequence: every later
// step does nothing and Failure() names the first member that failed.
class HostObjectBuilder
{
public:
    static constexpr int32_t kObjectFlags = 0x71;
    static constexpr int32_t kPieceFlagsWithPlan = 0xF1;

    HostObjectBuilder(const HostObject& application, const ObjectSettings& settings, QString label);

    // The textured material of the tiles (highlight exponent first, or after
    // the coefficients as the room areas set it).
    HostObject TileMaterial(const MaterialRecord& record, bool highlightFirst);
    // The untextured material of the slab's edges and back.
    HostObject SideMaterial(uint32_t colour);
    HostObject NewConstructor();
    // One face: its contour (as the hole-less contour through SetContur, or
    // through SetHoleContur 0) and its polygon of the material.
    void AddFace(const HostObject& constructor, const std::vector<HostPoint>& points, bool holeContour,
                 const HostObject& material, const QString& texture);
    // Finished under the name, created, flagged and placed by the matrix,
    // with its 2D substitute; a null object after a failure.
    HostObject Complete(const HostObject& constructor, const QString& name, int32_t flags, const HostMatrix& placement);

    bool Failed() const { return !m_failure.isEmpty(); }
    const QString& Failure() const { return m_failure; }

private:
    HostObject NewMaterial();
    bool Check(bool ok, const char* member);
    HostObject CheckObject(const std::optional<HostObject>& object, const char* member);

    const HostObject& m_application;
    ObjectSettings m_settings;
    QString m_label;
    QString m_failure;
};

// A VT_ARRAY | VT_R4 of 4 x 4 floats, m0 to m15 in order.
platform::Variant MatrixVariant(const HostMatrix& matrix);

// A tile area on a vertical side as host 3D objects: a slab whose front face
// carries the texture one tile thickness off the side, with mitred edge
// faces where it meets a neighbouring side or the wall's top.
#include "CDomalEventHandler.h"
#include "AreaObjectInput.h"
#include "CDomalWallSide.h"

#include <cmath>

using namespace platform;

namespace {

constexpr float kJointTolerance = 0.002f;
constexpr uint32_t kSideColour = 0xAFAFAF;

// Where the slab's edge faces meet the neighbouring sides: the start and
// end joint lines, the side's length and the wall's top.
struct JointLines
{
    float s1;
    float s0;
    float e1;
    float e0;
    float length;
    float top;
    float thickness;
};

JointLines JointLinesOf(const CDomalWallSide& side, float t, float top)
{
    using hostgeometry::kHalfPi;
    using hostgeometry::kPi;
    using hostgeometry::kTwoPi;
    const auto offset = [t](float alpha) {
        const double a = alpha < kPi ? alpha : kTwoPi - alpha;
        return float(double(t) * std::tan(double(kHalfPi) - a / 2.0));
    };
    const float length = side.GetLength();
    JointLines lines{t, -t, length + t, length - t, length, top, t};
    if (const float alpha = side.AngleAtStart(); alpha != 0.0f) {
        const float d = offset(alpha);
        lines.s1 = alpha < kPi ? d : -d;
        lines.s0 = -lines.s1;
    }
    if (const float alpha = side.AngleAtEnd(); alpha != 0.0f) {
        const float d = offset(alpha);
        lines.e1 = alpha < kPi ? length - d : length + d;
        lines.e0 = alpha < kPi ? length + d : length - d;
    }
    return lines;
}

// Front (textured, at -t) and back points of an outline, centred on (cx, cy).
struct SlabPoints
{
    std::vector<HostPoint> front;
    std::vector<HostPoint> back;
};

// The back edges move onto the side's ends at a joint line and down to the
// wall's top at its top edge; later tests win.
void AdjustJoints(SlabPoints& slab, const std::vector<HostPoint>& test, const JointLines& lines, float cx, float cy)
{
    const size_t n = test.size();
    const auto near = [](float a, float b) { return std::fabs(a - b) < kJointTolerance; };
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const auto onLine = [&](float v) { return v != 0.0f && near(test[i].x, v) && near(test[j].x, v); };
        for (const float v : {lines.s1, lines.s0})
            if (onLine(v)) {
                slab.front[i].x = slab.front[j].x = v - cx;
                slab.back[i].x = slab.back[j].x = 0.0f - cx;
            }
        for (const float v : {lines.e1, lines.e0})
            if (onLine(v)) {
                slab.front[i].x = slab.front[j].x = v - cx;
                slab.back[i].x = slab.back[j].x = lines.length - cx;
            }
        const float topLine = lines.top + lines.thickness;
        if (near(test[i].y, topLine) && near(test[j].y, topLine))
            slab.back[i].z = slab.back[j].z = lines.top - cy;
    }
}

// The faces of one slab: the textured front, then, with the joints mitred,
// one face per edge and the back.
void AddSlabFaces(HostObjectBuilder& builder, const HostObject& constructor, SlabPoints slab,
                  const std::vector<HostPoint>& test, const JointLines& lines, const HostBounds& box, bool holeContour,
                  const HostObject& tile, const HostObject& side, const QString& texture)
{
    const float t = lines.thickness;
    builder.AddFace(constructor, slab.front, holeContour, tile, texture);
    AdjustJoints(slab, test, lines, box.centreX, box.centreY);
    const size_t n = slab.front.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t m = (k + 1) % n;
        builder.AddFace(constructor,
                        {HostPoint{slab.front[k].x, -t, slab.front[k].z}, HostPoint{slab.front[m].x, -t, slab.front[m].z},
                         HostPoint{slab.back[m].x, 0.0f, slab.back[m].z}, HostPoint{slab.back[k].x, 0.0f, slab.back[k].z}},
                        holeContour, side, QString());
    }
    builder.AddFace(constructor, slab.back, holeContour, side, QString());
}

// Model x along the side from the slab's centre, y off the side, z height.
HostMatrix SidePlacement(const CDomalWallSide& side, float cx, float cy)
{
    const float theta = AngleOfVector(side.end.x - side.start.x, side.end.y - side.start.y);
    HostMatrix matrix = HostMatrix::Translation(side.start.x + (side.end.x - side.start.x) / 2.0f,
                                                side.start.y + (side.end.y - side.start.y) / 2.0f, side.bottom + cy);
    RotateMatrixZ(matrix, -theta);
    HostPoint centre{cx - side.GetLength() / 2.0f, 0.0f, 0.0f};
    TransformPoint(centre, matrix);
    matrix.at(3, 0) = centre.x;
    matrix.at(3, 1) = centre.y;
    return matrix;
}

} // namespace

bool CDomalWallSide::CreateDomalObject(CDomalEventHandler& link, const AreaObjectInput& input, QString& failure)
{
    link.Log(QStringLiteral("WallSide.CreateDomalObject - begin"));
    if (CDomalElement* owner = Owner())
        owner->RegisterForChanges(link.Application());
    const float t = input.thickness;
    HostObjectBuilder builder(link.Application(), input.settings, input.label);
    const HostObject tile = builder.TileMaterial(input.material, true);
    const HostObject side = builder.SideMaterial(kSideColour);
    const HostBounds box = GetPointBounds(input.outline.data(), int32_t(input.outline.size()));
    const JointLines lines = JointLinesOf(*this, t, input.topHeight / 1000.0f);

    // Beams, supports and chimneys are never cut.
    if (input.constructionType >= actUnterzug || !input.IsSplit()) {
        SlabPoints slab;
        for (const HostPoint& p : input.outline) {
            slab.front.push_back({p.x - box.centreX, -t, p.y - box.centreY, (p.x - box.minX) / box.width,
                                  1.0f - (p.y - box.minY) / box.height});
            slab.back.push_back({p.x - box.centreX, 0.0f, p.y - box.centreY});
        }
        const HostObject constructor = builder.NewConstructor();
        AddSlabFaces(builder, constructor, slab, input.outline, lines, box, false, tile, side, input.texture);
        builder.Complete(constructor, input.objectName, HostObjectBuilder::kObjectFlags,
                         SidePlacement(*this, box.centreX, box.centreY));
        failure = builder.Failure();
        link.Log(QStringLiteral("WallSide.CreateDomalObject - finish"));
        return !builder.Failed();
    }

    link.Log(QStringLiteral("WallSide.CreateDomalObject - Split X:%1 * Y:%2").arg(input.columns).arg(input.rows));
    ForEachAreaSection(input, link.Application(), [&](const AreaSection& piece) {
        SlabPoints slab;
        for (const HostPoint& p : piece.points) {
            slab.front.push_back({p.x - piece.box.centreX, -t, p.y - piece.box.centreY, (p.x - piece.x0) / input.segment,
                                  (piece.y0 - p.y) / input.segment});
            slab.back.push_back({p.x - piece.box.centreX, 0.0f, p.y - piece.box.centreY});
        }
        const HostObject constructor = builder.NewConstructor();
        AddSlabFaces(builder, constructor, slab, piece.points, lines, piece.box, true, tile, side, piece.texture);
        const HostObject object = builder.Complete(constructor, input.objectName, HostObjectBuilder::kObjectFlags,
                                                   SidePlacement(*this, piece.box.centreX, piece.box.centreY));
        if (!object.IsNull())
            link.ObjectRecords().push_back(std::make_unique<CHostObjectRecord>(object, input.objectName));
        return !builder.Failed();
    });
    failure = builder.Failure();
    link.Log(QStringLiteral("WallSide.CreateDomalObject - finish"));
    return !builder.Failed();
}

/*
 * Builds a 3D object in the host through a fixed run of automation calls. Materials and a
 * constructor come first, AddFace then feeds the constructor one face at a time, and Complete
 * finishes it, creates the object, places it and links its 2D line. The steps share m_failure:
 * Check records the first failing member there and later steps test it, so callers can run the
 * whole sequence and ask Failure() once at the end. A builder that has failed stays failed, so
 * another object then needs a new builder.
 */
#include "HostObjectBuilder.h"

#include "PointArrayVariant.h"

#include "DomalDispids.h"
#include "SafeArray.h"

#include <cstring>

namespace dispid = dmconn::dispid;
using namespace platform;

namespace {

constexpr int32_t kSubstituteLayer = 0x100;
constexpr int32_t kSubstituteCursor = 228;
constexpr int32_t kTextured = 0x11; // textured and two-sided
constexpr int32_t kTwoSided = 0x10;

} // namespace

// The 16 floats are copied as one block of 64 bytes, so the array's memory order is the order of
// m: the translation in elements 12 to 14 starts at byte 48.
Variant MatrixVariant(const HostMatrix& matrix)
{
    std::optional<SafeArray> array = SafeArray::Create(VT_R4, {{4, 0}, {4, 0}});
    std::memcpy(array->Bytes().data(), matrix.m.data(), sizeof(float) * matrix.m.size());
    return Variant(std::move(*array));
}

// The application is held by reference and must outlive the builder; the settings are copied.
HostObjectBuilder::HostObjectBuilder(const HostObject& application, const ObjectSettings& settings, QString label)
    : m_application(application), m_settings(settings), m_label(std::move(label))
{
}

// A later failure does not replace the first. The member text must not be empty, because Failed()
// is read from the text itself.
bool HostObjectBuilder::Check(bool ok, const char* member)
{
    if (!ok && m_failure.isEmpty())
        m_failure = QString::fromLatin1(member);
    return ok;
}

// A null object counts as a failure here, though HostObject reports it as a successful answer: the
// next step would have nothing to call.
HostObject HostObjectBuilder::CheckObject(const std::optional<HostObject>& object, const char* member)
{
    if (!Check(object && !object->IsNull(), member))
        return HostObject();
    return *object;
}

HostObject HostObjectBuilder::NewMaterial()
{
    if (Failed())
        return HostObject();
    return CheckObject(m_application.ObjectOf(dispid::IDomal::NewMaterial, DISPATCH_METHOD, {}), "IDomal.NewMaterial");
}

HostObject HostObjectBuilder::TileMaterial(const MaterialRecord& record, bool highlightFirst)
{
    const HostObject material = NewMaterial();
    // After the first failed put the remaining ones are skipped. This also covers a material that
    // could not be made, whose null object is then not called.
    const auto put = [&](DISPID member, const Variant& value) {
        if (!Failed())
            Check(material.Put(member, value), "IMaterial");
    };
    if (highlightFirst)
        put(dispid::IMaterial::HighlightExponent, Variant(record.highlight));
    put(dispid::IMaterial::AmbientCoefficient, Variant(record.ambient));
    put(dispid::IMaterial::DiffuseCoefficient, Variant(record.diffuse));
    put(dispid::IMaterial::SpecularCoefficient, Variant(record.specular));
    if (!highlightFirst)
        put(dispid::IMaterial::HighlightExponent, Variant(record.highlight));
    put(dispid::IMaterial::DiffuseColor, Variant(int32_t(record.diffuseColour)));
    put(dispid::IMaterial::SpecularColor, Variant(int32_t(record.specularColour)));
    put(dispid::IMaterial::Transparent, Variant(false));
    put(dispid::IMaterial::Flags, Variant(kTextured));
    return material;
}

// Unlike the tile material, this one uses the same colour for diffuse and specular, and no
// highlight exponent is put.
HostObject HostObjectBuilder::SideMaterial(uint32_t colour)
{
    const HostObject material = NewMaterial();
    const auto put = [&](DISPID member, const Variant& value) {
        if (!Failed())
            Check(material.Put(member, value), "IMaterial");
    };
    put(dispid::IMaterial::AmbientCoefficient, Variant(0.7f));
    put(dispid::IMaterial::DiffuseCoefficient, Variant(0.7f));
    put(dispid::IMaterial::SpecularCoefficient, Variant(0.7f));
    put(dispid::IMaterial::DiffuseColor, Variant(int32_t(colour)));
    put(dispid::IMaterial::SpecularColor, Variant(int32_t(colour)));
    put(dispid::IMaterial::Transparent, Variant(false));
    put(dispid::IMaterial::Flags, Variant(kTwoSided));
    return material;
}

HostObject HostObjectBuilder::NewConstructor()
{
    if (Failed())
        return HostObject();
    return CheckObject(m_application.ObjectOf(dispid::IDomal::NewObjectConstructor, DISPATCH_METHOD,
                                              {Variant(m_settings.epsilon), Variant(m_settings.sharpAngle)}),
                       "IDomal.NewObjectConstructor");
}

void HostObjectBuilder::AddFace(const HostObject& constructor, const std::vector<HostPoint>& points, bool holeContour,
                                const HostObject& material, const QString& texture)
{
    if (Failed())
        return;
    // The contour has to be on the constructor first, because AddPolygonWithHoles carries no
    // points of its own. A triangle, for example, goes over as count 3 with an array made from its
    // three points.
    Variant array;
    if (!Check(MakePointArrayVariant(int32_t(points.size()), points.data(), array), "SetContur"))
        return;
    const Variant count(int32_t(points.size()));
    if (holeContour)
        Check(constructor.Call(dispid::IObjectConstructor::SetHoleContur, DISPATCH_METHOD,
                               {Variant(int32_t(0)), count, array}),
              "IObjectConstructor.SetHoleContur");
    else
        Check(constructor.Call(dispid::IObjectConstructor::SetContur, DISPATCH_METHOD, {count, array}),
              "IObjectConstructor.SetContur");
    Check(constructor.Call(dispid::IObjectConstructor::AddPolygonWithHoles, DISPATCH_METHOD,
                           {Variant(m_settings.sharpEdges), Variant(material.Dispatch()), Variant(texture)}),
          "IObjectConstructor.AddPolygonWithHoles");
}

HostObject HostObjectBuilder::Complete(const HostObject& constructor, const QString& name, int32_t flags,
                                       const HostMatrix& placement)
{
    if (Failed())
        return HostObject();
    // Only the answer of Finish is not a failure: a false one still creates.
    Check(constructor.Result(dispid::IObjectConstructor::Finish,
                             {Variant(name), Variant(false), Variant(m_settings.duration)})
              .has_value(),
          "IObjectConstructor.Finish");
    const HostObject object =
        CheckObject(constructor.ObjectOf(dispid::IObjectConstructor::Create, DISPATCH_METHOD,
                                         {Variant(Ref<DispatchObject>()), Variant(false)}),
                    "IObjectConstructor.Create");
    if (Failed())
        return HostObject();
    Check(object.Put(dispid::IObject3D::Flags, Variant(flags)), "IObject3D.Flags");
    Check(object.Call(dispid::IObject3D::SetModelToWorldTransformation, DISPATCH_METHOD, {MatrixVariant(placement)}),
          "IObject3D.SetModelToWorldTransformation");
    // The 2D substitute is a new line, made visible and added to the application's 2D collection
    // before SetOutline2D ties it to the object together with the cursor number and the label.
    const HostObject line = CheckObject(
        m_application.ObjectOf(dispid::IDomal::NewLine, DISPATCH_METHOD, {Variant(kSubstituteLayer)}), "IDomal.NewLine");
    if (Failed())
        return HostObject();
    Check(line.Put(dispid::IGraphics2DObject::visible, Variant(true)), "ILine.visible");
    const HostObject graphics =
        CheckObject(m_application.Object(dispid::IDomal::Graphics2D), "IDomal.Graphics2D");
    if (!Failed())
        Check(graphics.Call(dispid::IGraphics2DCollection::Add, DISPATCH_METHOD, {Variant(line.Dispatch())}),
              "IGraphics2DCollection.Add");
    if (!Failed())
        Check(object.Call(dispid::IObject3D::SetOutline2D, DISPATCH_METHOD,
                          {Variant(line.Dispatch()), Variant(kSubstituteCursor), Variant(m_label)}),
              "IObject3D.SetOutline2D");
    // A failure in the substitute steps also gives a null object, so a caller that gets an object
    // knows that the whole sequence went through.
    return Failed() ? HostObject() : object;
}

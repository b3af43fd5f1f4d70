/*
 * Translates automation values into D-Bus types and back, steered by the type tag that travels
 * beside each value. Encoding starts in EncodeVariant and goes through EncodeValue, which hands
 * arrays and objects to helpers that come back to it for nested variants. Decoding starts in
 * DecodeVariant or DecodeArguments, and one DecodeContext follows a message through all its
 * nesting, so its arrays and texts draw on a common budget. Objects travel as references that the
 * caller's WireObjectMapper makes and resolves. The stream operators fix the field order of the
 * structs, and RegisterWireTypes must have run before they are used on the bus.
 */
#include "WireFormat.h"

#include "DispatchObject.h"
#include "ErrorInfo.h"
#include "SafeArray.h"

#include <QByteArray>
#include <QDBusMetaType>
#include <QStringList>

#include <cstring>

namespace platform {

namespace {

// Arrays of variants may hold arrays of variants; the depth is bounded so that
// a peer cannot make the decoder recurse without end.
constexpr int kMaxDepth = 16;
// Checked before the first argument is decoded: 1024 arguments pass, 1025 are refused as a whole.
constexpr qsizetype kMaxArguments = 1024;

// Declared ahead because the two sides call each other: EncodeValue reaches EncodeVariants through
// EncodeArray, and EncodeVariants calls it again for its elements.
HRESULT EncodeValue(VARTYPE type, const Variant& value, WireObjectMapper& objects, int depth, QVariant* wire);
// What decoding one message may still allocate, and the objects of its peer.
struct DecodeContext {
    // Held by reference, so the mapper must outlive the decoding of the message.
    WireObjectMapper& objects;
    // Bytes still available. It only shrinks: memory freed during decoding is not credited back.
    std::size_t budget;

    // False, and nothing is left, when the bytes would pass the budget.
    bool Charge(std::size_t bytes)
    {
        // Comparing before subtracting keeps the unsigned budget from wrapping. With 10 bytes
        // left, a charge of 16 fails and sets the budget to 0, so a later charge of 4 fails too; a
        // charge of 0 still passes.
        if (bytes > budget) {
            budget = 0;
            return false;
        }
        budget -= bytes;
        return true;
    }
};

// Declared ahead because an array of variants decodes its elements through it, while it decodes
// arrays itself.
HRESULT DecodeValue(VARTYPE type, const QVariant& wire, DecodeContext& context, int depth, Variant* value);

// Collects the elements in storage order. The List type decides the D-Bus array type that is sent,
// so read has to return exactly what the receiver expects for the element type.
template<class List, class Read>
List ElementsOf(const SafeArray& array, Read read)
{
    List list;
    list.reserve(qsizetype(array.ElementCount()));
    for (std::size_t i = 0; i < array.ElementCount(); ++i)
        list.append(read(array.At(i)));
    return list;
}

// Exports the elements one by one and stops at the first that the mapper refuses; data is written
// only when all of them succeeded.
HRESULT EncodeObjects(const SafeArray& array, WireObjectMapper& objects, QVariant* data)
{
    QList<WireObjectRef> list;
    for (std::size_t i = 0; i < array.ElementCount(); ++i) {
        WireObjectRef reference;
        const HRESULT hr = objects.Export(array.At(i).AsObject(), &reference);
        if (Failed(hr))
            return hr;
        list.append(reference);
    }
    *data = QVariant::fromValue(list);
    return S_OK;
}

// Each element carries its own type, since the elements of one array may differ. The depth grows
// by one per level: an outer array at depth 0 has its nested arrays encoded at depth 1, and
// EncodeArray refuses depth 17.
HRESULT EncodeVariants(const SafeArray& array, WireObjectMapper& objects, int depth, QVariant* data)
{
    QList<WireVariant> list;
    for (std::size_t i = 0; i < array.ElementCount(); ++i) {
        WireVariant element;
        element.type = array.At(i).Type();
        QVariant value;
        const HRESULT hr = EncodeValue(element.type, array.At(i), objects, depth + 1, &value);
        if (Failed(hr))
            return hr;
        element.value = QDBusVariant(value);
        list.append(element);
    }
    *data = QVariant::fromValue(list);
    return S_OK;
}

// Chooses the typed list for the element type. BuildArrayOfType must read the same list type for
// each case, so a change here needs its counterpart there.
HRESULT EncodeArrayData(const SafeArray& array, WireObjectMapper& objects, int depth, QVariant* data)
{
    switch (array.ElementType()) {
    case VT_I2:
        *data = QVariant::fromValue(ElementsOf<QList<short>>(array, [](const Variant& v) { return short(v.AsI2()); }));
        return S_OK;
    case VT_I4:
        *data = QVariant::fromValue(ElementsOf<QList<int>>(array, [](const Variant& v) { return int(v.AsI4()); }));
        return S_OK;
    // Shares the int list with VT_I4; the elementType field of the WireArray tells the receiver
    // which of the two it was.
    case VT_ERROR:
        *data = QVariant::fromValue(ElementsOf<QList<int>>(array, [](const Variant& v) { return int(v.AsError()); }));
        return S_OK;
    // D-Bus has no single precision type, so each float is widened to double and narrowed again in
    // Packed.
    case VT_R4:
        *data = QVariant::fromValue(ElementsOf<QList<double>>(array, [](const Variant& v) { return double(v.AsR4()); }));
        return S_OK;
    case VT_R8:
        *data = QVariant::fromValue(ElementsOf<QList<double>>(array, [](const Variant& v) { return v.AsR8(); }));
        return S_OK;
    // VARIANT_TRUE is -1, so the test against zero turns it into a plain true.
    case VT_BOOL:
        *data = QVariant::fromValue(ElementsOf<QList<bool>>(array, [](const Variant& v) { return v.AsBool() != 0; }));
        return S_OK;
    // Copied as one block instead of element by element; QtDBus sends a QByteArray as a byte
    // array.
    case VT_UI1:
        *data = QVariant::fromValue(
            QByteArray(reinterpret_cast<const char*>(array.Bytes().data()), qsizetype(array.Bytes().size())));
        return S_OK;
    case VT_BSTR:
        *data = QVariant::fromValue(ElementsOf<QStringList>(array, [](const Variant& v) { return v.AsString(); }));
        return S_OK;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return EncodeObjects(array, objects, data);
    case VT_VARIANT:
        return EncodeVariants(array, objects, depth, data);
    default:
        return RPC_E_INVALID_DATA;
    }
}

// Bounds and element type go next to the data, because the data is a flat list that does not show
// its dimensions. A null array cannot travel.
HRESULT EncodeArray(const SafeArray* array, WireObjectMapper& objects, int depth, QVariant* wire)
{
    if (!array || depth > kMaxDepth)
        return RPC_E_INVALID_DATA;
    WireArray result;
    result.elementType = array->ElementType();
    for (const SafeArrayBound& bound : array->Bounds())
        result.bounds.append(WireBound{bound.elements, bound.lowerBound});
    QVariant data;
    // The struct is completed and stored even when the elements failed to encode, so the caller
    // has to go by the returned code and not by wire.
    const HRESULT hr = EncodeArrayData(*array, objects, depth, &data);
    result.data = QDBusVariant(data);
    *wire = QVariant::fromValue(result);
    return hr;
}

HRESULT EncodeObject(const Variant& value, WireObjectMapper& objects, QVariant* wire)
{
    WireObjectRef reference;
    const HRESULT hr = objects.Export(value.AsObject(), &reference);
    *wire = QVariant::fromValue(reference);
    return hr;
}

// The type comes separately from the value because EncodeVariant strips VT_BYREF from it when it
// passes the referenced value.
HRESULT EncodeValue(VARTYPE type, const Variant& value, WireObjectMapper& objects, int depth, QVariant* wire)
{
    // Stops a reference that sits among the elements of a variant array, where the format has no
    // place for one.
    if (value.IsByRef())
        return RPC_E_INVALID_DATA;
    // Tested ahead of the switch: VT_ARRAY is a flag combined with the element type, so an array
    // type would match none of the cases.
    if (type & VT_ARRAY)
        return EncodeArray(value.AsArray(), objects, depth, wire);
    switch (type) {
    // D-Bus has no null value, so a zero byte fills the place; the type alone carries the meaning.
    case VT_EMPTY: case VT_NULL: *wire = QVariant::fromValue(uchar(0)); return S_OK;
    case VT_I2: *wire = QVariant::fromValue(short(value.AsI2())); return S_OK;
    case VT_I4: *wire = QVariant::fromValue(int(value.AsI4())); return S_OK;
    case VT_ERROR: *wire = QVariant::fromValue(int(value.AsError())); return S_OK;
    case VT_R4: *wire = QVariant::fromValue(double(value.AsR4())); return S_OK;
    case VT_R8: *wire = QVariant::fromValue(value.AsR8()); return S_OK;
    case VT_BOOL: *wire = QVariant::fromValue(value.AsBool() != 0); return S_OK;
    case VT_UI1: *wire = QVariant::fromValue(uchar(value.AsUI1())); return S_OK;
    case VT_BSTR: *wire = QVariant::fromValue(value.AsString().isNull() ? QString("") : value.AsString()); return S_OK;
    case VT_DISPATCH: case VT_UNKNOWN: return EncodeObject(value, objects, wire);
    default: return RPC_E_INVALID_DATA;
    }
}

// Reads the elements first and makes the array only when their number
// matches its bounds, so that bounds alone never allocate anything.
template<class List, class Make>
HRESULT BuildArray(const QVariant& data, VARTYPE elementType, const std::vector<SafeArrayBound>& bounds, Make make,
                   Variant* value)
{
    List list;
    // No count means that the bounds themselves were not accepted. Otherwise the list must match
    // exactly: bounds of 2 and 3 elements need a list of 6, and a list of 5 is refused.
    const std::optional<std::size_t> count = SafeArray::CountElements(bounds);
    if (!count || !ExtractWire(data, &list) || std::size_t(list.size()) != *count)
        return RPC_E_INVALID_DATA;
    std::optional<SafeArray> array = SafeArray::Create(elementType, bounds);
    if (!array)
        return RPC_E_INVALID_DATA;
    // make gets the element and its storage index. The caller's value is assigned only after the
    // last element succeeded, so a failure midway leaves it as it was.
    for (qsizetype i = 0; i < list.size(); ++i) {
        const HRESULT hr = make(list.at(i), *array, std::size_t(i));
        if (Failed(hr))
            return hr;
    }
    *value = Variant(std::move(*array));
    return S_OK;
}

// A packed element written as it comes (the list's type is the wire's).
template<class Element, class Wire>
auto Packed()
{
    // Element has to be the type the array stores for its VARTYPE, since its size gives the
    // offset: the int32_t at index 3 goes to byte 12. The index stays in range because BuildArray
    // has matched the list with the bounds. The conversion also narrows a double to float for
    // VT_R4.
    return [](Wire element, SafeArray& array, std::size_t i) {
        const Element stored = Element(element);
        std::memcpy(array.Bytes().data() + i * sizeof stored, &stored, sizeof stored);
        return S_OK;
    };
}

// The counterpart of BuildArray for VT_UI1, which arrives as one QByteArray and needs no step per
// element.
HRESULT BuildBytes(const QVariant& data, const std::vector<SafeArrayBound>& bounds, Variant* value)
{
    QByteArray bytes;
    const std::optional<std::size_t> count = SafeArray::CountElements(bounds);
    if (!count || !ExtractWire(data, &bytes) || std::size_t(bytes.size()) != *count)
        return RPC_E_INVALID_DATA;
    std::optional<SafeArray> array = SafeArray::Create(VT_UI1, bounds);
    if (!array)
        return RPC_E_INVALID_DATA;
    // The size equals the element count checked above, so the copy fills the array exactly.
    std::memcpy(array->Bytes().data(), bytes.constData(), std::size_t(bytes.size()));
    *value = Variant(std::move(*array));
    return S_OK;
}

// Pairs each element type with its wire list and a way to store one element. Packed numbers are
// written straight into the array's bytes, while objects, variants and texts go through Put.
HRESULT BuildArrayOfType(VARTYPE type, const QVariant& data, const std::vector<SafeArrayBound>& bounds,
                         DecodeContext& context, int depth, Variant* value)
{
    // The wire form does not tell VT_DISPATCH from VT_UNKNOWN, so the array's element type decides
    // how the imported object is wrapped.
    const auto object = [&context, type](const WireObjectRef& reference, SafeArray& array, std::size_t i) {
        Ref<DispatchObject> found;
        const HRESULT hr = context.objects.Import(reference, &found);
        return Failed(hr) ? hr : array.Put(i, type == VT_DISPATCH ? Variant(found) : Variant::Unknown(found));
    };
    // A reference is refused before its value is looked at. Other elements are decoded one level
    // deeper, which is what makes the depth limit take effect on nested arrays.
    const auto variant = [&context, depth](const WireVariant& wire, SafeArray& array, std::size_t i) {
        Variant element;
        const HRESULT hr = wire.type & VT_BYREF
            ? RPC_E_INVALID_DATA
            : DecodeValue(wire.type, wire.value.variant(), context, depth + 1, &element);
        return Failed(hr) ? hr : array.Put(i, element);
    };
    // DecodeArray has charged only the array's own storage, so the characters are charged here: a
    // text of 5 UTF-16 units costs 10 more bytes.
    const auto text = [&context](const QString& element, SafeArray& array, std::size_t i) {
        return context.Charge(std::size_t(element.size()) * sizeof(QChar)) ? array.Put(i, Variant(element))
                                                                            : E_OUTOFMEMORY;
    };
    switch (type) {
    case VT_I2: return BuildArray<QList<short>>(data, type, bounds, Packed<int16_t, short>(), value);
    case VT_I4: return BuildArray<QList<int>>(data, type, bounds, Packed<int32_t, int>(), value);
    case VT_ERROR: return BuildArray<QList<int>>(data, type, bounds, Packed<SCODE, int>(), value);
    case VT_R4: return BuildArray<QList<double>>(data, type, bounds, Packed<float, double>(), value);
    case VT_R8: return BuildArray<QList<double>>(data, type, bounds, Packed<double, double>(), value);
    case VT_BOOL:
        // Stored as VARIANT_BOOL, where true is -1 and not 1, so the bool cannot be copied as it
        // is.
        return BuildArray<QList<bool>>(data, type, bounds, [](bool v, SafeArray& array, std::size_t i) {
            const VARIANT_BOOL stored = v ? VARIANT_TRUE : VARIANT_FALSE;
            std::memcpy(array.Bytes().data() + i * sizeof stored, &stored, sizeof stored);
            return S_OK;
        }, value);
    case VT_UI1: return BuildBytes(data, bounds, value);
    case VT_BSTR: return BuildArray<QStringList>(data, type, bounds, text, value);
    case VT_DISPATCH: case VT_UNKNOWN: return BuildArray<QList<WireObjectRef>>(data, type, bounds, object, value);
    case VT_VARIANT: return BuildArray<QList<WireVariant>>(data, type, bounds, variant, value);
    default: return RPC_E_INVALID_DATA;
    }
}

HRESULT DecodeArray(VARTYPE type, const QVariant& wire, DecodeContext& context, int depth, Variant* value)
{
    WireArray array;
    // The element type arrives twice, in the outer type and inside the struct, and both must
    // agree: VT_ARRAY|VT_I4 around an elementType of VT_R8 is refused. The number of dimensions is
    // checked before the bounds are copied.
    if (depth > kMaxDepth || !ExtractWire(wire, &array) || array.elementType != (type & ~VT_ARRAY)
        || array.bounds.size() > qsizetype(SafeArray::kMaxDimensions))
        return RPC_E_INVALID_DATA;
    std::vector<SafeArrayBound> bounds;
    for (const WireBound& bound : array.bounds)
        bounds.push_back(SafeArrayBound{bound.elements, bound.lowerBound});
    // Needed here for the charge; BuildArray counts again to compare with the list it has
    // extracted.
    const std::optional<std::size_t> count = SafeArray::CountElements(bounds);
    if (!count)
        return RPC_E_INVALID_DATA;
    // Charged before a single element is read: an array too large for the
    // budget is refused from its bounds alone.
    if (!context.Charge(SafeArray::StorageSize(array.elementType, *count)))
        return E_OUTOFMEMORY;
    return BuildArrayOfType(array.elementType, array.data.variant(), bounds, context, depth, value);
}

// Demands the exact type, because QVariant::value would otherwise convert, for instance a text of
// digits into an int. On a mismatch out keeps its value.
template<class T>
bool Holds(const QVariant& wire, QMetaType::Type type, T* out)
{
    if (wire.userType() != type)
        return false;
    *out = wire.value<T>();
    return true;
}

// The mapper decides whether the reference is accepted, and its error code is passed on. The value
// is set only on success.
HRESULT DecodeObject(VARTYPE type, const QVariant& wire, WireObjectMapper& objects, Variant* value)
{
    WireObjectRef reference;
    Ref<DispatchObject> object;
    if (!ExtractWire(wire, &reference))
        return RPC_E_INVALID_DATA;
    const HRESULT hr = objects.Import(reference, &object);
    if (Succeeded(hr))
        *value = type == VT_DISPATCH ? Variant(object) : Variant::Unknown(object);
    return hr;
}

// On a type mismatch the value may already hold a default such as 0, so callers must use it only
// when the result is a success.
HRESULT DecodeValue(VARTYPE type, const QVariant& wire, DecodeContext& context, int depth, Variant* value)
{
    // Charged for each value, nested elements included, so that a message of many tiny values also
    // uses up the budget.
    if (!context.Charge(sizeof(Variant)))
        return E_OUTOFMEMORY;
    if (type & VT_ARRAY)
        return DecodeArray(type, wire, context, depth, value);
    short i2 = 0;
    int i4 = 0;
    double r8 = 0;
    bool b = false;
    uchar ui1 = 0;
    QString text;
    bool ok = false;
    switch (type) {
    // The placeholder byte that came with the type is not examined here or for VT_NULL.
    case VT_EMPTY: *value = Variant(); return S_OK;
    case VT_NULL: *value = Variant::Null(); return S_OK;
    case VT_I2: ok = Holds(wire, QMetaType::Short, &i2); *value = Variant::I2(i2); break;
    case VT_I4: ok = Holds(wire, QMetaType::Int, &i4); *value = Variant(int32_t(i4)); break;
    case VT_ERROR: ok = Holds(wire, QMetaType::Int, &i4); *value = Variant::Error(i4); break;
    case VT_R4: ok = Holds(wire, QMetaType::Double, &r8); *value = Variant(float(r8)); break;
    case VT_R8: ok = Holds(wire, QMetaType::Double, &r8); *value = Variant(r8); break;
    case VT_BOOL: ok = Holds(wire, QMetaType::Bool, &b); *value = Variant::Bool(b ? VARIANT_TRUE : VARIANT_FALSE); break;
    case VT_UI1: ok = Holds(wire, QMetaType::UChar, &ui1); *value = Variant::UI1(ui1); break;
    case VT_BSTR:
        // On a mismatch the text stays empty and the charge of 0 bytes passes, so the caller gets
        // RPC_E_INVALID_DATA and not E_OUTOFMEMORY.
        ok = Holds(wire, QMetaType::QString, &text);
        if (!context.Charge(std::size_t(text.size()) * sizeof(QChar)))
            return E_OUTOFMEMORY;
        *value = Variant(text);
        break;
    case VT_DISPATCH: case VT_UNKNOWN: return DecodeObject(type, wire, context.objects, value);
    // Leaves ok false, so an unknown type ends as RPC_E_INVALID_DATA.
    default: break;
    }
    return ok ? S_OK : RPC_E_INVALID_DATA;
}

// A value that is not a reference.
HRESULT DecodeReferenced(const WireVariant& wire, DecodeContext& context, Variant* value)
{
    // DecodeArguments handles top-level references itself; one that reaches this point is nested
    // in another or came where none is allowed.
    if (wire.type & VT_BYREF)
        return RPC_E_INVALID_DATA;
    return DecodeValue(wire.type, wire.value.variant(), context, 0, value);
}

} // namespace

// D-Bus structs carry no field names, so each pair of operators must write and read the same
// fields in the same order. Changing one side alone breaks the exchange with peers.
QDBusArgument& operator<<(QDBusArgument& argument, const WireVariant& value)
{
    argument.beginStructure();
    argument << value.type << value.value;
    argument.endStructure();
    return argument;
}

// The argument is const although reading moves its position; that is how QtDBus declares its
// extraction operators.
const QDBusArgument& operator>>(const QDBusArgument& argument, WireVariant& value)
{
    argument.beginStructure();
    argument >> value.type >> value.value;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const WireObjectRef& value)
{
    argument.beginStructure();
    argument << value.owner << value.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, WireObjectRef& value)
{
    argument.beginStructure();
    argument >> value.owner >> value.path;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const WireBound& value)
{
    argument.beginStructure();
    argument << value.elements << value.lowerBound;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, WireBound& value)
{
    argument.beginStructure();
    argument >> value.elements >> value.lowerBound;
    argument.endStructure();
    return argument;
}

// The bounds go out as an array of structs through the WireBound operator, and data as a D-Bus
// variant, because its type depends on elementType.
QDBusArgument& operator<<(QDBusArgument& argument, const WireArray& value)
{
    argument.beginStructure();
    argument << value.elementType << value.bounds << value.data;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, WireArray& value)
{
    argument.beginStructure();
    argument >> value.elementType >> value.bounds >> value.data;
    argument.endStructure();
    return argument;
}

// The index says which argument the value belongs to, so only by-reference arguments need an
// entry.
QDBusArgument& operator<<(QDBusArgument& argument, const WireOutput& value)
{
    argument.beginStructure();
    argument << value.index << value.value;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, WireOutput& value)
{
    argument.beginStructure();
    argument >> value.index >> value.value;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const WireErrorInfo& value)
{
    argument.beginStructure();
    argument << value.source << value.description << value.helpFile << value.helpContext;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, WireErrorInfo& value)
{
    argument.beginStructure();
    argument >> value.source >> value.description >> value.helpFile >> value.helpContext;
    argument.endStructure();
    return argument;
}

void RegisterWireTypes()
{
    // Exported slots name these types; QtDBus finds them by name only once registered.
    qRegisterMetaType<QDBusObjectPath>();
    qRegisterMetaType<QDBusVariant>();
    // ExtractWire relies on this too: it refuses a marshalled value whose target type has no
    // registered signature.
    qDBusRegisterMetaType<WireVariant>();
    qDBusRegisterMetaType<WireObjectRef>();
    qDBusRegisterMetaType<WireBound>();
    qDBusRegisterMetaType<WireArray>();
    qDBusRegisterMetaType<WireOutput>();
    qDBusRegisterMetaType<WireErrorInfo>();
    // A list of structs is a type of its own to QtDBus, so registering its element is not enough.
    qDBusRegisterMetaType<QList<WireVariant>>();
    qDBusRegisterMetaType<QList<WireObjectRef>>();
    qDBusRegisterMetaType<QList<WireBound>>();
    qDBusRegisterMetaType<QList<WireOutput>>();
    // These carry packed array elements. Byte and text arrays use QByteArray and QStringList,
    // which QtDBus knows by itself.
    qDBusRegisterMetaType<QList<short>>();
    qDBusRegisterMetaType<QList<bool>>();
    qDBusRegisterMetaType<QList<int>>();
    qDBusRegisterMetaType<QList<double>>();
}

// The type is sent with its VT_BYREF flag while the value is the one pointed to. A reference to an
// int 5 travels as VT_BYREF|VT_I4 with a plain 5.
HRESULT EncodeVariant(const Variant& value, WireObjectMapper& objects, WireVariant* wire)
{
    wire->type = value.Type();
    QVariant encoded;
    HRESULT hr = S_OK;
    if (!value.IsByRef()) {
        hr = EncodeValue(value.Type(), value, objects, 0, &encoded);
    } else if ((value.Type() & ~VT_BYREF) == VT_VARIANT) {
        // A referenced Variant has a type of its own, which the outer type does not show, so it is
        // wrapped as a second struct: VT_BYREF|VT_VARIANT around VT_I4 and 5.
        WireVariant referenced;
        hr = EncodeVariant(*value.Referenced(), objects, &referenced);
        encoded = QVariant::fromValue(referenced);
    } else {
        hr = EncodeValue(VARTYPE(value.Type() & ~VT_BYREF), *value.Referenced(), objects, 0, &encoded);
    }
    // Set on failure as well, so wire is meaningful only with a success code.
    wire->value = QDBusVariant(encoded);
    return hr;
}

// Each call starts with a full budget; nothing is carried over from one value to the next.
HRESULT DecodeVariant(const WireVariant& wire, WireObjectMapper& objects, Variant* value)
{
    DecodeContext context{objects, kMaxDecodedMessageBytes};
    return DecodeReferenced(wire, context, value);
}

// All arguments share one budget. On failure both containers may hold the arguments decoded so
// far, so the caller must not use them for a call. The storage has to live as long as the
// arguments, which point into it.
HRESULT DecodeArguments(const QList<WireVariant>& wire, WireObjectMapper& objects, std::deque<Variant>& storage,
                        std::vector<Variant>* arguments, std::size_t budget)
{
    if (wire.size() > kMaxArguments)
        return RPC_E_INVALID_DATA;
    DecodeContext context{objects, budget};
    arguments->clear();
    for (const WireVariant& argument : wire) {
        const VARTYPE base = VARTYPE(argument.type & ~VT_BYREF);
        if (!(argument.type & VT_BYREF)) {
            arguments->emplace_back();
            const HRESULT hr = DecodeReferenced(argument, context, &arguments->back());
            if (Failed(hr))
                return hr;
            continue;
        }
        // Neither type describes a variable that a member could write to, so a reference to it is
        // refused.
        if (base == VT_EMPTY || base == VT_NULL)
            return RPC_E_INVALID_DATA;
        // Appending to a deque leaves its existing elements in place, so references made for
        // earlier arguments stay valid. A vector could move them when it grows.
        storage.emplace_back();
        HRESULT hr = RPC_E_INVALID_DATA;
        // Here the variable is a whole Variant, so the member may change its type too, and the
        // inner struct says what it holds at first. DecodeReferenced refuses an inner type that is
        // itself a reference.
        if (base == VT_VARIANT) {
            WireVariant referenced;
            if (ExtractWire(argument.value.variant(), &referenced))
                hr = DecodeReferenced(referenced, context, &storage.back());
            arguments->push_back(Variant::ByRefVariant(&storage.back()));
        } else {
            // The base type may still include VT_ARRAY, so arrays by reference take this path.
            hr = DecodeValue(base, argument.value.variant(), context, 0, &storage.back());
            arguments->push_back(Variant::ByRef(&storage.back()));
        }
        // Tested after the push for both branches; the reference just added is then of no use to
        // the caller.
        if (Failed(hr))
            return hr;
    }
    return S_OK;
}

// Both conversions fill the fields by position, so they depend on the declaration order of the two
// structs.
WireErrorInfo ToWire(const ErrorInfo& info)
{
    return WireErrorInfo{info.source, info.description, info.helpFile, info.helpContext};
}

ErrorInfo FromWire(const WireErrorInfo& info)
{
    return ErrorInfo{info.source, info.description, info.helpFile, info.helpContext};
}

} // namespace platform

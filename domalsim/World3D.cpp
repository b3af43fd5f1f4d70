/*
 * Fills the process-wide world from the JSON fixture and finds things in it. ReadWorld3DFile
 * appends textures, then constructors, then objects to g_world, the same instance CurrentWorld
 * returns, without clearing it first. Records refer to one another by integer handle, stored as
 * read and not resolved while loading; the Find methods scan the lists, return the first match and
 * give null when there is none.
 */
#include "World3D.h"
#include "HostTextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QImageReader>
#include <QJsonArray>

#include <bit>
#include <cstring>

namespace domalsim {

namespace {

World3D g_world;

std::array<float, 3> Floats3(const QJsonValue& value)
{
    // A missing or short array yields 0 for each absent component, because at() past the end gives
    // an undefined value.
    const QJsonArray array = value.toArray();
    return {float(array.at(0).toDouble()), float(array.at(1).toDouble()), float(array.at(2).toDouble())};
}

// The bitmap block of a picture of width x height pixels: log2 sizes, no
// levels, the palette and the 8-bit pixels (each row counting up).
QByteArray BitmapBlock(QSize size, int32_t paletteCount)
{
    dmconn::TextureBitmap header{};
    // Rounds each side down to a power of two: 100 x 30 pixels become 6 and 4, a 64 x 16 block.
    // The lower limit of 1 keeps the logarithm from going negative.
    header.log2Width = std::bit_width(uint32_t(std::max(size.width(), 1))) - 1;
    header.log2Height = std::bit_width(uint32_t(std::max(size.height(), 1))) - 1;
    header.paletteCount = paletteCount;
    const int32_t width = 1 << header.log2Width;
    const int32_t height = 1 << header.log2Height;
    // Palette entries take four bytes and pixels one, so 64 x 16 with 16 colours needs 48 + 64 +
    // 1024 = 1136 bytes.
    QByteArray block(48 + 4 * paletteCount + width * height, '\0');
    std::memcpy(block.data(), &header, sizeof header);
    // Sets only the first byte of each entry, a ramp from 0 to 255; 16 entries step by 17. The
    // divisor's minimum of 1 covers a one-entry palette.
    for (int32_t i = 0; i < paletteCount; ++i)
        block[48 + 4 * i] = char(i * 255 / std::max(paletteCount - 1, 1));
    char* pixels = block.data() + 48 + 4 * paletteCount;
    // The count runs on across row ends: at width 64 with 10 colours the second row starts at 4.
    for (int32_t i = 0; i < width * height; ++i)
        pixels[i] = char(i % std::max(paletteCount, 1));
    return block;
}

bool ReadTexture(const QJsonObject& entry, const QDir& folder, WorldTexture* texture, QString* error)
{
    texture->id = entry.value(QLatin1String("id")).toInt();
    texture->name = entry.value(QLatin1String("name")).toString();
    if (entry.contains(QLatin1String("colour")))
        texture->colour = Floats3(entry.value(QLatin1String("colour")));
    const QJsonArray metres = entry.value(QLatin1String("metres")).toArray();
    texture->widthInMetres = float(metres.at(0).toDouble());
    texture->heightInMetres = float(metres.at(1).toDouble());
    const QString picture = entry.value(QLatin1String("picture")).toString();
    if (picture.isEmpty())
        return true;
    QImageReader reader(folder.filePath(picture));
    // Takes the size without decoding the picture, whose pixels are not used. A format that cannot
    // report its size fails here too.
    const QSize size = reader.size();
    if (!size.isValid()) {
        *error = QStringLiteral("texture %1: cannot read %2").arg(texture->id).arg(picture);
        return false;
    }
    texture->bitmap = BitmapBlock(size, entry.value(QLatin1String("palette")).toInt(256));
    return true;
}

} // namespace

World3D& CurrentWorld() { return g_world; }

WorldTexture* World3D::FindTexture(int32_t id)
{
    for (const auto& texture : textures) {
        if (texture->id == id)
            return texture.get();
    }
    return nullptr;
}

WorldTexture* World3D::FindTexture(const QString& name)
{
    for (const auto& texture : textures) {
        if (texture->name == name)
            return texture.get();
    }
    return nullptr;
}

WorldConstructor* World3D::FindConstructor(int32_t handle)
{
    for (const auto& constructor : constructors) {
        if (constructor->handle == handle)
            return constructor.get();
    }
    return nullptr;
}

WorldConstructor* World3D::ConstructorOfGeometry(const dmconn::HostGeometry* geometry)
{
    for (const auto& constructor : constructors) {
        if (constructor->geometry.get() == geometry)
            return constructor.get();
    }
    return nullptr;
}

WorldObject* World3D::FindObject(int32_t handle)
{
    // Objects are held by value, so the returned pointer lasts only until the list reallocates,
    // unlike the textures and constructors behind shared pointers.
    for (WorldObject& object : objects) {
        if (object.handle == handle)
            return &object;
    }
    return nullptr;
}

WorldConstructor& World3D::AddConstructor(const QByteArray& name, const QStringList& textureNames,
                                          int32_t materials)
{
    auto constructor = std::make_shared<WorldConstructor>();
    constructor->handle = nextHandle++;
    constructor->name = name;
    constructor->materials = materials;
    constructor->materialRecords.resize(std::size_t(std::max(materials, 0)));
    // Two names give a.jpg NUL b.jpg NUL NUL; the extra NUL ends the list, and no names leave just
    // that one.
    for (const QString& texture : textureNames)
        constructor->textureNames += EncodeHostText(texture) + '\0';
    constructor->textureNames += '\0';
    constructor->geometry = std::make_unique<dmconn::HostGeometry>();
    constructor->geometry->textureCount = int32_t(textureNames.size());
    // Points into the constructor's own byte array, so it is set after the last append; changing
    // textureNames later means setting it again.
    constructor->geometry->textureNames = constructor->textureNames.constData();
    constructors.append(constructor);
    return *constructor;
}

bool ReadWorld3DFile(const QString& fixture, QString* error)
{
    QFile file(fixture);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(fixture);
        return false;
    }
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    World3D& world = g_world;
    const QDir folder = QFileInfo(fixture).absoluteDir();
    for (const QJsonValue& entry : root.value(QLatin1String("textures")).toArray()) {
        auto texture = std::make_shared<WorldTexture>();
        // Textures appended before the failing one stay in the world; main ends the process in
        // that case.
        if (!ReadTexture(entry.toObject(), folder, texture.get(), error))
            return false;
        world.textures.append(texture);
    }
    for (const QJsonValue& value : root.value(QLatin1String("constructors")).toArray()) {
        const QJsonObject entry = value.toObject();
        QStringList textures;
        for (const QJsonValue& texture : entry.value(QLatin1String("textures")).toArray())
            textures.append(texture.toString());
        WorldConstructor& constructor =
            world.AddConstructor(EncodeHostText(entry.value(QLatin1String("name")).toString()), textures,
                                 entry.value(QLatin1String("materials")).toInt());
        // Replaces the handle AddConstructor drew from nextHandle, which has still moved on: two
        // fixture constructors leave it at 50002.
        constructor.handle = entry.value(QLatin1String("handle")).toInt();
        for (const QJsonValue& instance : entry.value(QLatin1String("instances")).toArray())
            constructor.instances.append(instance.toInt());
    }
    for (const QJsonValue& value : root.value(QLatin1String("worldObjects")).toArray()) {
        const QJsonObject entry = value.toObject();
        WorldObject object;
        object.handle = entry.value(QLatin1String("handle")).toInt();
        object.constructor = entry.value(QLatin1String("constructor")).toInt();
        object.name = EncodeHostText(entry.value(QLatin1String("name")).toString());
        object.flags = entry.value(QLatin1String("flags")).toInt();
        for (const QJsonValue& member : entry.value(QLatin1String("group")).toArray())
            object.group.append(member.toInt());
        world.objects.append(object);
    }
    return true;
}

} // namespace domalsim

/*
 * Reads a JSON fixture into a tree of buildings, stories, rooms, walls, sides, openings and
 * elements, and finds and changes its parts by integer handle. Read fills the tree and ends with
 * Index, which derives the kind of each handle, the ids and tables of list positions. Walls and
 * sides are looked up by position first; if the handle there does not match, the tree is walked.
 * The methods that add or remove an object with a handle run Index again, because new handles are
 * derived from it. The handle 0 stands for none.
 */
#include "BuildingModel.h"

#include "HostRecords.h"
#include "OpeningRecords.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <utility>

namespace domalsim {

namespace {

// A missing value or coordinate reads as 0, so an absent point becomes the origin and not an
// error.
QPointF Point(const QJsonValue& value)
{
    const QJsonArray xy = value.toArray();
    return {xy.at(0).toDouble(), xy.at(1).toDouble()};
}

// The numbers KindOf answers. None is 0, since that is the answer for an unknown handle. The kinds
// of the elements kept in a story's lists stand in the table below.
constexpr int32_t kBuildingKind = 2;
constexpr int32_t kStoryKind = 3;
constexpr int32_t kRoomKind = 4;
constexpr int32_t kWallKind = 5;
constexpr int32_t kWindowKind = 7;
constexpr int32_t kDoorKind = 8;
constexpr int32_t kWallSegmentKind = 12;
constexpr int32_t kOutlineKind = 11;
constexpr int32_t kTerrainKind = 15;
constexpr int32_t kGuideKind = 19;
constexpr int32_t kLabelingKind = 20;
constexpr int32_t kDimensionKind = 21;
constexpr int32_t kHoleKind = 22;
constexpr int32_t kObject3DKind = 25;
constexpr int32_t kCutKind = 26;
constexpr int32_t kDwellingKind = 37;

// The fixture's element lists: their key, the story's list and the kind.
struct ElementList {
    const char* key;
    // The key under which Story::elements keeps the list.
    int list;
    int32_t kind;
};
// ReadStory and Index both loop over this table, so one row is enough to have a new list read and
// its handles given a kind.
constexpr ElementList kElementLists[] = {
    {"virtualWalls", dmconn::StoryVirtualWalls, 28}, {"supports", dmconn::StorySupports, 13},
    {"chimneys", dmconn::StoryChimneys, 14},         {"ceilings", dmconn::StoryCeilings, 17},
    {"ceilingOpenings", dmconn::StoryCeilingOpenings, 16}, {"beams", dmconn::StoryBeams, 23},
    {"platforms", dmconn::StoryPlatforms, 32}, {"balconies", dmconn::StoryBalconies, 44},
    {"banisters", dmconn::StoryBanisters, 50},
    {"roofs", dmconn::StoryRoofs, 6}, {"stairs", dmconn::StoryStairCases, 9},
};
constexpr int32_t kRoofFaceKind = 30;
constexpr int32_t kBoxKind = 36;

// Any text other than "door" and "window" counts as a hole, the empty text included. OpeningRecord
// makes the same choice, and the two must agree or an opening would have the kind of one record
// and the bytes of another.
int32_t OpeningKind(const QString& kind)
{
    if (kind == QLatin1String("door"))
        return kDoorKind;
    return kind == QLatin1String("window") ? kWindowKind : kHoleKind;
}

// Gives 0 when the key is missing or holds no integer, and Index leaves such objects without a
// kind.
int32_t Handle(const QJsonObject& object) { return object.value(QLatin1String("handle")).toInt(); }

// Both forms may be mixed: [5, {"handle": 6}] gives 5 and 6. A missing key gives an empty list,
// and an entry that is neither number nor object becomes 0.
QList<int32_t> Handles(const QJsonObject& object, const char* key)
{
    QList<int32_t> handles;
    // Plain handles, or objects with a handle (and an id).
    for (const QJsonValue& entry : object.value(QLatin1String(key)).toArray())
        handles.append(entry.isObject() ? Handle(entry.toObject()) : entry.toInt());
    return handles;
}

// Every object of the fixture with an "id", a "history" or an "itemText" of
// its own, wherever it stands.
void ReadIds(const QJsonValue& value, BuildingModel& model, QHash<int32_t, int32_t>& handlesOfIds)
{
    // Arrays are walked for their elements and carry no keys themselves.
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            ReadIds(element, model, handlesOfIds);
        return;
    }
    // A number or text converts to an empty object here, so no condition below holds, the loop at
    // the end has nothing to walk and the recursion stops.
    const QJsonObject object = value.toObject();
    // Both keys are required. A texture entry has an id without a handle and stays out. When an id
    // occurs twice, the one read later replaces the earlier.
    if (object.contains(QLatin1String("id")) && object.contains(QLatin1String("handle")))
        handlesOfIds[object.value(QLatin1String("id")).toInt()] = Handle(object);
    if (object.contains(QLatin1String("history")) && object.contains(QLatin1String("handle"))) {
        const QJsonObject history = object.value(QLatin1String("history")).toObject();
        model.histories[Handle(object)] = {history.value(QLatin1String("previousId")).toInt(),
                                     history.value(QLatin1String("recentlyLoaded")).toBool(),
                                     history.value(QLatin1String("previousProject")).toString()};
    }
    if (object.contains(QLatin1String("itemText")) && object.contains(QLatin1String("handle")))
        model.itemTexts[Handle(object)] = object.value(QLatin1String("itemText")).toString();
    // Goes on into every member, even of an object that has just been recorded, because a building
    // holds its stories and a story its walls.
    for (const QJsonValue& member : object)
        ReadIds(member, model, handlesOfIds);
}

// A record's bytes from hex, cut or padded to the size.
QByteArray Bytes(const QJsonObject& o, const char* key, int size)
{
    // A missing key gives the full size in zero bytes. Callers can thus put the result over a
    // fixed span of a record without changing the record's length.
    QByteArray bytes = QByteArray::fromHex(o.value(QLatin1String(key)).toString().toLatin1());
    bytes.resize(size, '\0');
    return bytes;
}

// Overwrites as many bytes as the value's type has, in the machine's byte order. The caller must
// pass the exact type: a double in place of a float would write 8 bytes and run into the next
// field. Offset plus size has to lie inside the record, or the array grows.
void PutNumber(QByteArray& record, int offset, auto value)
{
    record.replace(offset, int(sizeof value), reinterpret_cast<const char*>(&value), int(sizeof value));
}

QList<QPointF> Points(const QJsonValue& value)
{
    QList<QPointF> points;
    for (const QJsonValue& point : value.toArray())
        points.append(Point(point));
    return points;
}

WallSide ReadSide(const QJsonObject& o)
{
    // The figures are read into fields, and texture and visibility into the raw record that the
    // side carries beside them.
    WallSide side;
    side.handle = Handle(o);
    side.bottom = o.value(QLatin1String("bottom")).toDouble();
    side.top = o.value(QLatin1String("top")).toDouble();
    side.area = o.value(QLatin1String("area")).toDouble();
    side.areaFormula = o.contains(QLatin1String("areaFormula")) ? o.value(QLatin1String("areaFormula")).toString() : QString();
    side.outside = o.value(QLatin1String("outside")).toBool();
    side.heightPoints = Points(o.value(QLatin1String("heightPoints")));
    // The texture takes the first kTextureSize bytes and the visible flag follows directly after
    // it. The flag is not read from the fixture, so each side starts visible.
    side.data.replace(0, kTextureSize, Bytes(o, "texture", kTextureSize));
    PutNumber(side.data, kTextureSize, int32_t(1));  // visible
    return side;
}

WallLayer ReadLayer(const QJsonObject& o)
{
    WallLayer layer;
    layer.name = o.value(QLatin1String("name")).toString();
    layer.thickness = o.value(QLatin1String("thickness")).toDouble();
    // 16 bytes, the same size as the id in the model's hatch list, so the two can be compared
    // directly.
    layer.hatch = Bytes(o, "hatch", 16);
    layer.hatchColor = o.value(QLatin1String("hatchColor")).toInt();
    layer.material = o.value(QLatin1String("material")).toInt();
    layer.supporting = o.value(QLatin1String("supporting")).toBool();
    // Each polygon keeps its own point list; a layer without the key has none.
    for (const QJsonValue& polygon : o.value(QLatin1String("polygons")).toArray())
        layer.polygons.append(Points(polygon));
    return layer;
}

// A wall's data record: type, thickness and texture.
QByteArray WallData(int32_t type, float thickness, const QByteArray& texture)
{
    // The record starts as zeros, so everything behind the texture stays 0. With type 3 and
    // thickness 0.365, bytes 0 to 3 hold the integer 3, bytes 4 to 7 the float, and the texture
    // starts at byte 8.
    QByteArray data(Wall::kDataSize, '\0');
    PutNumber(data, 0, type);
    PutNumber(data, 4, thickness);
    // The given texture must be exactly kTextureSize bytes long to keep the record's length. The
    // callers get theirs from Bytes, which guarantees it.
    data.replace(8, kTextureSize, texture);
    return data;
}

// One reader serves the elements of all story lists and the roof faces. Each entry gives just the
// keys it needs, and the rest become 0, empty text or empty lists.
Element ReadElement(const QJsonObject& o)
{
    Element element;
    element.handle = Handle(o);
    // Taken at the length the fixture gives. Unlike Bytes, nothing cuts or pads it to a fixed
    // size.
    element.record = QByteArray::fromHex(o.value(QLatin1String("record")).toString().toLatin1());
    element.remark = o.value(QLatin1String("remark")).toString();
    element.area = o.value(QLatin1String("area")).toDouble();
    element.outline = Points(o.value(QLatin1String("outline")));
    element.ceiling = o.value(QLatin1String("ceiling")).toInt();
    element.wall = o.value(QLatin1String("wall")).toInt();
    element.room = o.value(QLatin1String("room")).toInt();
    element.start = Point(o.value(QLatin1String("start")));
    element.end = Point(o.value(QLatin1String("end")));
    element.shape = o.value(QLatin1String("shape")).toInt();
    // The points are flattened into one list of floats: [[1,2,3],[4,5,6]] becomes 1 2 3 4 5 6. The
    // number of coordinates in a point is not kept, so a reader of the list has to know it.
    for (const QJsonValue& point : o.value(QLatin1String("polyline")).toArray()) {
        for (const QJsonValue& coordinate : point.toArray())
            element.polyline.append(float(coordinate.toDouble()));
    }
    element.origin = o.value(QLatin1String("origin")).toInt();
    element.dwelling = o.value(QLatin1String("dwelling")).toInt();
    element.stair = o.value(QLatin1String("stair")).toInt();
    for (const QJsonValue& figure : o.value(QLatin1String("figures")).toArray())
        element.figures.append(float(figure.toDouble()));
    element.roof = o.value(QLatin1String("roof")).toInt();
    element.construction = o.value(QLatin1String("construction")).toInt();
    for (const QJsonValue& value : o.value(QLatin1String("timber")).toArray()) {
        // The values are given by position and must follow the member order of the timber type:
        // type, number, width, height, length, name.
        const QJsonObject timber = value.toObject();
        element.timber.append({timber.value(QLatin1String("type")).toInt(), timber.value(QLatin1String("number")).toInt(),
                               float(timber.value(QLatin1String("width")).toDouble()),
                               float(timber.value(QLatin1String("height")).toDouble()),
                               float(timber.value(QLatin1String("length")).toDouble()),
                               timber.value(QLatin1String("name")).toString()});
    }
    return element;
}

// The host's record of an opening from its measures.
QByteArray OpeningRecord(const Opening& opening)
{
    // Copies the structure byte for byte, so the result stays valid after the local record is
    // gone.
    const auto bytes = [](const auto& record) {
        return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
    };
    if (opening.kind == QLatin1String("door")) {
        // Zeroed first, so the fields that are not set below are 0. The parapet of the opening
        // serves as the door's base height.
        dmconn::DoorRecord door{};
        door.type = opening.type;
        door.baseHeight = float(opening.parapet);
        door.width = float(opening.width);
        door.height = float(opening.height);
        return bytes(door);
    }
    if (opening.kind == QLatin1String("window")) {
        const dmconn::WindowRecord window{opening.type, float(opening.width), float(opening.height),
                                          float(opening.parapet), 0, 0};
        return bytes(window);
    }
    // A hole has separate left and right figures. The fixture has one of each, so both sides get
    // the same values, and both angles get half of pi, a right angle in radians.
    dmconn::HoleRecord hole{};
    hole.leftBase = hole.rightBase = float(opening.parapet);
    hole.leftHeight = hole.rightHeight = float(opening.height);
    hole.width = float(opening.width);
    hole.leftAngle = hole.rightAngle = float(1.5707963267948966);
    return bytes(hole);
}

Opening ReadOpening(const QJsonObject& o)
{
    Opening opening;
    opening.handle = Handle(o);
    opening.kind = o.value(QLatin1String("kind")).toString();
    opening.position = o.value(QLatin1String("position")).toDouble();
    opening.width = o.value(QLatin1String("width")).toDouble();
    opening.height = o.value(QLatin1String("height")).toDouble();
    opening.parapet = o.value(QLatin1String("parapet")).toDouble();
    opening.type = o.value(QLatin1String("type")).toInt();
    // Handles of the sides the opening lies in. An empty list is filled later by ReadWall, which
    // knows the sides of the wall.
    for (const QJsonValue& side : o.value(QLatin1String("sides")).toArray())
        opening.sides.append(side.toInt());
    opening.left = Points(o.value(QLatin1String("left")));
    opening.right = Points(o.value(QLatin1String("right")));
    // Left first, then right. A missing entry reads as 0.
    const QJsonArray depths = o.value(QLatin1String("depths")).toArray();
    opening.leftDepth = depths.at(0).toDouble();
    opening.rightDepth = depths.at(1).toDouble();
    opening.key = o.value(QLatin1String("key")).toInt();
    const QJsonObject construction = o.value(QLatin1String("construction")).toObject();
    // Takes over whatever keys the object has, with no fixed list. A value that is not a number
    // becomes 0.
    for (auto field = construction.begin(); field != construction.end(); ++field)
        opening.construction[field.key()] = field.value().toDouble();
    opening.macro = QByteArray::fromHex(o.value(QLatin1String("macro")).toString().toLatin1());
    const QJsonObject basement = o.value(QLatin1String("basement")).toObject();
    for (auto text = basement.begin(); text != basement.end(); ++text)
        opening.basement[text.key()] = text.value().toString();
    for (const QJsonValue& texture : o.value(QLatin1String("textures")).toArray())
        opening.textures.append(texture.toInt());
    // Has to come after the fields above, since the record is built from kind, type, width, height
    // and parapet. Changing one of these later does not change the record.
    opening.record = OpeningRecord(opening);
    return opening;
}

Wall ReadWall(const QJsonObject& o)
{
    Wall wall;
    wall.handle = Handle(o);
    wall.type = o.value(QLatin1String("type")).toInt();
    wall.start = Point(o.value(QLatin1String("start")));
    wall.end = Point(o.value(QLatin1String("end")));
    wall.thickness = o.value(QLatin1String("thickness")).toDouble();
    wall.height = o.value(QLatin1String("height")).toDouble();
    // The sides are read before the openings because an opening without sides of its own takes
    // their handles.
    for (const QJsonValue& side : o.value(QLatin1String("sides")).toArray())
        wall.sides.append(ReadSide(side.toObject()));
    for (const QJsonValue& opening : o.value(QLatin1String("openings")).toArray()) {
        wall.openings.append(ReadOpening(opening.toObject()));
        // Without sides of its own an opening sits in the wall's sides.
        if (wall.openings.last().sides.isEmpty()) {
            // In a wall with sides 301 and 302 such an opening gets both handles, so OpeningsOf
            // finds it from either side.
            for (const WallSide& side : wall.sides)
                wall.openings.last().sides.append(side.handle);
        }
    }
    // Type and thickness are held twice from here on, as fields and inside the record, where the
    // thickness is reduced to a float. Code that changes one has to change the other.
    wall.data = WallData(wall.type, float(wall.thickness), Bytes(o, "texture", kTextureSize));
    wall.averageArea = o.value(QLatin1String("averageArea")).toDouble();
    for (const QJsonValue& layer : o.value(QLatin1String("layers")).toArray())
        wall.layers.append(ReadLayer(layer.toObject()));
    return wall;
}

Room ReadRoom(const QJsonObject& o)
{
    Room room;
    room.handle = Handle(o);
    room.name = o.value(QLatin1String("name")).toString();
    room.outline = Points(o.value(QLatin1String("outline")));
    room.remark = o.value(QLatin1String("remark")).toString();
    room.font = o.value(QLatin1String("font")).toString();
    room.netFloorArea = o.value(QLatin1String("netFloorArea")).toDouble();
    room.netFloorAreaFormula = o.value(QLatin1String("netFloorAreaFormula")).toString();
    room.floorTexture = Bytes(o, "floorTexture", kTextureSize);
    room.ceilingTexture = Bytes(o, "ceilingTexture", kTextureSize);
    // Each polyline becomes its own flat list: [[0,0,0],[1,2,3]] gives one list of 6 floats. The
    // division into polylines is kept, the division into points is not.
    for (const QJsonValue& polyline : o.value(QLatin1String("scene")).toArray()) {
        QList<float> coordinates;
        for (const QJsonValue& point : polyline.toArray()) {
            for (const QJsonValue& coordinate : point.toArray())
                coordinates.append(float(coordinate.toDouble()));
        }
        room.scene.append(coordinates);
    }
    return room;
}

// Reads one story with everything in it. References between its parts stay handles here and are
// resolved by IndexPlaces once the whole tree is read.
Story ReadStory(const QJsonObject& o)
{
    Story story;
    story.handle = Handle(o);
    story.name = o.value(QLatin1String("name")).toString();
    story.type = o.value(QLatin1String("type")).toInt();
    story.level = o.value(QLatin1String("level")).toDouble();
    story.height = o.value(QLatin1String("height")).toDouble();
    for (const QJsonValue& wall : o.value(QLatin1String("walls")).toArray())
        story.walls.append(ReadWall(wall.toObject()));
    for (const QJsonValue& room : o.value(QLatin1String("rooms")).toArray())
        story.rooms.append(ReadRoom(room.toObject()));
    for (const QJsonValue& outline : o.value(QLatin1String("outlines")).toArray()) {
        const QJsonObject entry = outline.toObject();
        // By position: handle, room, inner flag, side handles. The sides are those of the walls,
        // named by handle and not held a second time.
        story.outlines.append({Handle(entry), entry.value(QLatin1String("room")).toInt(),
                               entry.value(QLatin1String("inner")).toBool(), Handles(entry, "sides")});
    }
    for (const ElementList& list : kElementLists) {
        for (const QJsonValue& element : o.value(QLatin1String(list.key)).toArray())
            story.elements[list.list].append(ReadElement(element.toObject()));
    }
    story.distanceBelow = o.value(QLatin1String("distanceBelow")).toDouble();
    story.substructure = o.value(QLatin1String("substructure")).toDouble();
    story.rawCeiling = o.value(QLatin1String("rawCeiling")).toDouble();
    story.floor = o.value(QLatin1String("floor")).toDouble();
    story.plasterThickness = o.value(QLatin1String("plaster")).toDouble();
    story.remark = o.value(QLatin1String("remark")).toString();
    story.plasterName = o.value(QLatin1String("plasterName")).toString();
    story.area = o.value(QLatin1String("area")).toDouble();
    story.volume = o.value(QLatin1String("volume")).toDouble();
    story.areaFormula = o.value(QLatin1String("areaFormula")).toString();
    story.volumeFormula = o.value(QLatin1String("volumeFormula")).toString();
    // Visible unless the fixture says otherwise; the other missing values of a story become 0 or
    // empty.
    story.visible = o.value(QLatin1String("visible")).toBool(true);
    story.objects = Handles(o, "objects");
    return story;
}

// Changes settings that already hold defaults. The program's name and numbers keep their default
// when the key is absent, whereas the paths are all assigned.
void ReadEnvironment(const QJsonObject& o, HostSettings& settings)
{
    if (o.contains(QLatin1String("programName")))
        settings.programName = o.value(QLatin1String("programName")).toString();
    // The current value is passed as the fallback, so it also survives a value that is not an
    // integer.
    settings.programTypeId = o.value(QLatin1String("programTypeId")).toInt(settings.programTypeId);
    settings.programVersion = o.value(QLatin1String("programVersion")).toInt(settings.programVersion);
    settings.programProperties = o.value(QLatin1String("programProperties")).toInt(settings.programProperties);
    // The position in this array is the index into settings.paths, so the order is part of the
    // meaning and must not be changed on its own.
    static const char* const kPathKeys[] = {"help", "ini", "textures", "texturesAlt", "objects", "objectsAlt", "materials"};
    const QJsonObject paths = o.value(QLatin1String("paths")).toObject();
    // A path missing from the fixture becomes empty, whatever the default was.
    for (int i = 0; i < 7; ++i)
        settings.paths[i] = paths.value(QLatin1String(kPathKeys[i])).toString();
    const QJsonArray names = o.value(QLatin1String("names")).toArray();
    // Takes five names at most. With fewer in the fixture, the remaining entries keep their
    // defaults.
    for (int i = 0; i < 5 && i < names.size(); ++i)
        settings.names[i] = names.at(i).toString();
}

// The result has exactly kSurfaceSize bytes: longer input is cut and a shorter or missing one is
// filled with zeros. Terrains and the defaults by type share it, so both have the same layout.
QByteArray Surface(const QJsonObject& o)
{
    QByteArray surface = QByteArray::fromHex(o.value(QLatin1String("surface")).toString().toLatin1());
    surface.resize(Terrain::kSurfaceSize, '\0');
    return surface;
}

QString OptionalText(const QJsonObject& o, const char* key)
{
    return o.contains(QLatin1String(key)) ? o.value(QLatin1String(key)).toString() : QString();
}

Terrain ReadTerrain(const QJsonObject& o)
{
    Terrain terrain;
    terrain.handle = Handle(o);
    terrain.type = o.value(QLatin1String("type")).toInt();
    terrain.name = o.value(QLatin1String("name")).toString();
    terrain.remark = o.value(QLatin1String("remark")).toString();
    terrain.surface = Surface(o);
    terrain.area = o.value(QLatin1String("area")).toDouble();
    terrain.areaFormula = OptionalText(o, "areaFormula");
    terrain.perimeter = o.value(QLatin1String("perimeter")).toDouble();
    terrain.perimeterFormula = OptionalText(o, "perimeterFormula");
    terrain.owner = o.value(QLatin1String("owner")).toInt();
    // Nested terrains and buildings are kept as handles. The objects themselves stand in the
    // model's own lists.
    terrain.terrains = Handles(o, "terrains");
    terrain.buildings = Handles(o, "buildings");
    terrain.pen = o.value(QLatin1String("pen")).toInt();
    terrain.penColor = o.value(QLatin1String("penColor")).toInt();
    for (const QJsonValue& point : o.value(QLatin1String("outline")).toArray())
        terrain.outline.append(QPointF(point[0].toDouble(), point[1].toDouble()));
    return terrain;
}

void ReadTerrains(const QJsonObject& root, const QJsonObject& project, BuildingModel& model)
{
    for (const QJsonValue& entry : project.value(QLatin1String("terrains")).toArray()) {
        // An entry may also be a plain handle. It is then in lists.terrains and has a kind, but
        // FindTerrain gives null for it because there is no record.
        if (entry.isObject())
            model.terrains.insert(Handle(entry.toObject()), ReadTerrain(entry.toObject()));
    }
    for (const QJsonValue& entry : root.value(QLatin1String("terrainDefaults")).toArray()) {
        const QJsonObject o = entry.toObject();
        const QJsonObject hedge = o.value(QLatin1String("hedge")).toObject();
        // Keyed by terrain type; with two entries of one type the later one counts.
        model.terrainDefaults.insert(o.value(QLatin1String("type")).toInt(),
                                     {Surface(o), hedge.value(QLatin1String("fileName")).toString(),
                                      hedge.value(QLatin1String("continuous")).toBool(),
                                      hedge.value(QLatin1String("distance")).toDouble(),
                                      hedge.value(QLatin1String("scaleToFit")).toBool()});
    }
}

} // namespace

// Parses the fixture and fills the model section by section. On failure it sets error, which must
// not be null, and returns nothing. On success error is left alone. Absent sections give empty
// lists, so "{}" is a valid fixture.
std::optional<BuildingModel> BuildingModel::Read(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return std::nullopt;
    }
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    // Catches unreadable JSON as well as valid JSON whose top level is an array, because the
    // sections below are looked up by key.
    if (!document.isObject()) {
        *error = QStringLiteral("%1 is not a fixture: %2").arg(path, parse.errorString());
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    BuildingModel model;
    ReadEnvironment(root.value(QLatin1String("environment")).toObject(), model.environment);
    const QJsonObject project = root.value(QLatin1String("project")).toObject();
    model.projectName = project.value(QLatin1String("name")).toString();
    model.mode = project.value(QLatin1String("mode")).toInt();
    model.state = project.value(QLatin1String("state")).toInt();
    const QByteArray record = QByteArray::fromHex(project.value(QLatin1String("record")).toString().toLatin1());
    // Overwrites just the front of the record: 10 bytes in the fixture replace the first 10 and
    // leave the rest as it was. The limit keeps the record at kProjectRecordSize even when the
    // input is longer.
    model.projectRecord.replace(0, std::min<int>(int(record.size()), kProjectRecordSize), record.left(kProjectRecordSize));
    model.currentStory = project.value(QLatin1String("currentStory")).toInt();
    model.lists.globalTerrain = project.value(QLatin1String("globalTerrain")).toInt();
    // Read from the same key as the records in ReadTerrains. This list holds the order and the
    // plain handles, the map there holds the data.
    model.lists.terrains = Handles(project, "terrains");
    ReadTerrains(root, project, model);
    model.lists.guides = Handles(project, "guides");
    model.lists.dimensions = Handles(project, "dimensions");
    model.lists.labelings = Handles(project, "labelings");
    model.lists.cuts = Handles(project, "cuts");
    model.lists.dwellings = Handles(project, "dwellings");
    for (const QJsonValue& texture : root.value(QLatin1String("textures")).toArray())
        model.textures[texture[QLatin1String("id")].toInt()] = texture[QLatin1String("name")].toString();
    // Walks the whole document and not one section, because ids may stand at any depth. The map it
    // fills is kept, and Index builds the reverse direction from it.
    ReadIds(root, model, model.m_handlesOfIds);
    for (const QJsonValue& hatch : root.value(QLatin1String("hatches")).toArray())
        model.hatches.append({Bytes(hatch.toObject(), "id", 16), hatch[QLatin1String("text")].toString(),
                              hatch[QLatin1String("group")].toString()});
    for (const QJsonValue& entry : root.value(QLatin1String("elementDefaults")).toArray()) {
        const QJsonObject o = entry.toObject();
        // The key is the pair of kind and type, since the same type number may occur under several
        // kinds.
        model.elementDefaults.insert({o.value(QLatin1String("kind")).toInt(), o.value(QLatin1String("type")).toInt()},
                                     QByteArray::fromHex(o.value(QLatin1String("record")).toString().toLatin1()));
    }
    for (const QJsonValue& entry : root.value(QLatin1String("wallDefaults")).toArray()) {
        const QJsonObject o = entry.toObject();
        const int32_t type = o.value(QLatin1String("type")).toInt();
        // A default has the same record layout as a placed wall, so it can be used as the data of
        // a new one.
        model.wallDefaults.insert(type, WallData(type, float(o.value(QLatin1String("thickness")).toDouble()),
                                                 Bytes(o, "texture", kTextureSize)));
    }
    for (const QJsonValue& building : root.value(QLatin1String("buildings")).toArray()) {
        const QJsonObject b = building.toObject();
        // The values are given by position. The empty braces stand for the stories, which are read
        // just below.
        Building entry{Handle(b), b.value(QLatin1String("name")).toString(), {}, b.value(QLatin1String("remark")).toString(),
                       b.value(QLatin1String("rotation")).toDouble(), b.value(QLatin1String("volume")).toDouble(),
                       b.value(QLatin1String("area")).toDouble(), b.value(QLatin1String("visible")).toBool(true),
                       Handles(b, "objects")};
        for (const QJsonValue& story : b.value(QLatin1String("stories")).toArray())
            entry.stories.append(ReadStory(story.toObject()));
        model.buildings.append(entry);
    }
    // Three levels deep: a shape is a list of polygons, a polygon a list of rings, a ring a list
    // of points. The order counts, because AddShape names a shape by its place in the list.
    for (const QJsonValue& shape : root.value(QLatin1String("shapes")).toArray()) {
        ShapePolygons polygons;
        for (const QJsonValue& polygon : shape.toArray()) {
            QList<QList<QPointF>> rings;
            for (const QJsonValue& ring : polygon.toArray())
                rings.append(Points(ring));
            polygons.append(rings);
        }
        model.shapes.append(polygons);
    }
    const QJsonObject catalog = root.value(QLatin1String("catalog")).toObject();
    const auto names = [&catalog](const char* key) {
        QStringList list;
        for (const QJsonValue& name : catalog.value(QLatin1String(key)).toArray())
            list.append(name.toString());
        return list;
    };
    model.catalog.walls = names("walls");
    model.catalog.chimneys = names("chimneys");
    model.catalog.supports = names("supports");
    model.catalog.windows = names("windows");
    model.catalog.doors = names("doors");
    model.catalog.constructedWindows = catalog.value(QLatin1String("constructedWindows")).toInt();
    model.catalog.terrainHeight = catalog.value(QLatin1String("terrainHeight")).toDouble();
    // Flattened to single floats like the polylines of the elements.
    for (const QJsonValue& point : catalog.value(QLatin1String("geodeticPoints")).toArray()) {
        for (const QJsonValue& coordinate : point.toArray())
            model.catalog.geodeticPoints.append(float(coordinate.toDouble()));
    }
    for (const QJsonValue& entry : root.value(QLatin1String("banisterCatalog")).toArray())
        model.banisterCatalog.insert(entry[QLatin1String("origin")].toInt(), entry[QLatin1String("name")].toString());
    for (const QJsonValue& entry : root.value(QLatin1String("dwellings")).toArray()) {
        const QJsonObject o = entry.toObject();
        model.dwellings.append({Handle(o), o.value(QLatin1String("name")).toString(),
                                o.value(QLatin1String("remark")).toString(), Handles(o, "rooms"), Handles(o, "stories"),
                                Handles(o, "buildings"), Handles(o, "balconies")});
    }
    // Held outside the stories, so FindElement does not reach them, but Index gives them a kind.
    for (const QJsonValue& face : root.value(QLatin1String("roofFaces")).toArray())
        model.roofFaces.append(ReadElement(face.toObject()));
    // Must stay last. It derives its tables from the lists filled above and would not see anything
    // added after it.
    model.Index();
    return model;
}

// Rebuilds the derived tables from scratch and must run after each change that adds, removes or
// moves an object with a handle. A handle it has not seen has no kind and is not counted by
// NextHandle.
void BuildingModel::Index()
{
    m_kinds.clear();
    // Leaves out the handle 0, which marks an object without a handle. One map serves all kinds,
    // so handles must be unique in the whole model; for a repeated handle the last call wins.
    const auto kind = [this](int32_t handle, int32_t value) {
        if (handle != 0)
            m_kinds[handle] = value;
    };
    for (const Building& building : buildings) {
        kind(building.handle, kBuildingKind);
        for (int32_t object : building.objects)
            kind(object, kObject3DKind);
        for (const Story& story : building.stories) {
            kind(story.handle, kStoryKind);
            for (int32_t object : story.objects)
                kind(object, kObject3DKind);
            for (const Room& room : story.rooms)
                kind(room.handle, kRoomKind);
            for (const Outline& outline : story.outlines)
                kind(outline.handle, kOutlineKind);
            for (const ElementList& list : kElementLists) {
                for (const Element& element : story.elements.value(list.list))
                    kind(element.handle, list.kind);
            }
            for (const Wall& wall : story.walls) {
                kind(wall.handle, kWallKind);
                for (const WallSide& side : wall.sides)
                    kind(side.handle, kWallSegmentKind);
                for (const Opening& opening : wall.openings)
                    kind(opening.handle, OpeningKind(opening.kind));
            }
        }
    }
    // These objects are known here by handle alone. Dwellings are listed once more below from
    // their records, with the same kind, so the overlap does no harm.
    const std::pair<const QList<int32_t>*, int32_t> lists[] = {
        {&this->lists.terrains, kTerrainKind}, {&this->lists.guides, kGuideKind},
        {&this->lists.dimensions, kDimensionKind}, {&this->lists.labelings, kLabelingKind},
        {&this->lists.cuts, kCutKind}, {&this->lists.dwellings, kDwellingKind}};
    for (const auto& [handles, value] : lists) {
        for (int32_t handle : *handles)
            kind(handle, value);
    }
    // The global terrain need not be in the terrain list. When there is none its handle is 0 and
    // is skipped.
    kind(this->lists.globalTerrain, kTerrainKind);
    for (const Element& face : roofFaces)
        kind(face.handle, kRoofFaceKind);
    for (const Element& box : boxes)
        kind(box.handle, kBoxKind);
    for (const Dwelling& dwelling : dwellings)
        kind(dwelling.handle, kDwellingKind);
    m_ids.clear();
    // Turns the map from id to handle around. Objects without an id get no entry, and IdOf then
    // answers with the handle.
    for (auto id = m_handlesOfIds.cbegin(); id != m_handlesOfIds.cend(); ++id)
        m_ids[id.value()] = id.key();
    IndexPlaces();
}

// Notes for each wall, side, outline and opening where it stands, as indices of building, story,
// wall and item. Indices are used instead of pointers because a list may move its contents when it
// grows. The last number is the index of the side, opening or outline, and -1 means not used.
void BuildingModel::IndexPlaces()
{
    m_wallPlaces.clear();
    m_sidePlaces.clear();
    m_outlineOfSide.clear();
    m_openingsOf.clear();
    for (qsizetype b = 0; b < buildings.size(); ++b) {
        for (qsizetype s = 0; s < buildings[b].stories.size(); ++s) {
            const Story& story = buildings[b].stories[s];
            // All sides of the story have to be entered before its outlines are looked at further
            // down, since those look up each side's place.
            for (qsizetype w = 0; w < story.walls.size(); ++w) {
                const Wall& wall = story.walls[w];
                m_wallPlaces.insert(wall.handle, {b, s, w, -1});
                for (qsizetype i = 0; i < wall.sides.size(); ++i)
                    m_sidePlaces.insert(wall.sides[i].handle, {b, s, w, i});
            }
            // In the order OpeningsOf walks them: by wall, then in the wall.
            for (qsizetype w = 0; w < story.walls.size(); ++w) {
                const Wall& wall = story.walls[w];
                for (qsizetype i = 0; i < wall.openings.size(); ++i) {
                    const Opening& opening = wall.openings[i];
                    m_openingsOf[wall.handle].append({b, s, w, i});
                    for (int32_t side : opening.sides) {
                        // An opening is entered once per handle: the wall itself is done already,
                        // and a side named twice is not added again. An opening in wall 300 with
                        // sides 301 and 302 is thus listed under 300, 301 and 302.
                        if (side != wall.handle && !m_openingsOf[side].contains(Place{b, s, w, i}))
                            m_openingsOf[side].append({b, s, w, i});
                    }
                }
            }
            // The last outline of the side's own story that holds it.
            for (qsizetype o = 0; o < story.outlines.size(); ++o) {
                for (int32_t side : story.outlines[o].sides) {
                    const auto place = m_sidePlaces.constFind(side);
                    // An outline may name a side of another story or one that no longer exists.
                    // Such sides are passed over.
                    if (place != m_sidePlaces.constEnd() && place->building == b && place->story == s)
                        m_outlineOfSide.insert(side, {b, s, -1, o});
                }
            }
        }
    }
}

// Checks building, story and wall in this order, because each list can be reached only once the
// index before it is known to be valid.
bool BuildingModel::InWalls(const Place& place) const
{
    if (place.building < 0 || place.building >= buildings.size())
        return false;
    const Building& building = buildings[place.building];
    if (place.story < 0 || place.story >= building.stories.size())
        return false;
    return place.wall >= 0 && place.wall < building.stories[place.story].walls.size();
}

// A place is a hint that may be out of date, and an unknown handle yields a default place.
// Comparing the handle found there decides whether the hint holds.
bool BuildingModel::HoldsWall(const Place& place, int32_t handle) const
{
    return InWalls(place) && WallAt(place).handle == handle;
}

bool BuildingModel::HoldsSide(const Place& place, int32_t handle) const
{
    if (!InWalls(place))
        return false;
    const QList<WallSide>& sides = WallAt(place).sides;
    return place.item >= 0 && place.item < sides.size() && sides[place.item].handle == handle;
}

// Checks the range and not the handle, since OpeningsOf looks up places by wall or side and has no
// opening handle to compare with.
bool BuildingModel::HoldsOpening(const Place& place) const
{
    return InWalls(place) && place.item >= 0 && place.item < WallAt(place).openings.size();
}

// Does no checks of its own. The place must have passed InWalls.
const Wall& BuildingModel::WallAt(const Place& place) const
{
    return buildings[place.building].stories[place.story].walls[place.wall];
}

// Gives 0 for a handle that is not in the model.
int32_t BuildingModel::KindOf(int32_t handle) const { return m_kinds.value(handle); }

// Sorted, so the result does not depend on the order in which the map keeps its keys.
QList<int32_t> BuildingModel::AllHandles() const
{
    QList<int32_t> handles = m_kinds.keys();
    std::sort(handles.begin(), handles.end());
    return handles;
}

// An object without an id of its own goes by its handle. If handle 300 has the id 7 and 301 has
// none, the answers are 7 and 301, and an unknown handle gives 0.
int32_t BuildingModel::IdOf(int32_t handle) const
{
    return m_ids.contains(handle) ? m_ids.value(handle) : (m_kinds.contains(handle) ? handle : 0);
}

// The reverse of IdOf. A number that is no known id is accepted as a handle only if that object
// has no id of its own: with id 7 on handle 300, the number 7 gives 300, but 300 gives 0, because
// IdOf would not answer 300 for that object.
int32_t BuildingModel::HandleOfId(int32_t id) const
{
    if (m_handlesOfIds.contains(id))
        return m_handlesOfIds.value(id);
    return m_kinds.contains(id) && !m_ids.contains(id) ? id : 0;
}

int32_t BuildingModel::BuildingOfStory(int32_t story) const
{
    for (const Building& building : buildings) {
        for (const Story& entry : building.stories) {
            if (entry.handle == story)
                return building.handle;
        }
    }
    return 0;
}

// Gives 0 both for an unknown building and for one without stories, so the caller cannot tell the
// two apart.
int32_t BuildingModel::FirstStoryOf(int32_t building) const
{
    for (const Building& entry : buildings) {
        if (entry.handle == building)
            return entry.stories.isEmpty() ? 0 : entry.stories.first().handle;
    }
    return 0;
}

// Creates a building together with one story, and numbers both from the highest handle in use. If
// that is 900, the building becomes 901 and the story 902. Both must be in the tree before Index
// runs.
int32_t BuildingModel::AddBuilding(int32_t storyType)
{
    int32_t next = 1;
    for (auto kind = m_kinds.cbegin(); kind != m_kinds.cend(); ++kind)
        next = std::max(next, kind.key() + 1);
    // The number in the name is the count of buildings including the new one, so the third gets 3.
    // It is taken before the append.
    Building building{next, QStringLiteral("Budova %1").arg(buildings.size() + 1), {}, {}, 0, 0, 0, true, {}};
    Story story;
    story.handle = next + 1;
    story.type = storyType;
    building.stories.append(story);
    buildings.append(building);
    Index();
    return building.handle;
}

// The pointer leads into the model's own list, so changes through it are changes of the model. It
// is valid until something is added to or removed from that list, which holds for the other Find
// methods too.
Building* BuildingModel::FindBuilding(int32_t handle)
{
    for (Building& building : buildings) {
        if (building.handle == handle)
            return &building;
    }
    return nullptr;
}

Story* BuildingModel::FindStory(int32_t handle)
{
    for (Building& building : buildings) {
        for (Story& story : building.stories) {
            if (story.handle == handle)
                return &story;
        }
    }
    return nullptr;
}

Outline* BuildingModel::FindOutline(int32_t handle)
{
    for (Building& building : buildings) {
        for (Story& story : building.stories) {
            for (Outline& outline : story.outlines) {
                if (outline.handle == handle)
                    return &outline;
            }
        }
    }
    return nullptr;
}

// Rooms have no table of places, so this walks all stories.
Room* BuildingModel::FindRoom(int32_t handle)
{
    for (Building& building : buildings) {
        for (Story& story : building.stories) {
            for (Room& room : story.rooms) {
                if (room.handle == handle)
                    return &room;
            }
        }
    }
    return nullptr;
}

Wall* BuildingModel::FindWall(int32_t handle)
{
    // The indexed place answers directly when the handle there is the right one. If not, the walk
    // below finds a wall that has moved since the last Index.
    if (const Place place = m_wallPlaces.value(handle); HoldsWall(place, handle))
        return &buildings[place.building].stories[place.story].walls[place.wall];
    for (Building& building : buildings) {
        for (Story& story : building.stories) {
            for (Wall& wall : story.walls) {
                if (wall.handle == handle)
                    return &wall;
            }
        }
    }
    return nullptr;
}

// The wall is an optional second result. It is written only when the opening is found, so a caller
// should not read it after a null answer.
Opening* BuildingModel::FindOpening(int32_t handle, Wall** wallOfOpening)
{
    for (Building& building : buildings) {
        for (Story& story : building.stories) {
            for (Wall& wall : story.walls) {
                for (Opening& opening : wall.openings) {
                    if (opening.handle == handle) {
                        if (wallOfOpening)
                            *wallOfOpening = &wall;
                        return &opening;
                    }
                }
            }
        }
    }
    return nullptr;
}

// Finds the openings of one kind in a wall or a side; the same handle parameter serves both. The
// kind is compared as text, so it must be spelled as in the fixture.
QList<Opening*> BuildingModel::OpeningsOf(int32_t wallOrSide, const QString& kind)
{
    QList<Opening*> found;
    const QList<Place> places = m_openingsOf.value(wallOrSide);
    // One place out of range means that the table is out of date, and then all of it is ignored in
    // favour of the walk. An empty list passes the check, so a wall without openings is answered
    // at once with an empty result.
    if (std::all_of(places.begin(), places.end(), [this](const Place& place) { return HoldsOpening(place); })) {
        for (const Place& place : places) {
            Opening& opening = buildings[place.building].stories[place.story].walls[place.wall].openings[place.item];
            if (opening.kind == kind)
                found.append(&opening);
        }
        return found;
    }
    for (Building& building : buildings) {
        for (Story& story : building.stories) {
            for (Wall& wall : story.walls) {
                for (Opening& opening : wall.openings) {
                    // Applies the rule by which IndexPlaces fills its table and walks in the same
                    // order, so both ways give the same sequence.
                    if (opening.kind == kind && (wall.handle == wallOrSide || opening.sides.contains(wallOrSide)))
                        found.append(&opening);
                }
            }
        }
    }
    return found;
}

// Places a copy of the opening in the wall and returns its new handle, or 0 if the wall is
// unknown. The handle in the argument is replaced. The record is taken as the caller built it and
// is not derived again from the measures.
int32_t BuildingModel::AddOpening(int32_t wallHandle, Opening opening)
{
    Wall* wall = FindWall(wallHandle);
    if (!wall)
        return 0;
    opening.handle = NextHandle();
    // The wall's sides are added behind any that the caller has already put in.
    for (const WallSide& side : wall->sides)
        opening.sides.append(side.handle);
    wall->openings.append(opening);
    Index();
    return opening.handle;
}

// Relies on the table alone, with no comparison and no walk as a fallback. Whoever changes the
// outlines or their sides must run Index before calling this. Null means that no outline of the
// side's own story holds it.
const Outline* BuildingModel::OutlineOfSide(int32_t side)
{
    const auto place = m_outlineOfSide.constFind(side);
    if (place == m_outlineOfSide.constEnd())
        return nullptr;
    const QList<Outline>& outlines = buildings[place->building].stories[place->story].outlines;
    return &outlines[place->item];
}

WallSide* BuildingModel::FindWallSide(int32_t handle)
{
    // Works like FindWall: the place is tried first, and the walk covers a side that has moved.
    if (const Place place = m_sidePlaces.value(handle); HoldsSide(place, handle))
        return &buildings[place.building].stories[place.story].walls[place.wall].sides[place.item];
    for (Building& building : buildings) {
        for (Story& story : building.stories) {
            for (Wall& wall : story.walls) {
                for (WallSide& side : wall.sides) {
                    if (side.handle == handle)
                        return &side;
                }
            }
        }
    }
    return nullptr;
}

// Answers for walls and rooms. Other handles, such as that of a side or an element, give 0. Just
// walls have a table of places, so a room is found by the walk.
int32_t BuildingModel::StoryOf(int32_t handle) const
{
    if (const Place place = m_wallPlaces.value(handle); HoldsWall(place, handle))
        return buildings[place.building].stories[place.story].handle;
    for (const Building& building : buildings) {
        for (const Story& story : building.stories) {
            const auto isRoom = [handle](const Room& room) { return room.handle == handle; };
            const auto isWall = [handle](const Wall& wall) { return wall.handle == handle; };
            if (std::any_of(story.rooms.begin(), story.rooms.end(), isRoom) ||
                std::any_of(story.walls.begin(), story.walls.end(), isWall))
                return story.handle;
        }
    }
    return 0;
}

int32_t BuildingModel::WallOfSide(int32_t side) const
{
    // The place of a side contains the index of its wall, so no search is needed as long as the
    // place holds.
    if (const Place place = m_sidePlaces.value(side); HoldsSide(place, side))
        return WallAt(place).handle;
    for (const Building& building : buildings) {
        for (const Story& story : building.stories) {
            for (const Wall& wall : story.walls) {
                for (const WallSide& entry : wall.sides) {
                    if (entry.handle == side)
                        return wall.handle;
                }
            }
        }
    }
    return 0;
}

// Searches the element lists of the stories; roof faces and boxes are kept elsewhere and give
// null. The story's handle is an optional second result, written only when the element is found.
Element* BuildingModel::FindElement(int32_t handle, int32_t* storyHandle)
{
    for (Building& building : buildings) {
        for (Story& story : building.stories) {
            for (QList<Element>& list : story.elements) {
                for (Element& element : list) {
                    if (element.handle != handle)
                        continue;
                    if (storyHandle)
                        *storyHandle = story.handle;
                    return &element;
                }
            }
        }
    }
    return nullptr;
}

// The list should be one with a row in kElementLists. For another number the element would be
// stored, but Index would give its handle no kind and NextHandle would not count it.
int32_t BuildingModel::AddElement(int32_t storyHandle, int list, Element element)
{
    Story* story = FindStory(storyHandle);
    if (!story)
        return 0;
    element.handle = NextHandle();
    story->elements[list].append(element);
    Index();
    return element.handle;
}

// Finds terrains that have a record. One that the fixture names by handle alone gives null.
Terrain* BuildingModel::FindTerrain(int32_t handle)
{
    const auto found = terrains.find(handle);
    return found == terrains.end() ? nullptr : &found.value();
}

// Returns the place in the list counted from 1: the first shape is 1, which leaves 0 free for an
// element without a shape. Shapes have no handle, so Index need not run.
int32_t BuildingModel::AddShape(const ShapePolygons& polygons)
{
    shapes.append(polygons);
    return int32_t(shapes.size());
}

// One above the highest handle in m_kinds, or 1 for an empty model: with 300 and 900 in use it
// gives 901. It sees just what Index has entered, so two calls without an Index between them give
// the same number.
int32_t BuildingModel::NextHandle() const
{
    int32_t next = 1;
    for (auto kind = m_kinds.cbegin(); kind != m_kinds.cend(); ++kind)
        next = std::max(next, kind.key() + 1);
    return next;
}

Dwelling* BuildingModel::FindDwelling(int32_t handle)
{
    for (Dwelling& dwelling : dwellings) {
        if (dwelling.handle == handle)
            return &dwelling;
    }
    return nullptr;
}

// A dwelling stands in two lists, with its data in one and its handle in the other. Both get the
// same new handle so that they stay in step.
int32_t BuildingModel::AddDwelling(Dwelling dwelling)
{
    dwelling.handle = NextHandle();
    dwellings.append(dwelling);
    lists.dwellings.append(dwelling.handle);
    Index();
    return dwelling.handle;
}

// Boxes belong to no story. Read does not fill this list, so a freshly read model has none.
int32_t BuildingModel::AddBox(Element box)
{
    box.handle = NextHandle();
    boxes.append(box);
    Index();
    return box.handle;
}

// The wall gets a new handle, while its sides and openings keep those the caller gave them.
// NextHandle does not look into the new wall, so these must differ from the number it returns.
int32_t BuildingModel::AddWall(int32_t storyHandle, Wall wall)
{
    Story* story = FindStory(storyHandle);
    if (!story)
        return 0;
    wall.handle = NextHandle();
    story->walls.append(wall);
    Index();
    return wall.handle;
}

// Stories stand from the lowest to the highest, so one above goes to the end and one below to the
// front. FirstStoryOf therefore answers the new story after an addition below.
int32_t BuildingModel::AddStory(int32_t building, int32_t type, bool above)
{
    Building* entry = FindBuilding(building);
    if (!entry)
        return 0;
    int32_t next = 1;
    for (auto kind = m_kinds.cbegin(); kind != m_kinds.cend(); ++kind)
        next = std::max(next, kind.key() + 1);
    Story story;
    story.handle = next;
    story.type = type;
    if (above)
        entry->stories.append(story);
    else
        entry->stories.prepend(story);
    Index();
    return next;
}

// Looks for the handle in turn among terrains, walls, openings, elements, stories and buildings,
// and stops at the first hit. Each successful path runs Index before it returns, so the tables
// never outlive the object they point at.
bool BuildingModel::Remove(int32_t handle)
{
    if (lists.terrains.removeAll(handle) != 0) {
        // A plain handle has no record, and removing it from the map then does nothing. The loop
        // after it takes the terrain out of the others that list it as nested.
        terrains.remove(handle);
        for (Terrain& terrain : terrains)
            terrain.terrains.removeAll(handle);
        Index();
        return true;
    }
    for (Building& building : buildings) {
        for (Story& story : building.stories) {
            // The sides and openings of the wall go with it. Outlines may still name the removed
            // sides, but IndexPlaces passes over a side that has no place.
            if (story.walls.removeIf([handle](const Wall& wall) { return wall.handle == handle; }) != 0) {
                Index();
                return true;
            }
            for (Wall& wall : story.walls) {
                if (wall.openings.removeIf([handle](const Opening& opening) { return opening.handle == handle; })
                    != 0) {
                    Index();
                    return true;
                }
            }
            for (QList<Element>& list : story.elements) {
                if (list.removeIf([handle](const Element& element) { return element.handle == handle; }) != 0) {
                    Index();
                    return true;
                }
            }
        }
    }
    for (qsizetype b = 0; b < buildings.size(); ++b) {
        QList<Story>& stories = buildings[b].stories;
        // The size before tells a building that has just lost its last story from one that never
        // had any.
        const qsizetype before = stories.size();
        stories.removeIf([handle](const Story& story) { return story.handle == handle; });
        // A building goes when it is named itself or when its last story is removed: one story
        // before and none after means that the building goes too. A building that had no stories
        // to begin with stays.
        if (buildings[b].handle == handle || (stories.isEmpty() && before != 0)) {
            // The reference to the stories is no longer valid after this, and the later buildings
            // move down by one, so the loop must be left at once.
            buildings.removeAt(b);
            Index();
            return true;
        }
        if (stories.size() != before) {
            Index();
            return true;
        }
    }
    // Also the answer for handles in lists that are not searched here, such as rooms, outlines,
    // dwellings and boxes.
    return false;
}

} // namespace domalsim

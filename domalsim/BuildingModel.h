#pragma once
// The stand-in host's building model, read from a fixture file (JSON):
//   {
//     "environment": {"programName": "...", "programTypeId": 3, "programVersion": 65536,
//                     "programProperties": 0, "names": ["Domal", ...],
//                     "paths": {"help": "...", "ini": "...", "textures": "...", "texturesAlt": "...",
//                               "objects": "...", "objectsAlt": "...", "materials": "..."}},
//     "project": {"name": "...", "mode": 1, "state": 0, "record": "<hex, 140 bytes>", "currentStory": 200,
//                 "globalTerrain": 0, "terrains": [600], "guides": [], "dimensions": [], "labelings": [],
//                 "cuts": [{"handle": 700, "id": 77}], "dwellings": []},
//     "textures": [{"id": 3, "name": "Cihla"}],
//     "buildings": [{"handle": 100, "name": "...", "stories": [{
//         "handle": 200, "name": "EG", "type": 3, "level": 0.0, "height": 2.6,
//         "walls": [{"handle": 300, "type": 0, "start": [0, 0], "end": [5, 0], "thickness": 0.3, "height": 2.6,
//                    "sides": [{"handle": 301}, {"handle": 302}],
//                    "openings": [{"handle": 400, "kind": "door", "position": 1.0, "width": 0.9,
//                                  "height": 2.0, "parapet": 0.0}]}],
//         "rooms": [{"handle": 500, "name": "...", "outline": [[0, 0], [5, 0], [5, 4], [0, 4]]}]}]}]
//   }
// An opening may also carry "type", "sides" (the wall sides it sits in,
// left then right; the wall's own sides otherwise), the outlines it makes
// in them "left" and "right": [[x, y], ...], "depths": [left, right]; a
// window its component "key", "construction": {"Breite": 1.2, ...} (fields
// by name), "macro": "<hex>", "basement": {"FensterLogName": "...",
// "FensterFileName", "SchachtLogName", "SchachtFileName"} and its texture
// ids "textures": [3]. The catalogue's "doors" names the door types.
// A story may carry "outlines": [{"handle": 900, "room": 500, "inner": false,
// "sides": [301, 302]}].
// A wall may carry "texture": "<hex, 47 bytes>", "averageArea", "layers":
// [{"name": "...", "thickness": 0.15, "hatch": "<32 hex digits>", "hatchColor": 255,
// "material": 3, "supporting": true, "polygons": [[[0, 0], ...], ...]}]; a
// side "bottom", "top", "area", "areaFormula", "outside", "texture": "<hex>",
// "heightPoints": [[lambda, height], ...]; a room "remark", "netFloorArea",
// "netFloorAreaFormula", "font": "<face name>", "floorTexture",
// "ceilingTexture" ("<hex>"), "scene": [[[x, y, z], ...], ...] (the polylines
// its scene rendering answers). "hatches" lists the hatch module's hatches:
// [{"id": "<32 hex digits>", "text": "...", "group": "..."}]; "wallDefaults" the default
// record per wall type: [{"type": 0, "thickness": 0.3}].
// A story's other elements stand in "virtualWalls", "supports", "chimneys",
// "ceilings", "ceilingOpenings" and "beams": [{"handle": 1000, "record":
// "<hex: the record the host's get-record fills, position included>",
// "remark": "...", "area": 4.5, "outline": [[x, y], ...], "ceiling": 1100,
// "wall": 300, "room": 500, "start": [x, y], "end": [x, y]}]. "elementDefaults" lists
// their default records by kind and type: [{"kind": 14, "type": 1,
// "record": "<hex>"}].
// A building may also carry "remark", "rotation", "volume", "area",
// "visible"; a story "distanceBelow", "substructure", "rawCeiling", "floor",
// "remark", "plaster", "plasterName", "area", "areaFormula", "volume",
// "volumeFormula", "visible". Any element may carry "history":
// {"previousId": 7, "recentlyLoaded": true, "previousProject": "..."}.
// A terrain of "terrains" may be an object: {"handle": 600, "type": 1,
// "name": "...", "remark": "...", "surface": "<hex, 155 bytes>", "area": 0,
// "areaFormula": "...", "perimeter": 0, "perimeterFormula": "...",
// "owner": 0, "terrains": [601], "buildings": [100], "pen": 0, "penColor": 0,
// "outline": [[0, 0], ...]}. "terrainDefaults" lists the default surface and
// hedge per terrain type: [{"type": 1, "surface": "<hex>", "hedge":
// {"fileName": "...", "continuous": true, "distance": 1.5, "scaleToFit": false}}].
// A building or story may list its 3D objects: "objects": [1000, 1001].
// Any element may carry its item label: "itemText": "...".
// A story's "platforms" are elements too, each with its outline "shape":
// the number (from 1) of an entry of the model's "shapes": [[ring, ...] per
// polygon, ...] per shape, a ring [[x, y], ...], the outer contour first.
// Placed boxes join "boxes" (elements without a story). A story's
// "balconies" and "banisters" are elements with a "polyline" [[x, y, z], ...]
// (a balcony's free banister), a banister's "origin" and a balcony's
// "dwelling"; a story's "roofs" are elements with an "outline" and an
// "area" (the roof's and the total area), the roof component's data
// reference "construction" and its "timber" list [{"type": 1, "number": 14,
// "width": 0.08, "height": 0.16, "length": 5.2, "name": "..."}], its
// "stairs" elements with their 28-byte "record", the stair component's
// "stair" and its "figures" [run length, outer width, ...]; "banisterCatalog" names the catalogue entry of each origin:
// [{"origin": 7, "name": "..."}]. "dwellings" lists the dwellings:
// [{"handle": 800, "name": "...", "remark": "...", "rooms": [500], "stories":
// [200], "buildings": [100], "balconies": [1300]}]. "catalog" holds the
// type names and heights: {"walls": ["..."], "chimneys": [], "supports": [],
// "windows": [], "constructedWindows": 1, "terrainHeight": 0.5,
// "geodeticPoints": [[x, y, height], ...]}.
// Every member is optional; handles are the host's int32 object handles.
// Every element may carry an "id" (the host's persistent object id); it is
// its handle when absent. Kinds follow from where an element stands.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace domalsim {

struct Opening {
    int32_t handle = 0;
    QString kind;  // door, window, hole
    double position = 0, width = 0, height = 0, parapet = 0;
    int32_t type = 0;
    QList<int32_t> sides;  // the wall sides it sits in, left then right
    QList<QPointF> left, right;  // the hole it makes in each side
    double leftDepth = 0, rightDepth = 0;
    QByteArray record;  // the host's record of its kind as last written (a hole's without its outline pointer)
    QList<float> outline;  // of a hole: the outline its record names, x and y per point
    // Of a window: its key towards the window component, the component's
    // construction by field name, macro record, basement-window texts by
    // entry name and texture ids.
    int32_t key = 0;
    QMap<QString, double> construction;
    QByteArray macro;
    QMap<QString, QString> basement;
    QList<int32_t> textures;
};

// A texture record as the host keeps it inside its records.
constexpr int kTextureSize = 47;

struct WallSide {
    static constexpr int kDataSize = 80;  // texture, visibility, colours, plaster

    int32_t handle = 0;
    double bottom = 0, top = 0, area = 0;
    QString areaFormula;  // null: the host has none
    bool outside = false;
    QList<QPointF> heightPoints;  // lambda, height
    QByteArray data = QByteArray(kDataSize, '\0');
};

// One layer of a wall's build-up; its plan polygons in order.
struct WallLayer {
    QString name;
    double thickness = 0;
    QByteArray hatch = QByteArray(16, '\0');
    int32_t hatchColor = 0, material = 0;
    bool supporting = false;
    QList<QList<QPointF>> polygons;
};

struct Wall {
    static constexpr int kDataSize = 83;  // type, thickness, texture, hatch, line colour

    int32_t handle = 0;
    int32_t type = 0;
    QPointF start, end;
    double thickness = 0, height = 0;
    QList<WallSide> sides;
    QList<Opening> openings;
    QByteArray data = QByteArray(kDataSize, '\0');
    double averageArea = 0;
    QList<WallLayer> layers;
};

struct Room {
    int32_t handle = 0;
    QString name;
    QList<QPointF> outline;
    QString remark, ordinalNumber, usageKind, plasterName, font;
    double netFloorArea = 0;
    QString netFloorAreaFormula;
    QByteArray floorTexture = QByteArray(kTextureSize, '\0');
    QByteArray ceilingTexture = QByteArray(kTextureSize, '\0');
    QByteArray details;  // the rest of the record as the library last wrote it
    QList<QList<float>> scene;  // polylines, x, y, z of each point
};

// A closed outline of wall sides in a story's plan.
struct Outline {
    int32_t handle = 0;
    int32_t room = 0;
    bool inner = false;
    QList<int32_t> sides;  // wall side handles
};

// One kind of timber of a roof construction as the roof component lists it.
struct RoofTimber {
    int32_t type = 0;  // 1 rafter ... 11 collar beam
    int32_t number = 0;
    float width = 0, height = 0, length = 0;
    QString name;
};

// A virtual wall, support, chimney, ceiling, ceiling opening or beam: its
// record as the host's get-record fills it and what the host computes.
struct Element {
    int32_t handle = 0;
    QByteArray record;  // without text pointers: the record's texts are kept in texts
    QStringList texts;  // of a balcony: its record's texts as last written, in the record's order
    QString remark;
    double area = 0;
    QList<QPointF> outline;  // of a ceiling or an opening
    int32_t ceiling = 0;  // the ceiling an opening is cut into
    int32_t wall = 0;  // the wall that carries a virtual wall
    int32_t room = 0;  // the room a support or chimney stands in
    QPointF start, end;  // of a virtual wall
    int32_t shape = 0;  // of a platform or box: its number in the model's shapes, 0 for none
    QList<float> polyline;  // of a banister or a balcony's free banister: x, y, z per point
    int32_t origin = 0;  // of a banister: its reference in the stair and window module
    int32_t dwelling = 0;  // of a balcony
    // Of a staircase: its handle in the stair component (0: the host
    // computes its figures) and its figures from run length to the right
    // balustrade's height. Of a roof face: its roof.
    int32_t stair = 0;
    QList<float> figures;
    int32_t roof = 0;
    // Of a roof: its data reference in the roof component (0: none) and the
    // timber the component lists for it.
    int32_t construction = 0;
    QList<RoofTimber> timber;
};

// A host shape: polygons, each its rings (outer contour first).
using ShapePolygons = QList<QList<QList<QPointF>>>;

// The host's type catalogues and terrain heights.
struct TypeCatalog {
    QStringList walls, chimneys, supports, windows, doors;
    int32_t constructedWindows = 0;
    double terrainHeight = 0;
    QList<float> geodeticPoints;  // x, y, height per point
};

// A unit of use and what is assigned to it.
struct Dwelling {
    int32_t handle = 0;
    QString name, remark;
    QList<int32_t> rooms, stories, buildings, balconies;
};

// A story's data and measures; "level" is its base height, "height" its
// clear height.
struct Story {
    int32_t handle = 0;
    QString name;
    int32_t type = 0;
    double level = 0, height = 0;
    QList<Wall> walls;
    QList<Room> rooms;
    QList<Outline> outlines;
    QMap<int, QList<Element>> elements;  // by the host's list of a story's children (dmconn::StoryChild)
    QList<int32_t> objects;  // 3D objects
    double distanceBelow = 0, substructure = 0, rawCeiling = 0, floor = 0, plasterThickness = 0;
    QString remark, plasterName;
    double area = 0, volume = 0;
    QString areaFormula, volumeFormula;  // null: the host has none
    bool visible = true;
};

struct Building {
    int32_t handle = 0;
    QString name;
    QList<Story> stories;
    QString remark;
    double rotation = 0, volume = 0, area = 0;
    bool visible = true;
    QList<int32_t> objects;  // 3D objects
};

struct Terrain {
    static constexpr int kSurfaceSize = 155;

    int32_t handle = 0;
    int32_t type = 0;
    QString name, remark;
    QByteArray surface = QByteArray(kSurfaceSize, '\0');
    double area = 0, perimeter = 0;
    QString areaFormula, perimeterFormula;  // null: the host has none
    int32_t owner = 0;
    QList<int32_t> terrains, buildings;
    int32_t pen = 0, penColor = 0;
    QList<QPointF> outline;
};

// The default surface and hedge of a terrain type.
struct TerrainDefault {
    QByteArray surface = QByteArray(Terrain::kSurfaceSize, '\0');
    QString hedgeFile;
    bool continuous = false;
    double distance = 0;
    bool scaleToFit = false;
};

// Where an object came from when it was loaded from another project.
struct IdHistory {
    int32_t previousId = 0;
    bool recentlyLoaded = false;
    QString previousProject;
};

struct HostSettings {
    QString programName = QStringLiteral("domalsim (stand-in host)");
    int32_t programTypeId = 0;
    int32_t programVersion = 0x10000;
    int32_t programProperties = 0;
    QStringList paths = QStringList(7);  // help, ini, textures, alt. textures, objects, alt. objects, materials
    QStringList names = QStringList(5);
};

// The project-level lists of handles, in the host's order.
struct ProjectLists {
    int32_t globalTerrain = 0;
    QList<int32_t> terrains, guides, dimensions, labelings, cuts, dwellings;
};

// A hatch of the host's hatch module.
struct Hatch {
    QByteArray id;  // 16 bytes
    QString text;
    QString group;
};

struct BuildingModel {
    static constexpr int kProjectRecordSize = 140;

    HostSettings environment;
    QString projectName;
    int32_t mode = 0;
    int32_t state = 0;
    QByteArray projectRecord = QByteArray(kProjectRecordSize, '\0');
    int32_t currentStory = 0;
    ProjectLists lists;
    QMap<int32_t, QString> textures;
    QList<Building> buildings;
    QMap<int32_t, Terrain> terrains;  // the terrains of lists.terrains given as objects
    QMap<int32_t, TerrainDefault> terrainDefaults;
    QHash<int32_t, IdHistory> histories;
    QList<Hatch> hatches;
    QMap<int32_t, QByteArray> wallDefaults;  // data record per wall type
    QMap<std::pair<int32_t, int32_t>, QByteArray> elementDefaults;  // by kind and type
    QHash<int32_t, QString> itemTexts;
    QList<ShapePolygons> shapes;  // host shape n is shapes[n - 1]
    QMap<int32_t, QString> banisterCatalog;  // by origin
    QList<Dwelling> dwellings;
    TypeCatalog catalog;
    Dwelling* FindDwelling(int32_t handle);
    // Adds a dwelling to the project; its new handle.
    int32_t AddDwelling(Dwelling dwelling);
    QList<Element> boxes;
    // The faces of the roofs ("roofFaces": [{"handle": 1410, "roof": 1400,
    // "room": 500, "area": 31.5, "remark": "<area formula>", "record":
    // "<hex, 52 bytes>"}]).
    QList<Element> roofFaces;

    Building* FindBuilding(int32_t handle);
    Story* FindStory(int32_t handle);
    Terrain* FindTerrain(int32_t handle);
    Outline* FindOutline(int32_t handle);
    Room* FindRoom(int32_t handle);
    Wall* FindWall(int32_t handle);
    // A door, window or hole and its wall; null when unknown.
    Opening* FindOpening(int32_t handle, Wall** wall = nullptr);
    // The openings of a kind in a wall or in a wall side, in order.
    QList<Opening*> OpeningsOf(int32_t wallOrSide, const QString& kind);
    // The inner or outer outline that holds a wall side; null when none does.
    const Outline* OutlineOfSide(int32_t side);
    // Appends an opening to a wall (in both its sides); its new handle, 0 for
    // an unknown wall.
    int32_t AddOpening(int32_t wall, Opening opening);
    WallSide* FindWallSide(int32_t handle);
    // The story of a room or wall; 0 when unknown.
    int32_t StoryOf(int32_t handle) const;
    // The wall a side belongs to; 0 when unknown.
    int32_t WallOfSide(int32_t side) const;
    // An element of a story and the story; null when unknown.
    Element* FindElement(int32_t handle, int32_t* story = nullptr);
    // Appends an element to a story's list; its new handle, 0 for an unknown story.
    int32_t AddElement(int32_t story, int list, Element element);
    // Appends a wall to a story; its new handle, 0 for an unknown story.
    int32_t AddWall(int32_t story, Wall wall);
    // Adds a shape; its number.
    int32_t AddShape(const ShapePolygons& polygons);
    // Places a box; its new handle.
    int32_t AddBox(Element box);
    // Adds a story of the type to the building, above or below its first
    // story; its handle, 0 for an unknown building.
    int32_t AddStory(int32_t building, int32_t type, bool above);
    // Removes a building, a story (a building goes with its last story), a
    // wall (with its sides and openings), an opening, an element of a story
    // or a terrain; false when the handle is none of them.
    bool Remove(int32_t handle);
    // The handles of the model (the 3D world's own are not among them), in
    // ascending order.
    QList<int32_t> AllHandles() const;

    // The host's kind of a handle (DM_Domal_Objekt_Typen); 0 when unknown.
    int32_t KindOf(int32_t handle) const;
    // The persistent id of a handle and back; 0 when unknown.
    int32_t IdOf(int32_t handle) const;
    int32_t HandleOfId(int32_t id) const;
    // The building a story belongs to; 0 when unknown.
    int32_t BuildingOfStory(int32_t story) const;
    // The first story of a building; 0 when it has none.
    int32_t FirstStoryOf(int32_t building) const;
    // Appends a building with one story of the type; its handle.
    int32_t AddBuilding(int32_t storyType);
    // Kinds and ids after the model changed.
    void Index();

    // The model of a fixture file; no value (and the reason in *error) when
    // the file cannot be read or is not a fixture.
    static std::optional<BuildingModel> Read(const QString& path, QString* error);

private:
    // Where a wall, wall side, opening or outline lies in the lists: its
    // building, story, wall and place in the wall (or in the story's outlines).
    struct Place {
        qsizetype building = -1, story = -1, wall = -1, item = -1;
        friend bool operator==(const Place&, const Place&) = default;
    };

    // The handle an object added now gets.
    int32_t NextHandle() const;
    // The places Index() found, kept as hints: a host of thousands of walls
    // is asked for each side in turn, and a walk of every wall for each
    // would make that quadratic. A look-up checks the handle at the place
    // and walks the lists when a change since has moved it.
    void IndexPlaces();
    // Whether the place still lies in the lists, and holds the handle there.
    bool InWalls(const Place& place) const;
    bool HoldsWall(const Place& place, int32_t handle) const;
    bool HoldsSide(const Place& place, int32_t handle) const;
    bool HoldsOpening(const Place& place) const;
    // The wall of a place that lies in the lists.
    const Wall& WallAt(const Place& place) const;

    QHash<int32_t, Place> m_wallPlaces;
    QHash<int32_t, Place> m_sidePlaces;
    QHash<int32_t, Place> m_outlineOfSide;  // the outline's place, by the side's handle
    QHash<int32_t, QList<Place>> m_openingsOf;  // by the handle of a wall or of a side, in order

    QHash<int32_t, int32_t> m_kinds;
    QHash<int32_t, int32_t> m_ids;
    QHash<int32_t, int32_t> m_handlesOfIds;
};

} // namespace domalsim

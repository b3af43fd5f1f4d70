#pragma once
// The stand-in host's 3D world, read from the fixture beside the building
// model:
//   "textures": [{"id": 3, "name": "Dlazba.jpg", "picture": "dlazba.png",
//                 "metres": [4, 0.5], "palette": 16, "colour": [1, 0.5, 0]}]
//     (the picture's pixel size, read from the file beside the fixture,
//     gives the texture's bitmap; without one the texture is its colour)
//   "constructors": [{"handle": 5000, "name": "Stul", "textures": ["a.jpg"],
//                     "materials": 2, "instances": [6000]}]
//   "worldObjects": [{"handle": 6000, "constructor": 5000, "name": "Stul",
//                     "flags": 65536, "group": [6001]}]
// Area objects the library builds through the area-object module become
// classes, their instances objects of the world; texture lists, event
// registrations and moves are kept as the library makes them.
#include "Object3DRecords.h"

#include "HostCallbackTables.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace domalsim {

struct WorldTexture {
    int32_t id = 0;
    QString name;
    std::array<float, 3> colour{};
    float widthInMetres = 0, heightInMetres = 0;
    // The bitmap block and its texture data, when the texture has a picture.
    QByteArray bitmap;
    dmconn::TextureData data{};
};

// A finished area object as the module ended it.
struct AreaObject {
    int32_t handle = 0;
    int32_t faces = 0;
    int32_t subObjects = 0;
    QStringList textures;  // in the order faces named them
    int32_t materials = 0;
};

struct WorldConstructor {
    int32_t handle = 0;
    QByteArray name;
    int32_t materials = 0;
    int32_t duration = 0;
    QList<int32_t> instances;
    QMap<int32_t, QByteArray> subObjectNames;  // by index; language ignored
    QByteArray textureNames;  // NUL-terminated one after the other
    std::unique_ptr<dmconn::HostGeometry> geometry;
    std::vector<dmconn::MaterialRecord> materialRecords;
};

struct WorldObject {
    int32_t handle = 0;
    int32_t constructor = 0;
    QByteArray name;
    int32_t flags = 0;
    int32_t textureList = 0;
    int32_t roomObject = 0;
    bool inWorld = true;
    std::array<float, 16> matrix{};
    dmconn::LightBlock light{};
    QList<int32_t> group;  // sub-objects of a group
};

// A connection's function for an event (bit 0 to 3) of an object.
struct EventRegistration {
    int32_t connection = 0;
    int32_t object = 0;
    int bit = 0;
    dmconn::HostFunction function = nullptr;
};

struct World3D {
    QList<std::shared_ptr<WorldTexture>> textures;
    QList<std::shared_ptr<WorldConstructor>> constructors;
    QList<WorldObject> objects;
    QMap<int32_t, QList<int32_t>> textureLists;  // handle -> texture ids
    QMap<int32_t, AreaObject> areaObjects;
    QList<EventRegistration> registrations;
    int32_t nextHandle = 50000;

    WorldTexture* FindTexture(int32_t id);
    WorldTexture* FindTexture(const QString& name);
    WorldConstructor* FindConstructor(int32_t handle);
    WorldConstructor* ConstructorOfGeometry(const dmconn::HostGeometry* geometry);
    WorldObject* FindObject(int32_t handle);
    // A class of the textures and materials an area object used.
    WorldConstructor& AddConstructor(const QByteArray& name, const QStringList& textures, int32_t materials);
};

// The world of the process, read from the fixture (in the folder of it).
World3D& CurrentWorld();
bool ReadWorld3DFile(const QString& fixture, QString* error);

} // namespace domalsim

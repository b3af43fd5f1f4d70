#pragma once
// The stand-in host's building model, read from a fixture file (JSON):
//   {
//     "environment": {"programName": "...", "programTypeId": 3, "programVersion": 65536,
//                     "programProperties": 0, "names": ["Domal", ...],
//                     "paths": {"help": "...", "ini": "...", "textures": "...", "texturesAlt": "...",
//                               "objects": "...", "objectsAlt": "...", "materials": "..."}},
//     "project": {"name": "...", "mode": 1, "state": 0},
//     "buildings": [{"handle": 100, "name": "...", "stories": [{
//         "handle": 200, "name": "EG", "type": 3, "level": 0.0, "height": 2.6,
//         "walls": [{"handle": 300, "type": 0, "start": [0, 0], "end": [5, 0], "thickness": 0.3, "height": 2.6,
//                    "sides": [{"handle": 301}, {"handle": 302}],
//                    "openings": [{"handle": 400, "kind": "door", "position": 1.0, "width": 0.9,
//                                  "height": 2.0, "parapet": 0.0}]}],
//         "rooms": [{"handle": 500, "name": "...", "outline": [[0, 0], [5, 0], [5, 4], [0, 4]]}]}]}]
//   }
// Every member is optional; handles are the host's int32 object handles.
#include <QList>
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
};

struct WallSide {
    int32_t handle = 0;
};

struct Wall {
    int32_t handle = 0;
    int32_t type = 0;
    QPointF start, end;
    double thickness = 0, height = 0;
    QList<WallSide> sides;
    QList<Opening> openings;
};

struct Room {
    int32_t handle = 0;
    QString name;
    QList<QPointF> outline;
};

struct Story {
    int32_t handle = 0;
    QString name;
    int32_t type = 0;
    double level = 0, height = 0;
    QList<Wall> walls;
    QList<Room> rooms;
};

struct Building {
    int32_t handle = 0;
    QString name;
    QList<Story> stories;
};

struct HostSettings {
    QString programName = QStringLiteral("domalsim (stand-in host)");
    int32_t programTypeId = 0;
    int32_t programVersion = 0x10000;
    int32_t programProperties = 0;
    QStringList paths = QStringList(7);  // help, ini, textures, alt. textures, objects, alt. objects, materials
    QStringList names = QStringList(5);
};

struct BuildingModel {
    HostSettings environment;
    QString projectName;
    int32_t mode = 0;
    int32_t state = 0;
    QList<Building> buildings;

    // The model of a fixture file; no value (and the reason in *error) when
    // the file cannot be read or is not a fixture.
    static std::optional<BuildingModel> Read(const QString& path, QString* error);
};

} // namespace domalsim

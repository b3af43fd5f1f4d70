#pragma once
// The stand-in host's services, read from the fixture's "services" beside
// the building model:
//   "services": {
//     "databaseConfiguration": {"registryKey": "...", "library": "..."},
//     "databases": [{"id": 1, "active": true, "physical": "...", "logical": "..."}],
//     "materialCategories": [{"name": "Zdivo", "standard": 3,
//                             "materials": [{"id": 3, "name": "Cihla"}]}],
//     "fileDialogs": {"texture": "...", "object": "...", "project": "..."},
//     "exportAnswer": 1, "light": 0.8,
//     "compass": {"phi": 0, "x": 0, "y": 0, "radius": 1},
//     "foil": {"dialogChoice": "plan.dxf", "files": {"plan.dxf": {
//         "coordinates": [x, y, ...], "indexes": [0, 2, ...],
//         "lines": [[first, last, colour], ...],
//         "labels": [{"text": "...", "left": 0, "top": 0, "width": 1, "height": 1, "colour": 0}]}}}}
// A database key is "DB:<database>:<object>:<type>:<GUID>"; the number
// functions the host program exports follow the C locale.
#include "FoilRecords.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <vector>

namespace domalsim {

struct HostDatabase {
    int32_t id = 0;
    bool active = false;
    QString physical, logical;
};

struct HostMaterialCategory {
    QString name;
    int32_t standard = -1;
    QList<std::pair<int32_t, QString>> materials;  // id, name
};

struct HostFoilFile {
    std::vector<float> coordinates;
    std::vector<int32_t> indexes;
    std::vector<dmconn::FoilLineRecord> lines;
    std::vector<dmconn::FoilLabelRecord> labels;
};

struct HostServicesModel {
    bool databaseEdition = false;
    QString registryKey, databaseLibrary;
    QList<HostDatabase> databases;
    QList<HostMaterialCategory> materialCategories;
    QMap<QString, QString> fileDialogs;  // by "texture", "object", "project"; none: cancelled
    int32_t exportAnswer = 0;
    float light = 1.0f;
    float compass[4] = {0, 0, 0, 1};  // phi, x, y, radius
    QString foilDialogChoice;
    QMap<QString, HostFoilFile> foilFiles;
};

bool ReadHostServicesFile(const QString& fixture, QString* error);
HostServicesModel& CurrentHostServices();

} // namespace domalsim

#pragma once
// The stand-in host's views, global settings, project settings, persons and
// annotations, read from the fixture beside the building model:
//   "views": [{"handle": 700, "type": 2, "subType": 0, "mode": 1, "timeOfDay": 12,
//              "cut": 0, "active": 1, "viewer": 7, "captionWindow": 71,
//              "viewWindow": 72, "story": 200, "eye": [0, -10, 2], "vrp": [0, 0, 1]}]
//   "settings": {"print": "<hex>", "savePicture": "<hex>", "zoom": "<hex>",
//                "walk": "<hex>", "dayLight": "<hex>", "dayLightFails": false}
//     (records without their text pointers)
//   "paperSizes": [{"size": 0, "width": 21, "height": 29.7}]
//   "previews": [{"file": "Dum.dom", "construction": "<hex DIB>", "design": "<hex>",
//                 "description": "..."}]
//   "persons": [{"which": 1, "defaults": false, "texts": ["Name", ...]}]
//   "areaSettings": {"current": "<hex>", "defaults": "<hex>"}
//   "backgrounds": [{"day": true, "current": true, "record": "<hex>"}]
//   "dimensions": [{"handle": 800, "story": 200, "record": "<hex>"}]  (the same
//     for "guides"; "labelings" add "text"; their handles also in the project's lists)
//   "annotationDefaults": {"dimension": "<hex>", "guide": "<hex>", "labeling": "<hex>"}
//   "cuts": [{"handle": 850, "story": 200, "line": [0, 0, 500, 0]}]
//   "cutViews": [{"handle": 860, "cut": 850, "viewer": 7}]
#include "ViewRecords.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace domalsim {

struct HostView {
    int32_t handle = 0;
    dmconn::ViewRecord record{};
    dmconn::ViewState state{};
    int32_t story = 0;
    dmconn::ViewingSnapshot viewing{};
};

// A placed annotation: its story, its record's bytes and its text.
struct HostAnnotation {
    int32_t story = 0;
    QByteArray record;
    QByteArray text;  // a labeling's, as the library handed it over
};

struct HostCut {
    int32_t story = 0;
    std::array<float, 4> line{};
};

struct HostViewsModel {
    QList<HostView> views;
    // Global settings records by their read slot (0, 2, 4, 6, 14).
    QMap<int, QByteArray> settings;
    QByteArray dayLightTexturePath;
    bool dayLightFails = false;
    QMap<int32_t, std::array<float, 2>> paperSizes;
    struct Preview {
        QByteArray construction, design, description;
    };
    QMap<QString, Preview> previews;  // by file name
    QMap<std::pair<int32_t, bool>, QList<QByteArray>> persons;  // (which, defaults) -> nine texts
    std::array<QByteArray, 2> areaSettings;  // [defaults]
    QMap<std::pair<bool, bool>, QByteArray> backgrounds;  // (day, defaults)
    std::array<QByteArray, 2> backgroundPictures;  // the texts last written
    // dimension, guide, labeling
    std::array<QMap<int32_t, HostAnnotation>, 3> annotations;
    std::array<QByteArray, 3> annotationDefaults;
    QMap<int32_t, HostCut> cuts;
    QMap<int32_t, std::pair<int32_t, int32_t>> cutViews;  // cut, viewer
    int32_t nextHandle = 20000;
    // What the library registered for view notices (view slot 33).
    struct NoticeRegistration {
        int32_t context = 0;
        int32_t view = 0;  // 0: every view
        int32_t kind = 0;
        void (*notify)(int32_t, int32_t, const void*) = nullptr;
    };
    QList<NoticeRegistration> noticeRegistrations;

    HostView* FindView(int32_t handle);
};

bool ReadHostViewsFile(const QString& fixture, QString* error);
HostViewsModel& CurrentHostViews();

// The host's notice of a view to what the library registered for it:
// {"view": "notice", "args": [view handle, kind]}; the number of callbacks
// called, none for an unknown action.
std::optional<qint64> RunViewNotice(const QString& action, const QJsonArray& args);

} // namespace domalsim

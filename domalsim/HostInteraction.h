#pragma once
// The stand-in host's interactive state, read from the fixture's
// "interaction" beside the building model:
//   "interaction": {"subMode": 2, "subModes": [1, 2], "inputMode": 0,
//                   "placing": {"placed": true, "point": [1.5, 2.5], "scale": 1, "angle": 90},
//                   "typeCodes": [{"db": 4, "item": 17, "code": 321}],
//                   "selection": [300, 500], "activeView": 700,
//                   "externalViews": {"available": 7, "visible": 1},
//                   "viewings": [{"description": "Jih", "vrp": [0, 0, 1], "eye": [0, -10, 2],
//                                 "tanViewAngleHalf": 0.5}],
//                   "constructionSnap": "<hex, 72 bytes>", "designSnap": "<hex, 48 bytes>"}
// What the library changes (sub-mode, selection, viewpoints, snap records,
// undo switch) stays for the host's later answers.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <cstdint>

namespace domalsim {

struct HostViewpoint {
    QString description;
    std::array<float, 7> geometry{};  // vrp, eye, tan of half the view angle
};

struct HostInteractionModel {
    int32_t inputMode = 0;
    int32_t subMode = 0;
    QList<int32_t> subModes;
    bool placed = false;
    std::array<float, 4> placing{};  // x, y, scale, angle
    QMap<std::array<int32_t, 2>, int32_t> typeCodes;  // (database, item) -> type code
    QList<int32_t> selection;
    int32_t activeView = 0;
    int32_t availableExternalViews = 0;
    int32_t visibleExternalViews = 0;
    QList<HostViewpoint> viewings;
    QByteArray constructionSnap = QByteArray(72, '\0');
    QByteArray designSnap = QByteArray(48, '\0');
    bool undoEnabled = true;
    int32_t nextUndoHandle = 1;
    int32_t nextCursor = 1;
};

bool ReadHostInteractionFile(const QString& fixture, QString* error);
HostInteractionModel& CurrentHostInteraction();

} // namespace domalsim

#pragma once
// The stand-in host's project saves and loads, as host actions:
//   {"load":{"buildings":1,"chunks":{"13572468":"<hex>","1357246a":"<hex>"}}}
//       load start with those chunks listed, then the project-level pass
//   {"loadBuilding":[100,0]}   one building's pass
//   {"loadStop":1}
//   {"save":{"buildings":1}}   save start, the project-level pass, save stop
// The chunks of the last load are the project's; every chunk the library
// writes in a save is journaled as the action "writeChunk" ["<id hex>","<hex>"].
#include <QJsonObject>

#include <optional>

namespace domalsim {

class DmConnLibrary;
class SlotJournal;

// The action's result (1 as the exports answer), none when the line is no
// project pass or its arguments do not fit.
std::optional<qint64> RunProjectPass(const QJsonObject& action, DmConnLibrary& library, SlotJournal& journal);

} // namespace domalsim

#pragma once
// What the stand-in host does on request of its test: one JSON object per
// line on its input, either a call of one of the library's notification
// exports or of a status function the library handed over:
//   {"export":"dqLinkNotifyModeChanged","args":[1,2]}
//   {"export":"dqLinkNotifyNewProject","args":["<hex record>"]}
//   {"callback":"progressStart","args":["Ukládám",0]}
//   {"delete":201}   (the user deletes a building or story in the host)
//   {"primitive":"undo"}   (the plan's 2D elements: see SimHostSlots.h)
//   {"blob":"<hex>"}   (a 2D substitute converted through the library; the
//                       blob module's format in modules/Proxy2D.cpp)
//   {"view":"notice","args":[700,1]}   (a notice of kind 1 of view 700; HostViews.h)
//   {"export":"dqLinkWMCommand","args":[0,33000]}   (a macro menu entry picked)
//   project saves and loads: see ProjectPasses.h
// Each is run, journaled with its result and answered "done" on the output.
#include <QByteArray>
#include <QJsonArray>
#include <QString>

namespace domalsim {

class DmConnLibrary;
class SlotJournal;

// Whether an action's arguments are count numbers.
bool AreNumbers(const QJsonArray& args, int count);

class HostActions {
public:
    HostActions(DmConnLibrary& library, SlotJournal& journal) : m_library(library), m_journal(journal) {}

    // Runs one line; false (and the reason) when it names nothing known or
    // its arguments do not fit.
    bool Run(const QByteArray& line, QString* error);

private:
    bool Done(const QString& name, const QJsonArray& args, qint64 result);

    DmConnLibrary& m_library;
    SlotJournal& m_journal;
};

} // namespace domalsim

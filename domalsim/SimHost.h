#pragma once
// The stand-in host's side of the link: the 22 callback tables over the
// building model, each slot journaled. Slots that the library never calls
// answer 0 and are journaled as unanswered.
#include "BuildingModel.h"
#include "HostCallbackTables.h"
#include "HostEnvironment.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <array>
#include <vector>

namespace domalsim {

class SlotJournal;

// The first command id of macro menu entries.
constexpr int32_t kMacroMenuIdStart = 33000;

class SimHost {
public:
    SimHost(BuildingModel model, SlotJournal& journal, const QString& programFolder);
    ~SimHost();

    // The one host of the process; the slots reach it through this.
    static SimHost& Current();

    const dmconn::HostFunction* Table(int table) const { return m_tables[table].data(); }
    // The record handed to dqLinkRegisterCallbacks; its texts live as long as the host.
    const dmconn::HostEnvironment& Environment() const { return m_environment; }
    const dmconn::HostWindowEnvironment& WindowEnvironment() const { return m_windowEnvironment; }

    BuildingModel& Model() { return m_model; }
    SlotJournal& Journal() { return m_journal; }
    // The identity table: the library's wrapper per handle (the library's pointers, never used here).
    QHash<int32_t, void*>& Wrappers() { return m_wrappers; }
    static const char* TableName(int table);
    // A text as the host hands it out: it lives as long as the host; null for a null text.
    const char* Keep(const QString& text);
    // Tells the library that a handle changed (dqLinkNotifyHandleChanged), as
    // the host does after deleting an object (kHandleDeleted).
    static constexpr uint32_t kHandleDeleted = 0x4;
    void SetHandleChangedExport(void (*notify)(int32_t, uint32_t)) { m_handleChanged = notify; }
    void NotifyHandleChanged(int32_t handle, uint32_t flags);
    // The host ends: every object that has a wrapper is deleted, so that the
    // library lets go of its wrappers before it finishes.
    void DeleteWrappedObjects();
    // The host's text of a texture id, null when it has none.
    const char* TextureName(int32_t id);

private:
    using HostFunction = dmconn::HostFunction;
    void BuildTables();
    void BuildEnvironment(const QString& programFolder);

    BuildingModel m_model;
    SlotJournal& m_journal;
    std::array<std::vector<HostFunction>, dmconn::kHostTableCount> m_tables;
    QHash<QString, QByteArray> m_texts;  // one copy of each text handed out
    QHash<int32_t, void*> m_wrappers;
    dmconn::HostEnvironment m_environment{};
    dmconn::HostWindowEnvironment m_windowEnvironment{};
    void (*m_handleChanged)(int32_t, uint32_t) = nullptr;
};

} // namespace domalsim

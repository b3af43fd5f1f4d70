#pragma once
// The stand-in host's side of the link: the 22 callback tables over the
// building model, each slot journaled. Slots that no built Part calls yet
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
    // The host's text of a texture id, null when it has none.
    const char* TextureName(int32_t id) const;

private:
    using HostFunction = dmconn::HostFunction;
    void BuildTables();
    void BuildEnvironment(const QString& programFolder);
    const char* Keep(const QString& text);

    BuildingModel m_model;
    SlotJournal& m_journal;
    std::array<std::vector<HostFunction>, dmconn::kHostTableCount> m_tables;
    QList<QByteArray> m_texts;
    QHash<int32_t, void*> m_wrappers;
    QHash<int32_t, QByteArray> m_textureNames;
    dmconn::HostEnvironment m_environment{};
    dmconn::HostWindowEnvironment m_windowEnvironment{};
};

} // namespace domalsim

#pragma once
// The stand-in host's journal: one JSON object per line, for every call the
// library makes into a host table and every export the host calls:
//   {"table":"HostModelCallbacks","slot":3,"args":[],"result":1}
//   {"export":"dqLinkRegisterCallbacks","result":1}
// A slot the stand-in does not implement is journaled with "answered":false
// and its arguments left out (it cannot know them); it answers 0.
#include <QFile>
#include <QJsonArray>
#include <QString>

namespace domalsim {

class SlotJournal {
public:
    // An empty path journals nothing.
    bool Open(const QString& path);

    void Slot(const char* table, int slot, const QJsonArray& arguments, qint64 result, bool answered = true);
    void Export(const QString& name, qint64 result = 0);
    // A host action the test asked for: {"action":"dqLinkOnIdle","args":[0],"result":3}
    void Action(const QString& name, const QJsonArray& arguments, qint64 result);
    // A call of a stand-in host module:
    // {"module":"dmShape","function":"gsBBox","args":[3],"result":1}
    void Module(const char* module, const char* function, const QJsonArray& arguments, qint64 result);

private:
    void Write(const class QJsonObject& line);

    QFile m_file;
};

} // namespace domalsim

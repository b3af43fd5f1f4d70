#pragma once
// What the stand-in's model slots share: the model, the journal line of a
// HostModelCallbacks slot, records in hex and texts both ways.
#include "SimHost.h"
#include "SlotJournal.h"

#include "HostCallbackTables.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>

namespace domalsim::model_slots {

inline BuildingModel& Model() { return SimHost::Current().Model(); }

inline void Journal(int slot, const QJsonArray& arguments, qint64 result)
{
    SimHost::Current().Journal().Slot(SimHost::TableName(dmconn::HostModelCallbacks), slot, arguments, result);
}

template<class Record>
QString Hex(const Record* record)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(record), sizeof(Record)).toHex());
}

// A text of the model as the host hands it out; it lives until the host ends.
inline const char* HostText(const QString& text) { return text.isNull() ? nullptr : SimHost::Current().Keep(text); }

// Zeroed memory lent to the library until it gives it back
// (HostUtilityCallbacks slot 10).
void* LendBytes(std::size_t bytes);
// Takes lent memory back (null and memory never lent are left alone).
void GiveBackBytes(void* array);

template<class Function>
dmconn::HostFunction Slot(Function function)
{
    return reinterpret_cast<dmconn::HostFunction>(function);
}

} // namespace domalsim::model_slots

#pragma once
// What the stand-in's model slots share: the model, the journal line of a
// HostModelCallbacks slot, records in hex and texts both ways.
#include "HostTextCodec.h"
#include "SimHost.h"
#include "SlotJournal.h"

#include "HostCallbackTables.h"
#include "HostRecords.h"
#include "RecordField.h"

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

// A record the library wrote, as the host keeps it: the library frees the
// record's texts (RecordTexts) once the call returns, so the host keeps
// copies of them (null stays null) and the record's bytes without pointers.
template<class Record>
QByteArray KeepRecordTexts(const Record& record, QStringList* texts)
{
    Record stored = record;
    texts->clear();
    for (const char* Record::*field : dmconn::RecordTexts<Record>::fields) {
        const char* text = dmconn::ReadMember(record, field);
        texts->append(text ? DecodeHostText(text) : QString());
        dmconn::WriteMember(stored, field, static_cast<const char*>(nullptr));
    }
    return QByteArray(reinterpret_cast<const char*>(&stored), sizeof stored);
}
// Points a record handed out at the host's copies of its texts.
template<class Record>
void HandOutRecordTexts(const QStringList& texts, Record* record)
{
    qsizetype index = 0;
    for (const char* Record::*field : dmconn::RecordTexts<Record>::fields)
        dmconn::WriteMember(*record, field, HostText(texts.value(index++)));
}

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

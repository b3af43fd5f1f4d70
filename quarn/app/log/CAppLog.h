#pragma once

#include "files/CTextFile.h"

#include <QString>

#include <cstdint>

class CQuarnSettings;

namespace platform {
class Clock;
}

// The main program's diagnostic log, "QUARN.log" in the data folder: UTF-16LE
// with a byte-order mark, a header when it is opened, one numbered and
// time-stamped record per call, a closing line with the number of records.
// Every line reaches the file at once.
//
// Each start creates the log anew, but never over the log of an instance that
// still runs: the open log is held under an flock, and a second instance
// writes "QUARN_2.log" instead. A write that fails (a full disk) stops the
// logging; the program goes on.
class CAppLog : public CTextFile {
public:
    // Lines carry the system's local date and time.
    CAppLog();
    // Lines carry the time of clock, which the log borrows: it must outlive
    // the log.
    explicit CAppLog(const platform::Clock& clock);
    ~CAppLog();

    // Creates dataFolder/fileName (or, while another instance holds that one,
    // the first free of fileName with "_2", "_3" ... before its extension) and
    // writes the header, with headerText as a line of its own when it is not
    // empty. 0 on success, -1 when no file could be created or the header
    // could not be written.
    int32_t Open(const QString& dataFolder, const QString& fileName, const QString& headerText);

    // Writes the next record: 0 when written, -1 when the log is not open or
    // the write failed (the log is then closed for good).
    int32_t WriteLine(const QString& text);

    // The application's one log call: writes text only when the project
    // document's settings exist (null before the document is built and after
    // it is gone) and their [General] MBerror switch is on.
    void Log(const CQuarnSettings* settings, const QString& text);

    // Writes the closing line and closes the file: 0, or -1 when the log was
    // not open.
    int32_t Close();

    bool IsLogOpen() const { return m_bOpen; }
    const QString& GetPath() const { return m_path; }
    int32_t GetRecordCount() const { return m_nRecords; }

private:
    bool LockFreeName(const QString& dataFolder, const QString& fileName);
    void StopLogging();

    const platform::Clock* m_clock;
    QString m_path;
    int32_t m_nRecords = 0;
    bool m_bOpen = false;
    int m_lockFd = -1; // holds the flock on the open log
};

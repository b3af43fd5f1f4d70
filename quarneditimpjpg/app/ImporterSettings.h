#pragma once

#include <QString>

#include <cstdint>

// The importer's own ini file "QuarnEditImpJpg.ini": [Global] Resample, the
// rescaling method 0 to 8. Where the main program's ini lies ([QUARN]
// QuarnINI) is kept as the editor keeps it (CIniRecord).
class ImporterSettings {
public:
    explicit ImporterSettings(QString ownIniPath) : m_ownIniPath(std::move(ownIniPath)) {}

    // An empty value or one outside 0 to 8 gives 0.
    int32_t ReadResample() const;
    void WriteResample(int32_t method) const;

private:
    QString m_ownIniPath;
};

// The method's name (strings 103 to 110; 102 for any other value).
QString ResampleMethodName(int32_t method);

#pragma once

#include <QString>

#include <cstdint>

// One entry of a coordinate stack: a plan point with a note.
class CCoords
{
public:
    QString GetNote() const { return m_note; }
    void SetNote(const QString& note) { m_note = note; }

    int32_t x = 0;
    int32_t y = 0;

private:
    QString m_note;
};

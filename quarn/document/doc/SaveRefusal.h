#pragma once

#include <QString>

#include <cstdint>

// Why the files of a save or an autosave were not written, for the user:
// every reason a line, without what follows from them (the save and the
// autosave each add their own). id is the string of the first reason.
struct SaveRefusal
{
    uint32_t id = 0;
    QString text;

    void Add(uint32_t reasonId, const QString& reason)
    {
        if (text.isEmpty())
            id = reasonId;
        else
            text += u'\n';
        text += reason;
    }
};

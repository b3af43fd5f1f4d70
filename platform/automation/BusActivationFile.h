#pragma once
// The bus activation file of a local server: tells the session bus which
// program to start when a client asks for the bus name of a ProgID and no
// process owns it. It stands where a local server's registration stood.
#include "HResult.h"

#include <QString>
#include <QStringList>

namespace platform {

class BusActivationFile {
public:
    // The user's activation folder of the session bus: $XDG_DATA_HOME/dbus-1/services.
    static QString UserFolder();
    // <folder>/<bus name>.service; empty for a ProgID that gives no bus name.
    static QString FilePath(const QString& folder, const QString& progId);

    // Writes the file (to a temporary name, renamed when complete):
    //   [D-BUS Service]
    //   Name=<bus name of the ProgID>
    //   Exec=<program> <arguments>
    // each word of Exec single-quoted so that the bus starts exactly that
    // program with exactly those arguments. CO_E_CLASSSTRING for a ProgID that
    // gives no bus name; E_INVALIDARG for a program path that is not absolute or
    // a word with a control character (it would break the file's lines);
    // E_ACCESSDENIED when the file cannot be written.
    static HRESULT Write(const QString& folder, const QString& progId, const QString& program,
                         const QStringList& arguments = {});
    // Removes the file; S_FALSE when there was none.
    static HRESULT Remove(const QString& folder, const QString& progId);
};

} // namespace platform

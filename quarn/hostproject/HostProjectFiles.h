#pragma once

#include <QString>

#include <optional>

#include "xml/XmlElement.h"

#include <QList>

namespace platform {
class UiServices;
class XmlDocument;
} // namespace platform

// How a host project reaches the files of its folder.

// True for one file name without a folder: what a list's `fileName`, a
// pattern's name or a database name must be before it is joined to a folder.
bool IsSingleFileName(const QString& name);

// The folder followed by the listed name; nothing (and a message naming it)
// when the name is not one file name, so a list cannot lead out of its folder.
std::optional<QString> ListedFilePath(platform::UiServices& ui, const QString& folder, const QString& name);

// ListedFilePath for the `fileName` of an entry of the host project's list
// at listPath; an empty name is refused with a text that says so and names
// the list.
std::optional<QString> ListedDocumentPath(platform::UiServices& ui, const QString& folder, const QString& name,
                                          const QString& listPath);

// Loads an XML file of the host project (a list, a document or a pattern
// file) under the project file's element limit; a file that cannot be read
// shows why and gives false.
bool LoadHostProjectXml(platform::UiServices& ui, platform::XmlDocument& document, const QString& path);
// LoadHostProjectXml without a word: false when the file cannot be read.
bool ReadHostProjectXml(platform::XmlDocument& document, const QString& path);

// The entries of the first list element of that name below the element (a
// project file's `WallList` and its `Wall` elements); none without the list.
QList<platform::XmlElement> FirstListEntries(const platform::XmlElement& below, const QString& list,
                                             const QString& entry);

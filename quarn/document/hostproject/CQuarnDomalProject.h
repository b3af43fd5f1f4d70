#pragma once

#include "order/COrderInfo.h"
#include "xml/XmlDocument.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class CQuarnDoc;

// The project folder of a host-project list: beside the list, named after
// it in lower case with "_soubory" ("/stavby/Dum.xml" gives
// "/stavby/dum_soubory/"). The folders above keep their letters: this file
// system tells letter cases apart.
QString GetProjectFolder(const QString& listPath);

// One host project's tiling projects: the list file that names the host
// project, numbers the document files of its folder, keeps the order header
// of the whole host project and lists each document with its area count.
// Every document file is loaded into the one project document in turn.
class CQuarnDomalProject
{
public:
    struct Entry
    {
        QString fileName;
        int32_t count = 0;
    };

    explicit CQuarnDomalProject(CQuarnDoc& document);
    virtual ~CQuarnDomalProject();
    CQuarnDomalProject(const CQuarnDomalProject&) = delete;
    CQuarnDomalProject& operator=(const CQuarnDomalProject&) = delete;

    // A new, empty list at the path for the host project: its folder made
    // (the project files of an older list of the same name in it deleted),
    // the tree with no document, last index 0. The order header stays that
    // of the list before. The list is saved.
    void CreateList(const QString& listPath, const QString& hostProjectName);
    // Reads the list: false (and no list) when it cannot be parsed or names
    // another host project (letter case aside), which hostProjectName then
    // holds for the caller's message. Else the order header, last index,
    // folder and title come from it; entries lists its documents in order.
    bool ReadList(const QString& listPath, const QString& hostProjectName);
    // Writes the tree to the path, or to the list's own path when empty.
    void SaveProjectList(const QString& path = {});
    // Saves the document into the project folder: a new one under the next
    // number, entered in the list (and the list saved); a listed one under
    // its name, its area count updated in the tree.
    void AddProjectDocument();
    // Takes the document of that name out of the list, deletes its file and
    // its pattern files and saves the list; false when none has the name.
    bool RemoveInvalidDocs(const QString& fileName);
    // A copy of the whole project (list, documents, pattern files) under a
    // new list path, the documents numbered in list order; the project keeps
    // its own files. A copy onto the list itself only saves the list.
    void SaveProjectCopy(const QString& newListPath);
    // The documents of the list in order.
    QList<Entry> Entries() const;

    bool open = false;
    QString hostProjectName;
    QString projectFolder;
    QString listPath;
    QString listTitle;
    int32_t lastIndex = 0;
    COrderInfo order;

private:
    platform::XmlElement DocumentList() const;
    void CopyPatternFiles(const QString& documentPath, const QString& newFolder, const QString& base) const;
    void Forget();

    CQuarnDoc& m_document;
    platform::XmlDocument m_list;
};

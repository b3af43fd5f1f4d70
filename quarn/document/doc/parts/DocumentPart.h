#pragma once

class CQuarnDoc;
class DocumentServices;
struct DocumentDatabases;
struct DocumentViewState;
struct ProjectContent;

// What each part that the document hands out for its operations shares:
// what it asks of the document it belongs to (DocumentServices.h), and the
// document's state that it changes, reached as the document's own folder
// reaches it (DocumentParts.h) when the part is made. The const forms only
// read.
class DocumentPart
{
public:
    DocumentPart(const DocumentPart&) = delete;
    DocumentPart& operator=(const DocumentPart&) = delete;

protected:
    explicit DocumentPart(CQuarnDoc& doc);
    ~DocumentPart() = default;

    DocumentServices& Doc() { return m_services; }
    const DocumentServices& Doc() const { return m_services; }
    ProjectContent& Project() { return m_project; }
    const ProjectContent& Project() const { return m_project; }
    DocumentDatabases& Databases() { return m_databases; }
    const DocumentDatabases& Databases() const { return m_databases; }
    DocumentViewState& ViewState() { return m_viewState; }

private:
    DocumentServices& m_services;
    ProjectContent& m_project;
    DocumentDatabases& m_databases;
    DocumentViewState& m_viewState;
};

#pragma once

class CTileList;
class DocumentServices;
struct DocumentDatabases;
struct DocumentViewState;
struct ProjectContent;

// What the document hands a part when it makes the part: what the part asks
// of the document (DocumentServices.h) and the document's state it changes.
// Nothing else of the document reaches a part.
struct DocumentPartContext
{
    DocumentServices& services;
    ProjectContent& project;
    DocumentDatabases& databases;
    DocumentViewState& viewState;
};

// What each part that the document hands out for its operations shares:
// the context the document made it with. The const forms only read.
class DocumentPart
{
public:
    DocumentPart(const DocumentPart&) = delete;
    DocumentPart& operator=(const DocumentPart&) = delete;

protected:
    explicit DocumentPart(const DocumentPartContext& context)
        : m_services(context.services), m_project(context.project), m_databases(context.databases),
          m_viewState(context.viewState)
    {
    }
    ~DocumentPart() = default;

    DocumentServices& Doc() { return m_services; }
    const DocumentServices& Doc() const { return m_services; }
    ProjectContent& Project() { return m_project; }
    const ProjectContent& Project() const { return m_project; }
    DocumentDatabases& Databases() { return m_databases; }
    const DocumentDatabases& Databases() const { return m_databases; }
    DocumentViewState& ViewState() { return m_viewState; }
    // The catalogue's tiles; its current one is the tile panel's. The
    // catalogue part that holds them is made as a part itself, so they are
    // looked up when asked for.
    CTileList& CatalogueTiles();
    const CTileList& CatalogueTiles() const;

private:
    DocumentServices& m_services;
    ProjectContent& m_project;
    DocumentDatabases& m_databases;
    DocumentViewState& m_viewState;
};

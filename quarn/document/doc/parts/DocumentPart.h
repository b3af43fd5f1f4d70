#pragma once

class CQuarnDoc;
class CTileList;
class DocumentServices;
struct DocumentDatabases;
struct DocumentViewState;
struct ProjectContent;

// What each part that the document hands out for its operations shares:
// what it asks of the document it belongs to (DocumentServices.h), and the
// document's state that it changes, handed over by the document when it
// makes the part (the constructor is the document's own, in CQuarnDoc.cpp).
// The const forms only read.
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
    // The catalogue's tiles; its current one is the tile panel's.
    CTileList& CatalogueTiles();
    const CTileList& CatalogueTiles() const;

private:
    // Only for the catalogue's tiles: the catalogue part that holds them is
    // made as a part itself, so they are looked up when asked for.
    CQuarnDoc& m_doc;
    DocumentServices& m_services;
    ProjectContent& m_project;
    DocumentDatabases& m_databases;
    DocumentViewState& m_viewState;
};

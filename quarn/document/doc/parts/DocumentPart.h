#pragma once

class CQuarnDoc;
class CTileList;
struct DocumentDatabases;
struct ProjectContent;

// What each part that the document hands out for its operations shares:
// the document it belongs to, and the document's state that it changes,
// reached as the document's own folder reaches it (DocumentParts.h). The
// const forms only read.
class DocumentPart
{
public:
    DocumentPart(const DocumentPart&) = delete;
    DocumentPart& operator=(const DocumentPart&) = delete;

protected:
    explicit DocumentPart(CQuarnDoc& doc) : m_doc(doc) {}
    ~DocumentPart() = default;

    CQuarnDoc& Doc() { return m_doc; }
    const CQuarnDoc& Doc() const { return m_doc; }
    ProjectContent& Project();
    const ProjectContent& Project() const;
    DocumentDatabases& Databases();
    const DocumentDatabases& Databases() const;
    // The catalogue's tiles; its current one is the tile panel's.
    CTileList& CatalogueTiles();
    const CTileList& CatalogueTiles() const;

private:
    CQuarnDoc& m_doc;
};

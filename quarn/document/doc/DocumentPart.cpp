#include "doc/parts/DocumentPart.h"
#include "doc/DocumentParts.h"

DocumentPart::DocumentPart(CQuarnDoc& doc)
    : m_doc(doc), m_services(*doc.m_services), m_project(DocumentParts::Project(doc)),
      m_databases(DocumentParts::Databases(doc)), m_viewState(DocumentParts::ViewState(doc))
{
}

CTileList& DocumentPart::CatalogueTiles() { return DocumentParts::CatalogueTiles(m_doc); }

const CTileList& DocumentPart::CatalogueTiles() const { return DocumentParts::CatalogueTiles(m_doc); }

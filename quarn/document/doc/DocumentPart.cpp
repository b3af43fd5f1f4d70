#include "doc/parts/DocumentPart.h"
#include "doc/DocumentParts.h"

ProjectContent& DocumentPart::Project() { return DocumentParts::Project(m_doc); }

const ProjectContent& DocumentPart::Project() const { return m_doc.Project(); }

DocumentDatabases& DocumentPart::Databases() { return DocumentParts::Databases(m_doc); }

const DocumentDatabases& DocumentPart::Databases() const { return m_doc.Databases(); }

CTileList& DocumentPart::CatalogueTiles() { return DocumentParts::CatalogueTiles(m_doc); }

const CTileList& DocumentPart::CatalogueTiles() const { return m_doc.Catalogue().Tiles(); }

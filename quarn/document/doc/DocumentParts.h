#pragma once

#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentHost.h"

// The document's parts as the document's own folder changes them: its
// helpers and its tests. Everyone else reads a part through the document's
// const accessors and changes it through the document's operations; the
// layer check keeps this header inside the folder.
struct DocumentParts {
    static ProjectContent& Project(CQuarnDoc& doc) { return doc.m_project; }
    static CQuarnSettings& Settings(CQuarnDoc& doc) { return doc.m_settings; }
    static DocumentDatabases& Databases(CQuarnDoc& doc) { return doc.m_tileDatabases; }
    static DocumentViewState& ViewState(CQuarnDoc& doc) { return doc.m_viewState; }
    static DocumentHostBinding& HostBinding(CQuarnDoc& doc) { return doc.m_host->m_binding; }
    static DocumentCatalogueBar& CatalogueBar(CQuarnDoc& doc) { return doc.m_catalogue->m_bar; }
    static CTileList& CatalogueTiles(CQuarnDoc& doc) { return doc.m_catalogue->m_tiles; }
};

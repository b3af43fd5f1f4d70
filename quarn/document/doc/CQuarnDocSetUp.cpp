// The document opens its host binding and catalogue boxes to a project put
// together outside the editor; only the document's own files reach its
// state, the set-up's steps (DocumentSetUp.cpp) go through the part.
#include "doc/CQuarnDoc.h"
#include "doc/DocumentParts.h"
#include "doc/DocumentSetUp.h"

DocumentSetUp::DocumentSetUp(CQuarnDoc& doc)
    : DocumentPart(doc), m_hostBinding(DocumentParts::HostBinding(doc)), m_catalogueBar(DocumentParts::CatalogueBar(doc))
{
}

// The set-up is made as the document makes a part: this constructor is the
// document's own code, the set-up's steps (DocumentSetUp.cpp) reach only
// what it was handed.
#include "doc/DocumentSetUp.h"

#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentHost.h"

DocumentSetUp::DocumentSetUp(CQuarnDoc& doc, WholeDocument)
    : DocumentPart(doc.PartContext()), m_hostBinding(Doc().Host().m_binding), m_catalogueBar(Doc().Catalogue().m_bar)
{
}

/*
 * Lets the document's parts reach the one tile list that the catalogue part keeps.
 */
#include "doc/parts/DocumentPart.h"

#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentServices.h"

#include <utility>

CTileList& DocumentPart::CatalogueTiles() { return m_services.Catalogue().m_tiles; }

// std::as_const selects the const Catalogue() accessor.
const CTileList& DocumentPart::CatalogueTiles() const { return std::as_const(m_services).Catalogue().m_tiles; }

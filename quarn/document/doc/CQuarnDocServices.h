#pragma once

#include <memory>

class CQuarnDoc;
class DocumentServices;

// What the document's parts ask of it, answered by the document itself
// (its own members included): made once by the document, for its parts.
std::unique_ptr<DocumentServices> MakeDocumentServices(CQuarnDoc& doc);

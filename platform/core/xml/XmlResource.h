#pragma once

#include <QString>

namespace platform {

class ResourceBundle;
class XmlDocument;

// Loads the XML resource of a numeric id and a type name from a program's
// bundle into a document. The bundle keeps such a resource as
// "<type>/<id>.<type>" with the type in lower case (the calculation's XSL
// template, type "XSL" and id 4, is "xsl/4.xsl"). Reports nothing: a missing
// resource leaves the document as it was, a broken one leaves it as the parser
// leaves it (empty, with the parse error).
void LoadXmlResource(const ResourceBundle& bundle, int id, const QString& type, XmlDocument& document);

} // namespace platform

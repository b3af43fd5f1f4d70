/*
 * Builds the resource's path in the bundle and hands its bytes to the document; an empty file
 * counts as a missing one.
 */
#include "xml/XmlResource.h"

#include "strings/ResourceBundle.h"
#include "xml/XmlDocument.h"

namespace platform {

void LoadXmlResource(const ResourceBundle& bundle, int id, const QString& type, XmlDocument& document)
{
    const QString kind = type.toLower();
    const QByteArray bytes = bundle.readFile(kind + u'/' + QString::number(id) + u'.' + kind);
    if (bytes.isEmpty())
        return;
    document.loadFromBytes(bytes);
}

} // namespace platform

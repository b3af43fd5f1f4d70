/*
 * Sorts libxml2's error numbers into the few kinds of mistake a program words for its user, by one
 * switch that keeps no state.
 */
#include "xml/XmlParseFault.h"

#include <libxml/xmlerror.h>

namespace platform {

XmlParseFault XmlParseFaultOf(int libxmlCode)
{
    switch (libxmlCode) {
    case XML_ERR_DOCUMENT_START:
    case XML_ERR_DOCUMENT_EMPTY: return XmlParseFault::EmptyText;
    case XML_ERR_DOCUMENT_END: return XmlParseFault::ContentAfterRoot;
    case XML_ERR_LT_REQUIRED:
    case XML_ERR_GT_REQUIRED:
    case XML_ERR_LTSLASH_REQUIRED:
    case XML_ERR_NAME_REQUIRED: return XmlParseFault::UnfinishedTag;
    case XML_ERR_TAG_NAME_MISMATCH:
    case XML_ERR_TAG_NOT_FINISHED:
    case XML_ERR_NOT_WELL_BALANCED: return XmlParseFault::UnclosedElement;
    case XML_ERR_STRING_NOT_STARTED:
    case XML_ERR_STRING_NOT_CLOSED:
    // A `<` inside a value counts against the attribute, not as an unfinished tag.
    case XML_ERR_LT_IN_ATTRIBUTE:
    case XML_ERR_ATTRIBUTE_NOT_STARTED:
    case XML_ERR_ATTRIBUTE_NOT_FINISHED:
    case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
    case XML_ERR_ATTRIBUTE_REDEFINED:
    case XML_ERR_EQUAL_REQUIRED: return XmlParseFault::BadAttribute;
    case XML_ERR_INVALID_CHARREF:
    case XML_ERR_INVALID_CHAR:
    // Despite its name this code gives BadCharacter; UnknownEncoding comes from
    // XML_ERR_UNSUPPORTED_ENCODING alone.
    case XML_ERR_UNKNOWN_ENCODING:
    case XML_ERR_INVALID_ENCODING: return XmlParseFault::BadCharacter;
    case XML_ERR_UNSUPPORTED_ENCODING: return XmlParseFault::UnknownEncoding;
    case XML_ERR_ENTITYREF_SEMICOL_MISSING:
    case XML_ERR_UNDECLARED_ENTITY:
    case XML_WAR_UNDECLARED_ENTITY: return XmlParseFault::BadEntity;
    case XML_ERR_COMMENT_NOT_FINISHED:
    case XML_ERR_PI_NOT_FINISHED:
    case XML_ERR_XMLDECL_NOT_FINISHED:
    case XML_ERR_CDATA_NOT_FINISHED: return XmlParseFault::UnfinishedMarkup;
    // Takes every number not listed, 0 (XML_ERR_OK) included, so the result means something only
    // once the parser has reported an error.
    default: return XmlParseFault::Other;
    }
}

} // namespace platform

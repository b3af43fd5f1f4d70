#pragma once

namespace platform {

// What kind of mistake stopped the parser, by libxml2's error number
// (XmlError::code): the parser's own texts are English and name its
// internals ("Couldn't find end of Start Tag"), so each program words these
// few kinds in its own language, with the line the error gives.
enum class XmlParseFault {
    EmptyText,        // nothing or only blanks before the end
    ContentAfterRoot, // more after the root element closed
    UnfinishedTag,    // a tag without its name, "<", ">" or "</"
    UnclosedElement,  // an element not closed, or closed by another name
    BadAttribute,     // an attribute without "=", quotes or value, or repeated
    BadCharacter,     // a character or encoding that XML does not allow
    BadEntity,        // an unknown entity or one without its ";"
    UnfinishedMarkup, // a comment, instruction, declaration or CDATA not ended
    Other,            // any other mistake of the XML syntax
    UnknownEncoding,  // an encoding no converter reads; XmlError::reason is its name
};

XmlParseFault XmlParseFaultOf(int libxmlCode);

} // namespace platform

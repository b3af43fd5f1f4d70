#pragma once

#include <QByteArray>

#include <vector>

// A document written in an encoding as a file from anywhere may be: its
// declaration names the encoding and is written where the parser looks for
// it (in ASCII for the encodings that begin as ASCII does, UTF-7 too), the
// rest converted by iconv. Empty when iconv cannot write the text in it.
struct XmlEncoding {
    const char* name;         // as declared, and iconv's name for writing
    const char* mark;         // a byte-order mark written first, or ""
    bool asciiDeclaration;    // the declaration stays ASCII
};

QByteArray EncodedXml(const XmlEncoding& encoding, const QByteArray& utf8Body);

// Every kind of encoding libxml2 reads, by its own converters or iconv's:
// UTF-8, UTF-16 and UCS-4 in both byte orders, the ISO-8859 and windows
// code pages (windows-1250 among them, which stored files use), the
// stateful and multi-byte Asian ones, UTF-7 and EBCDIC.
const std::vector<XmlEncoding>& EveryXmlEncoding();

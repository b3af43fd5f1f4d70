#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Text in a Windows code page, where bytes cross a boundary that needs them.
// The conversions go through iconv.
namespace platform {

// The code page that stands for the system's ANSI code page here.
inline constexpr int kAnsiCodePage = 1250;
inline constexpr int kUtf8CodePage = 65001;

// The text in the code page. Decomposed letters are composed first where the
// code page has the composed one ("Z" + combining caron gives one "Ž"); a
// character the code page lacks becomes `lacking` (in UTF-8 only a lone
// surrogate can be lacking; it becomes U+FFFD). nullopt when iconv does not
// know the code page.
std::optional<QByteArray> EncodeCodePage(const QString& text, int codePage, char lacking = '#');

// Bytes in the code page as text. A byte the code page leaves undefined
// becomes U+FFFD. An incomplete character at the very end becomes U+FFFD
// too, unless incompleteTail is given: then its bytes are left unconverted
// and handed back there (the rest of the character may still follow).
// nullopt when iconv does not know the code page.
std::optional<QString> DecodeCodePage(const QByteArray& bytes, int codePage,
                                      QByteArray* incompleteTail = nullptr);

} // namespace platform

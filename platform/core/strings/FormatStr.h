#pragma once

#include <QChar>
#include <QString>

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

// One argument of a printf-style format. Only what the formats can take has
// a constructor, so a pointer of another kind does not compile.
class FormatArg {
public:
    enum class Kind { Integer, Real, Text };

    template <std::integral T>
    FormatArg(T value) : m_kind(Kind::Integer), m_integer(static_cast<int64_t>(value)) {}
    template <std::floating_point T>
    FormatArg(T value) : m_kind(Kind::Real), m_real(static_cast<double>(value)) {}
    FormatArg(QChar value) : m_kind(Kind::Integer), m_integer(value.unicode()) {}
    FormatArg(const QString& value) : m_kind(Kind::Text), m_text(value) {}
    FormatArg(const char* utf8) : m_kind(Kind::Text), m_text(QString::fromUtf8(utf8)) {}
    FormatArg(const char16_t* value) : m_kind(Kind::Text), m_text(QString::fromUtf16(value)) {}
    FormatArg(const std::string& utf8) : m_kind(Kind::Text), m_text(QString::fromStdString(utf8)) {}
    FormatArg(const void*) = delete;

    Kind kind() const { return m_kind; }
    int64_t integer() const { return m_integer; }
    double real() const { return m_real; }
    const QString& text() const { return m_text; }

private:
    Kind m_kind;
    int64_t m_integer = 0;
    double m_real = 0.0;
    QString m_text;
};

// printf-style formatting as the program's texts expect it: "%d", "%ld" and
// "%u" are 32 bits wide ("%lld" and "%I64d" 64), "%s" takes a text, "%c" a
// character code, numbers are written with a decimal point whatever the
// locale. A format may come from a resource bundle, so each conversion is
// checked against its argument first: a conversion whose argument is missing
// or of another kind ("%s" given a number, "%d" given a text, "%n", "%p")
// writes nothing, an argument without a conversion is left out, and a width
// or precision beyond 1024 writes nothing. Nothing is ever read from beyond
// the arguments given.
QString FormatStrArgs(const QString& format, std::span<const FormatArg> args);

template <typename... Args>
QString FormatStr(const QString& format, const Args&... args)
{
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatStrArgs(format, list);
}

} // namespace platform

/*
 * Turns the text of a line edit into a number and back. The two evaluating readers share one
 * pattern: take the first line, evaluate it, and pass the result to the matching setter only when
 * an operation was computed.
 */
#include "FieldRules.h"

#include "strings/FormatStr.h"
#include "text/NumberInput.h"

#include <QLineEdit>

#include <cerrno>
#include <cstdlib>

namespace {

// A line edit holds one line; text pasted with a line break counts up to it.
QString FirstLine(const QLineEdit& field)
{
    const QString text = field.text();
    const qsizetype end = text.indexOf(u'\n');
    return end < 0 ? text : text.left(end);
}

} // namespace

int32_t ReadIntField(QLineEdit& field)
{
    const QString text = FirstLine(field);
    if (text.isEmpty())
        return 0;
    int32_t value = 0;
    int32_t left = 0;
    int32_t right = 0;
    // A positive return stands for an evaluated operation: "12*3" is rewritten as "36".
    if (EvalIntExpression(text, value, left, right) > 0)
        SetIntField(field, value);
    return value;
}

float ReadFloatField(QLineEdit& field, const char* writeBackFormat)
{
    const QString text = FirstLine(field);
    if (text.isEmpty())
        return 0.0f;
    float value = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
    if (EvalFloatExpression(text, value, left, right) > 0)
        SetFloatField(field, value, writeBackFormat);
    return value;
}

int32_t ReadPlainIntField(const QLineEdit& field)
{
    const QByteArray text = FirstLine(field).toUtf8();
    char* end = nullptr;
    errno = 0;
    // Leading blanks are skipped and reading stops at the first character that is no digit: " 7mm"
    // gives 7, "12*3" gives 12.
    const long long value = std::strtoll(text.constData(), &end, 10);
    // An end that has not moved means no digits were found.
    if (end == text.constData())
        return 0;
    // "%ld" reads a 32-bit long: a longer number keeps its low 32 bits.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

void SetIntField(QLineEdit& field, int32_t value)
{
    field.setText(platform::FormatStr(QStringLiteral("%i"), value));
}

void SetFloatField(QLineEdit& field, float value, const char* format)
{
    field.setText(platform::FormatStr(QString::fromLatin1(format), static_cast<double>(value)));
}

/*
 * Turns what goes wrong during a catalogue import into log lines and user messages, and keeps the
 * shared state those faults change. Faults take two paths. One that ends the import sets
 * `failure`, through DatabaseFailure, Refuse or a stop noticed in Advance, and leaves `errorCount`
 * alone. One that the import survives raises `errorCount` and writes a log line, through TakeFloat
 * or LeaveEmpty, and leaves `failure` alone. The free functions only build text, so a caller
 * passes their result on as the reason to Refuse or LeaveEmpty.
 */
#include "XmlImportContext.h"

#include "CatalogDatabase.h"
#include "ImportLog.h"
#include "TransferProgress.h"
#include "numbers/NumberText.h"
#include "strings/ResStrings.h"
#include "xml/XmlElement.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr uint32_t kDatabaseErrorLine = 800;
constexpr uint32_t kRefusedElement = 870;
constexpr uint32_t kMissingAttribute = 871;
constexpr uint32_t kUnknownReference = 872;
constexpr uint32_t kOutOfRange = 873;
constexpr uint32_t kCancelled = 874;
constexpr uint32_t kMissingElement = 877;
constexpr uint32_t kRepeatedValue = 879;
constexpr uint32_t kNoFloat = 898;
constexpr uint32_t kOutsideTheFormValue = 884;
constexpr uint32_t kOverlongText = 885;
constexpr uint32_t kLeftEmpty = 886;
// What of an over-long value a message shows.
constexpr qsizetype kShownStart = 40;

// A value as a message shows it: a long one by its start.
QString ShownValue(const QString& value)
{
    // A value of 40 characters is shown whole; one of 41 becomes its first 40 and an ellipsis.
    return value.size() > kShownStart ? value.left(kShownStart) + u'…' : value;
}

} // namespace

QString ElementText(const platform::XmlElement& element)
{
    QString text = u'<' + element.name();
    // The order is the priority: the first attribute that is not empty names the element, and the
    // rest are not looked at. With none of them the result is the bare tag.
    for (const char* key : {"id", "title1", "sn", "shortName", "code"}) {
        const QString value = ShownValue(element.attribute(QString::fromLatin1(key)));
        if (!value.isEmpty()) {
            text += QStringLiteral(" %1=\"%2\"").arg(QString::fromLatin1(key), value);
            break;
        }
    }
    return text + u'>';
}

QString RefusedElementMessage(const QString& path, const QString& elementText, const QString& reason)
{
    // One arg() call with all the values fills the places in a single pass, so a "%1" inside a
    // path or an attribute value stays as it is. Chained calls would replace it.
    return platform::LoadStr(kRefusedElement).arg(QDir::toNativeSeparators(path), elementText, reason);
}

void XmlImportContext::DatabaseFailure()
{
    failure = database.LastError();
    // Only the logged line is cut to 254 characters; `failure` keeps the whole error.
    log.WriteLine(platform::LoadStr(kDatabaseErrorLine) + failure.left(254));
}

void XmlImportContext::LogLine(uint32_t lineId, const QString& suffix)
{
    log.WriteLine(platform::LoadStr(lineId) + suffix);
}

void XmlImportContext::Refuse(uint32_t lineId, const platform::XmlElement& element, const QString& reason)
{
    const QString place = ElementText(element) + QStringLiteral(": ") + reason;
    log.WriteLine(lineId == 0 ? place : platform::LoadStr(lineId) + u' ' + place);
    failure = RefusedElementMessage(path, ElementText(element), reason);
}

bool XmlImportContext::Advance()
{
    if (!progress)
        return true;
    // The item is counted before the stop is looked at. Without a progress object the import
    // cannot be cancelled here.
    progress->Advance();
    if (!progress->CancelRequested())
        return true;
    cancelled = true;
    failure = platform::LoadStr(kCancelled);
    return false;
}

bool XmlImportContext::TakeFloat(const platform::XmlElement& element, const QString& attribute, float& value)
{
    const double read = platform::LeadingDouble(element.attribute(attribute));
    // The range is tested before the cast, because converting a double beyond the float range is
    // undefined. 1e39 fails, and so does NaN, since every comparison with it is false. `value` is
    // then left untouched.
    if (std::fabs(read) <= std::numeric_limits<float>::max()) {
        value = static_cast<float>(read);
        return true;
    }
    ++errorCount;
    log.WriteLine(platform::LoadStr(kNoFloat).arg(ElementText(element), QString::number(element.line()), attribute,
                                                  element.attribute(attribute)));
    return false;
}

QString MissingAttribute(const QString& attribute)
{
    return platform::LoadStr(kMissingAttribute).arg(attribute);
}

QString MissingElement(const QString& element)
{
    return platform::LoadStr(kMissingElement).arg(u'<' + element + u'>');
}

QString UnknownReference(const platform::XmlElement& element, const QString& attribute, const QString& list)
{
    return platform::LoadStr(kUnknownReference).arg(attribute, element.attribute(attribute), list);
}

QString RepeatedValue(const platform::XmlElement& element, const QString& attribute, const QString& list)
{
    return platform::LoadStr(kRepeatedValue).arg(attribute, element.attribute(attribute), list);
}

QString OutOfRange(const platform::XmlElement& element, const QString& attribute, int32_t lowest, int32_t highest)
{
    return platform::LoadStr(kOutOfRange)
        .arg(attribute, element.attribute(attribute), QString::number(lowest), QString::number(highest));
}

QString XmlImportContext::TakeText(const platform::XmlElement& element, const QString& attribute, qsizetype longest)
{
    if (const std::optional<QString> reason = OverlongText(element, attribute, longest)) {
        // The import goes on after this, with an empty text in place of the value; it is never
        // shortened to fit.
        LeaveEmpty(element, *reason);
        return {};
    }
    return element.attribute(attribute);
}

void XmlImportContext::LeaveEmpty(const platform::XmlElement& element, const QString& reason)
{
    ++errorCount;
    log.WriteLine(platform::LoadStr(kLeftEmpty).arg(ElementText(element), reason));
}

QString OutsideTheForm(const platform::XmlElement& element, const QString& attribute, const QString& lowest,
                       const QString& highest)
{
    return platform::LoadStr(kOutsideTheFormValue)
        .arg(attribute, ShownValue(element.attribute(attribute)), lowest, highest, QString::number(element.line()));
}

std::optional<QString> OverlongText(const platform::XmlElement& element, const QString& attribute, qsizetype longest)
{
    const QString text = element.attribute(attribute);
    // The length compared and reported is CatalogTextLength's, not text.size(), so both follow the
    // same measure as the limit.
    const qsizetype length = CatalogTextLength(text);
    if (length <= longest)
        return std::nullopt;
    return platform::LoadStr(kOverlongText)
        .arg(attribute, text.left(std::min(kShownStart, longest)), QString::number(length), QString::number(longest),
             QString::number(element.line()));
}

#include "HtmlCalculation.h"

#include "files/AtomicFileSet.h"
#include "files/FileSetRecovery.h"
#include "files/FolderHandle.h"
#include "files/Paths.h"
#include "filewrite/InterruptedSaveText.h"
#include "filewrite/OutputFiles.h"
#include "order/COrderInfo.h"
#include "pictures/PictureFit.h"
#include "PictureFile.h"
#include "records/CTileCountList.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "OfferStringIds.h"
#include "xml/XmlDocument.h"

#include <algorithm>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <libxml/xmlmemory.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

using platform::LoadStr;

const QString kCalculationFile = QStringLiteral("calculation.html");
// Folders of earlier runs that were not deleted are passed over up to here.
constexpr int kMaxHtmlFolderNumber = 1000;

// The labels the stylesheet takes, by parameter name and string id.
constexpr std::pair<const char*, uint32_t> kLabels[] = {
    {"company", 1006},     {"customer", 1110},   {"tile", 1120},        {"description", 1057},
    {"manufacturer", 1019}, {"family", 1014},    {"series", 1013},      {"sn", 1024},
    {"quantity", 1111},    {"price", 1021},      {"priceitem", 1028},   {"pricetotal", 1112},
    {"vat", 1116},         {"pricetotalinclvat", 1117}, {"previewtitle", 1113}, {"calculation", 1114},
    {"cut", 1121},         {"project", 1003},    {"ordernumber", 1118}, {"date", 1004},
    {"seller", 1119},
};

struct StylesheetFree
{
    void operator()(xsltStylesheet* stylesheet) const { xsltFreeStylesheet(stylesheet); }
};
struct ContextFree
{
    void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};
struct SecurityFree
{
    void operator()(xsltSecurityPrefs* prefs) const { xsltFreeSecurityPrefs(prefs); }
};

// The offer's stylesheet reads nothing and writes nothing beyond its input.
std::unique_ptr<xsltSecurityPrefs, SecurityFree> ClosedSecurity()
{
    std::unique_ptr<xsltSecurityPrefs, SecurityFree> prefs(xsltNewSecurityPrefs());
    for (xsltSecurityOption option : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                      XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(prefs.get(), option, xsltSecurityForbid);
    return prefs;
}

// The calculation document through the stylesheet: the HTML's bytes, or
// nothing with the reason.
std::optional<QByteArray> Transform(const QByteArray& stylesheetBytes, const platform::XmlDocument& calculation,
                                    const COrderInfo& order, QString& reason)
{
    platform::XmlDocument stylesheetDocument;
    if (!stylesheetDocument.loadFromBytes(stylesheetBytes)) {
        reason = QStringLiteral("The offer's stylesheet cannot be read.");
        return std::nullopt;
    }
    // The stylesheet takes the document over.
    std::unique_ptr<xsltStylesheet, StylesheetFree> stylesheet(xsltParseStylesheetDoc(stylesheetDocument.release()));
    if (!stylesheet || calculation.isNull()) {
        reason = QStringLiteral("The offer's stylesheet or its input is not usable.");
        return std::nullopt;
    }
    std::unique_ptr<xsltTransformContext, ContextFree> context(
        xsltNewTransformContext(stylesheet.get(), calculation.handle()));
    const auto security = ClosedSecurity();
    if (!context || !security || xsltSetCtxtSecurityPrefs(security.get(), context.get()) != 0) {
        reason = QStringLiteral("The transformation cannot be prepared.");
        return std::nullopt;
    }
    // Values go in as strings, never as expressions.
    std::vector<std::pair<QByteArray, QByteArray>> parameters;
    for (const auto& [name, id] : kLabels)
        parameters.emplace_back(name, LoadStr(id).toUtf8());
    parameters.emplace_back("showprice", order.showPrices ? "1" : "0");
    parameters.emplace_back("showtilepreview", order.showTilePictures ? "1" : "0");
    parameters.emplace_back("showpreview", "1");
    parameters.emplace_back("showk", "0");
    for (const auto& [name, value] : parameters) {
        if (xsltQuoteOneUserParam(context.get(), reinterpret_cast<const xmlChar*>(name.constData()),
                                  reinterpret_cast<const xmlChar*>(value.constData())) != 0) {
            reason = QStringLiteral("The parameter %1 cannot be passed.").arg(QString::fromLatin1(name));
            return std::nullopt;
        }
    }
    platform::XmlDocument result = platform::XmlDocument::adopt(
        xsltApplyStylesheetUser(stylesheet.get(), calculation.handle(), nullptr, nullptr, nullptr, context.get()));
    if (result.isNull() || context->state != XSLT_STATE_OK) {
        reason = QStringLiteral("The XSL transformation failed.");
        return std::nullopt;
    }
    xmlChar* bytes = nullptr;
    int length = 0;
    if (xsltSaveResultToString(&bytes, &length, result.handle(), stylesheet.get()) != 0) {
        reason = QStringLiteral("The transformation's result cannot be written out.");
        return std::nullopt;
    }
    QByteArray html(reinterpret_cast<const char*>(bytes), length);
    xmlFree(bytes);
    return html;
}

void WriteCompanyLogo(const HtmlCalculationInput& input, COrderInfo& order)
{
    const QString target = QDir(order.outputFolder).filePath(kCompanyLogo);
    if (!input.sender.companyLogo || input.logoPath.isEmpty() || QFileInfo::exists(target))
        return;
    input.log(QStringLiteral("PrepareHtml - Company image"));
    // The settings keep the path as typed, on Windows with backslashes.
    const QImage logo = ReadPictureFile(platform::ToFileSystemPath(input.logoPath)).picture;
    // A logo that does not load keeps the size of the last one.
    if (!logo.isNull())
        order.logoSize = FitIntoBox(logo.size(), order.logoBox);
    if (!SaveFittedPicture(logo, order.logoBox, target)) {
        input.log(QStringLiteral("PrepareHtml - Company image save to %1 FAILED").arg(target));
        return;
    }
    input.log(QStringLiteral("PrepareHtml - Company image successfully saved to ") + target);
}

int32_t Fail(const HtmlCalculationInput& input, platform::UiServices& ui, const QString& reason)
{
    input.log(QStringLiteral("PrepareHtml - _com_error: %1").arg(reason));
    ui.messageText(reason, platform::MessageIcon::Stop);
    return -1;
}

} // namespace

int32_t CreateHtmlFolder(const QString& tempFolder, const QString& projectName, COrderInfo& order)
{
    order.projectName = projectName;
    const QDir parent(QDir::isAbsolutePath(tempFolder) ? tempFolder : QDir::tempPath());
    const QString stem = platform::SafeFileNameComponent(projectName) + QStringLiteral("_HTML");
    // mkdir fails on a name that is taken, so the folder made is this run's
    // alone: its caller deletes it with everything in it.
    for (int number = 1; number <= kMaxHtmlFolderNumber; ++number) {
        const QString name = number == 1 ? stem : QStringLiteral("%1_%2").arg(stem).arg(number);
        if (parent.mkdir(name)) {
            order.outputFolder = parent.filePath(name) + QLatin1Char('/');
            return 0;
        }
        if (!parent.exists(name))
            break;
    }
    order.outputFolder.clear();
    return -1;
}

int32_t PrepareHtml(const HtmlCalculationInput& input, COrderInfo& order, const CTileCountList& counts,
                    platform::UiServices& ui)
{
    if (order.date.isEmpty()) {
        order.date = QStringLiteral("%1.%2.%3").arg(input.today.day()).arg(input.today.month()).arg(
            input.today.year());
    }
    WriteCompanyLogo(input, order);
    input.log(QStringLiteral("PrepareHtml - Create XML - start"));
    platform::XmlDocument calculation;
    const int32_t built = WriteCalculationXml(input.sender, order, counts, input.defaultTilePicture, &calculation);
    input.log(built == 0 ? QStringLiteral("PrepareHtml - CreateXML - finished")
                         : QStringLiteral("PrepareHtml - CreateXML finished with error, return value: %1").arg(built));
    input.log(QStringLiteral("PrepareHtml - Load created XML"));
    input.log(QStringLiteral("PrepareHtml - Initialize XSL template"));
    input.log(QStringLiteral("PrepareHtml - Run XSL transformation"));
    QString reason;
    const std::optional<QByteArray> html = Transform(input.stylesheet, calculation, order, reason);
    if (!html)
        return Fail(input, ui, reason);
    input.log(QStringLiteral("PrepareHtml - Save resulting HTML"));
    order.htmlPath = QDir(order.outputFolder).filePath(kCalculationFile);
    if (const std::optional<QString> refusal = WriteOutputFile(order.htmlPath, *html))
        return Fail(input, ui, *refusal);
    input.log(QStringLiteral("PrepareHtml - Finished successfully"));
    return 0;
}

namespace {

// A save of the offer that a crash interrupted, completed or rolled back
// and the user told so; the text for the user when it could be neither.
// The journal may name only what this save writes itself, the offer and
// its pictures by their very names: nothing else beside the offer (the
// user's own photos in the folder, a picture of another offer) is
// touched, whatever a journal found there claims.
std::optional<QString> FinishInterruptedOfferSave(const QString& offer, const QStringList& pictures,
                                                  platform::UiServices& ui)
{
    std::set<QByteArray> written = {QFile::encodeName(QFileInfo(offer).fileName())};
    for (const QString& picture : pictures)
        written.insert(QFile::encodeName(picture));
    platform::FileSetScope scope;
    scope.ownsName = [written = std::move(written)](const QByteArray& candidate) {
        return written.count(candidate) != 0;
    };
    const platform::FileSetRecovery recovery = platform::FinishInterruptedFileSet(offer, {}, scope);
    const QString shown = QDir::toNativeSeparators(offer);
    switch (recovery.outcome) {
    case platform::FileSetRecovery::Outcome::None: return std::nullopt;
    case platform::FileSetRecovery::Outcome::Completed:
    case platform::FileSetRecovery::Outcome::RolledBack: {
        const uint32_t id = recovery.outcome == platform::FileSetRecovery::Outcome::Completed
                                ? kStrOfferSaveResumedCompleted
                                : kStrOfferSaveResumedRolledBack;
        const QString text = platform::FormatResStr(id, shown);
        qInfo().noquote() << text;
        ui.messageBox(id, text, platform::MessageIcon::Information);
        return std::nullopt;
    }
    case platform::FileSetRecovery::Outcome::Unresolved: break;
    }
    return platform::FormatResStr(kStrOfferSaveResumeFailed, shown, QDir::toNativeSeparators(recovery.failedPath),
                                  InterruptedSaveReasonText(recovery), QDir::toNativeSeparators(recovery.journal));
}

} // namespace

int32_t SaveHtmlCalculation(const COrderInfo& order, const QString& targetFolder, QString& errors,
                            platform::UiServices& ui)
{
    const QDir source(order.outputFolder);
    const QDir target(targetFolder);
    // The project's name comes from the host or a received file: it names
    // one file of the chosen folder, never a path out of it, and never a
    // hidden one (a name of dots alone gives ".html" or "..html").
    const QString stem = platform::PlainNameFrom(order.projectName);
    const bool onlyDots = std::all_of(stem.begin(), stem.end(), [](QChar c) { return c == QLatin1Char('.'); });
    const QString offerName = onlyDots ? QString() : platform::PlainNameFrom(stem + QStringLiteral(".html"));
    if (offerName.isEmpty()) {
        errors += platform::FormatResStr(kStrOfferNameUnusable, order.projectName) + QLatin1Char('\n');
        return 1;
    }
    const QString offer = target.filePath(offerName);
    // The offer and its pictures replace the earlier ones together, so a
    // failure leaves the earlier offer whole. A save of the offer that was
    // cut off is finished first; one that cannot be leaves the folder as it
    // is, and so does this save.
    if (const std::optional<QString> unresolved = FinishInterruptedOfferSave(offer, order.writtenFiles, ui)) {
        errors += *unresolved + QLatin1Char('\n');
        return 1;
    }
    platform::AtomicFileSet files(offer);
    int32_t staged = 0;
    int32_t unread = 0;
    // A picture missing from the output folder is left out and reported; the
    // offer goes with whatever it has.
    auto stage = [&](const QString& from, const QString& to) {
        if (const std::optional<QString> refusal = AddOutputCopy(files, from, to)) {
            ++unread;
            errors += *refusal + QLatin1Char('\n');
            return;
        }
        ++staged;
    };
    for (const QString& name : order.writtenFiles)
        stage(source.filePath(name), target.filePath(name));
    stage(source.filePath(kCalculationFile), offer);
    if (const std::optional<QString> refusal = CommitOutputFiles(files)) {
        errors += *refusal + QLatin1Char('\n');
        return unread + staged;
    }
    return unread;
}

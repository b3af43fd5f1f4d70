#include "CalculationXml.h"

#include "drawaids/CImageRecord.h"
#include "files/FolderHandle.h"
#include "numbers/Cents.h"
#include "numbers/Rounding.h"
#include "order/COrderInfo.h"
#include "pictures/PictureFit.h"
#include "records/CTileCount.h"
#include "records/CTileCountList.h"
#include "PictureFile.h"
#include "xml/XmlElement.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using platform::AddCents;
using platform::CentsAtRate;
using platform::XmlElement;

const QString kDefaultTile = QStringLiteral("default_tile.jpg");

void AddText(XmlElement& parent, const char* name, const QString& text)
{
    parent.appendChild(QString::fromLatin1(name)).setText(text);
}

void AddLines(XmlElement& parent, const QString& name, const std::array<QString, 4>& lines)
{
    AddText(parent, "name", name);
    for (size_t i = 0; i < lines.size(); ++i)
        parent.appendChild(QStringLiteral("line%1").arg(i + 1)).setText(lines[i]);
}

QString Money(int64_t cents, const QString& currency)
{
    return platform::FormatCents(cents) + QLatin1Char(' ') + currency;
}

QString Pieces(int64_t count) { return QString::number(count) + QStringLiteral(" ks"); }

// The picture's file name: what follows its last separator of either kind,
// as a plain name of the offer's folder ("tile" where that part is "..",
// "." or empty, as a catalogue may give).
QString PictureFileName(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString name = platform::PlainNameFrom(path.mid(cut + 1));
    return name.isEmpty() ? QStringLiteral("tile") : name;
}

// The names of the tile pictures in the offer's folder. Pictures of other
// folders may share a file name ("200x200.jpg" in every serie), yet each
// must keep a file of its own, or one row shows another row's tile: a name
// taken by another source gets a number before its extension, "a_2.jpg".
// The same source keeps its name. Names are compared without regard to case
// so that the folder also holds on a file system that ignores it.
class TilePictureNames {
public:
    TilePictureNames() { m_taken << kCompanyLogo.toLower() << kDefaultTile.toLower(); }

    QString NameFor(const QString& source)
    {
        if (const auto known = m_bySource.find(source); known != m_bySource.end())
            return known->second;
        const QString name = PictureFileName(source);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString stem = dot > 0 ? name.left(dot) : name;
        const QString extension = dot > 0 ? name.mid(dot) : QString();
        QString free = name;
        for (int number = 2; m_taken.contains(free.toLower()); ++number)
            free = stem + QStringLiteral("_%1").arg(number) + extension;
        m_taken << free.toLower();
        m_bySource.emplace(source, free);
        return free;
    }

private:
    QSet<QString> m_taken;
    std::map<QString, QString> m_bySource;
};

// The tile's picture fitted into the box and written into the folder; its
// name and size. A picture that does not load gives the default one, written
// once.
struct WrittenPicture
{
    QString name;
    QSize size;
};

WrittenPicture WriteTilePicture(const CTileCount& record, const COrderInfo& order, const QImage& defaultPicture,
                                TilePictureNames& names)
{
    const QImage loaded = ReadPictureFile(record.texturePath).picture;
    const QDir folder(order.outputFolder);
    if (loaded.isNull() || loaded.width() < 1 || loaded.height() < 1) {
        const QString target = folder.filePath(kDefaultTile);
        if (!QFileInfo::exists(target))
            SavePicture(defaultPicture, target);
        return {kDefaultTile, QSize(48, 48)};
    }
    const QString name = names.NameFor(record.texturePath);
    // What cannot be scaled or saved stays referenced, as a missing file.
    SaveFittedPicture(loaded, order.tilePictureBox, folder.filePath(name));
    const QSize size = FitIntoBox(loaded.size(), order.tilePictureBox);
    return {name, size};
}

void AddTile(XmlElement& tiles, const CTileCount& record, COrderInfo& order, const QImage& defaultPicture,
             TilePictureNames& pictureNames)
{
    XmlElement tile = tiles.appendChild(QStringLiteral("tile"));
    AddText(tile, "name", record.title);
    AddText(tile, "size", QStringLiteral("(%1x%2) mm")
                              .arg(RoundToInt(record.width))
                              .arg(RoundToInt(record.height)));
    if (order.showTilePictures) {
        const WrittenPicture picture = WriteTilePicture(record, order, defaultPicture, pictureNames);
        order.writtenFiles << picture.name;
        XmlElement preview = tile.appendChild(QStringLiteral("tile_preview"));
        AddText(preview, "image", picture.name);
        AddText(preview, "width", QString::number(picture.size.width()));
        AddText(preview, "height", QString::number(picture.size.height()));
    }
    AddText(tile, "manufacturer", record.brandFullName);
    AddText(tile, "family", record.family);
    AddText(tile, "series", record.serie);
    AddText(tile, "sn", record.supplyNumber);
    AddText(tile, "priceitem", Money(platform::PiecesPriceCents(1, record.unitPrice), record.currency));
    AddText(tile, "count", Pieces(record.count));
    AddText(tile, "countk", Pieces(record.kCount));
    AddText(tile, "countcut", Pieces(record.cutCount));
    AddText(tile, "price", Money(record.countPriceCents, record.currency));
    AddText(tile, "pricek", Money(record.kPriceCents, record.currency));
}

// What the rows cost in one currency: their printed prices added up.
struct CurrencyTotal
{
    QString currency;
    int64_t cents = 0;
};

// A total per currency, in the order in which the currencies first appear;
// prices in different currencies are never added together, as nothing here
// knows a rate between them. A tile without a price opens no total of its
// own: its currency text is often empty or a leftover, and its rows add
// nothing. Without a priced row, one total of nothing and no currency.
std::vector<CurrencyTotal> TotalsByCurrency(const CTileCountList& counts)
{
    std::vector<CurrencyTotal> totals;
    for (const auto& record : counts.Records()) {
        if (record->unitPrice == 0.0f)
            continue;
        auto total = std::find_if(totals.begin(), totals.end(),
                                  [&record](const CurrencyTotal& each) { return each.currency == record->currency; });
        if (total == totals.end())
            total = totals.insert(totals.end(), CurrencyTotal{record->currency, 0});
        total->cents = AddCents(total->cents, record->countPriceCents);
    }
    if (totals.empty())
        totals.emplace_back();
    return totals;
}

// One currency's total, its VAT and the total with VAT. The VAT is the
// total's share at the rate the offer prints, in whole cents (an exact half
// cent up), and the total with VAT is the sum of the two printed amounts.
void AddPrice(XmlElement& root, const COrderInfo& order, const CurrencyTotal& total)
{
    const int64_t vat = CentsAtRate(total.cents, order.VatRateTenths());
    XmlElement price = root.appendChild(QStringLiteral("price"));
    AddText(price, "total", Money(total.cents, total.currency));
    AddText(price, "vatvalue", order.FormatVat() + QLatin1Char('%'));
    AddText(price, "vatprice", Money(vat, total.currency));
    AddText(price, "totalvat", Money(AddCents(total.cents, vat), total.currency));
}

// The selected pictures of the first preview list, or of the second.
void AddPreviews(XmlElement& root, COrderInfo& order, bool secondList)
{
    const std::vector<CImageRecord>& pictures = secondList ? order.previews2 : order.previews;
    for (size_t position = 0; position < pictures.size(); ++position) {
        const bool selected = secondList ? order.IsSelected2(int32_t(position)) : order.IsSelected(int32_t(position));
        if (!selected)
            continue;
        const CImageRecord& picture = pictures[position];
        XmlElement preview = root.appendChild(QStringLiteral("preview"));
        AddText(preview, "title", picture.caption);
        AddText(preview, "image", picture.fileName);
        AddText(preview, "width", QString::number(picture.width));
        AddText(preview, "height", QString::number(picture.height));
        order.writtenFiles << picture.fileName;
    }
}

} // namespace

int32_t WriteCalculationXml(const CalculationSender& sender, COrderInfo& order, const CTileCountList& counts,
                            const QImage& defaultTilePicture, platform::XmlDocument* document)
{
    if (!document)
        return -1;
    order.writtenFiles.clear();
    *document = platform::XmlDocument::create(QStringLiteral("calculation"));
    XmlElement root = document->root();
    root.setAttribute(QStringLiteral("quarn"), sender.applicationName);

    XmlElement header = root.appendChild(QStringLiteral("header"));
    XmlElement company = header.appendChild(QStringLiteral("company"));
    AddLines(company, sender.company, sender.companyLines);
    if (sender.companyLogo) {
        XmlElement logo = company.appendChild(QStringLiteral("company_logo"));
        AddText(logo, "image", kCompanyLogo);
        AddText(logo, "width", QString::number(order.logoSize.width()));
        AddText(logo, "height", QString::number(order.logoSize.height()));
        order.writtenFiles << kCompanyLogo;
    }
    XmlElement customer = header.appendChild(QStringLiteral("customer"));
    AddLines(customer, order.customerName, order.customerLines);
    XmlElement project = header.appendChild(QStringLiteral("project"));
    AddText(project, "name", order.projectName);
    AddText(project, "date", order.date);
    AddText(project, "order", order.orderNumber);
    AddText(project, "seller", order.seller);

    XmlElement tiles = root.appendChild(QStringLiteral("tiles"));
    TilePictureNames pictureNames;
    for (const auto& record : counts.Records())
        AddTile(tiles, *record, order, defaultTilePicture, pictureNames);
    if (order.showPrices) {
        for (const CurrencyTotal& total : TotalsByCurrency(counts))
            AddPrice(root, order, total);
    }
    if (order.showInformation) {
        XmlElement info = root.appendChild(QStringLiteral("info"));
        AddText(info, "title", order.informationTitle);
        for (const QString& line : order.informationLines)
            AddText(info, "line", line);
    }
    if (order.previewsOn)
        AddPreviews(root, order, false);
    if (order.previews2On)
        AddPreviews(root, order, true);
    return 0;
}

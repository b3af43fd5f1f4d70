/*
 * Collects makers without duplicates and draws them as lines of text. Both add methods first ask
 * Contains, then fetch the web address from the source and hand the result to Append; drawing goes
 * through GetAt, which also does the range check.
 */
#include "text/CBrandLinkList.h"

#include "text/BrandWebAddressSource.h"

#include <QPainter>
#include <QRect>

#include <algorithm>

CBrandLinkList::CBrandLinkList(BrandWebAddressSource* addresses) : m_addresses(addresses) {}

CBrandLinkList::~CBrandLinkList() = default;

bool CBrandLinkList::AddBrand(int databaseIndex, const QString& shortName, const QString& fullName)
{
    // Checked before the lookup, so a maker already listed causes no database access and keeps the
    // address found first.
    if (Contains(shortName, fullName))
        return false;
    const QString address =
        m_addresses ? m_addresses->GetBrandWebAddress(databaseIndex, shortName, fullName) : QString();
    Append(shortName, fullName, address);
    return true;
}

bool CBrandLinkList::AddBrandFrom(const QString& databaseName, const QString& shortName, const QString& fullName)
{
    if (Contains(shortName, fullName))
        return false;
    const QString address =
        m_addresses ? m_addresses->GetBrandWebAddressFromDb(databaseName, shortName, fullName) : QString();
    Append(shortName, fullName, address);
    return true;
}

void CBrandLinkList::Append(const QString& shortName, const QString& fullName, const QString& webAddress)
{
    // Each record has its own allocation, so pointers from GetAt stay valid while the list grows,
    // until RemoveAll or the list's destruction.
    m_links.push_back(std::make_unique<BrandLink>(BrandLink{shortName, fullName, webAddress}));
}

bool CBrandLinkList::Contains(const QString& shortName, const QString& fullName) const
{
    return std::any_of(m_links.begin(), m_links.end(), [&](const std::unique_ptr<BrandLink>& link) {
        return link->shortName.compare(shortName, Qt::CaseInsensitive) == 0 &&
               link->fullName.compare(fullName, Qt::CaseInsensitive) == 0;
    });
}

void CBrandLinkList::RemoveAll()
{
    m_links.clear();
}

int CBrandLinkList::GetCount() const
{
    return static_cast<int>(m_links.size());
}

const BrandLink* CBrandLinkList::GetAt(int n) const
{
    return n >= 0 && n < GetCount() ? m_links[static_cast<size_t>(n)].get() : nullptr;
}

int CBrandLinkList::DrawEntry(int n, QPainter* painter, const QRect* column, int indent, int top, int height) const
{
    const BrandLink* link = GetAt(n);
    if (!painter || !column || !link)
        return -1;
    const QString separator = QStringLiteral(" : ");
    // An empty address still leaves the separator after the short name.
    const QString line = link->fullName + separator + link->shortName + separator + link->webAddress;
    const int left = column->left() + indent;
    // QRect::right() would be one less. With column left 10, width 100 and indent 5, the text
    // starts at 15 and gets a width of 110 - 15 = 95.
    const int right = column->left() + column->width(); // the column's right edge is not part of it
    painter->drawText(QRect(left, top, right - left, height), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      line);
    return 0;
}

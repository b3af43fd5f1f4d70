#include "XmlImportContext.h"

#include "CatalogDatabase.h"
#include "ImportLog.h"
#include "strings/ResStrings.h"

namespace {

constexpr uint32_t kDatabaseErrorLine = 800;

} // namespace

void XmlImportContext::DatabaseFailure()
{
    failure = database.LastError();
    log.WriteLine(platform::LoadStr(kDatabaseErrorLine) + failure.left(254));
}

void XmlImportContext::LogLine(uint32_t lineId, const QString& suffix)
{
    log.WriteLine(platform::LoadStr(lineId) + suffix);
}

#include "CatalogFileCheck.h"

#include "CatalogReadFailure.h"
#include "CatalogTemplate.h"
#include "SqliteStatement.h"
#include "TileFormLimits.h"

#include <QDir>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

namespace {

using Problem = std::optional<CatalogFileProblem>;

QString Text(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

Problem Refusal(const QString& message)
{
    return CatalogFileProblem{0, message};
}

Problem ReadFailed(sqlite3* connection, const QString& path, int code)
{
    return CatalogFileProblem{code ? sqlite3_extended_errcode(connection) : code, CatalogReadFailure(path, code)};
}

// Steps through a statement's rows; false stops early. The problem is a
// failed read.
template <typename OnRow>
Problem EachRow(sqlite3* connection, const QString& path, const SqliteStatement& statement, OnRow onRow)
{
    if (!statement.Prepared())
        return ReadFailed(connection, path, statement.Code());
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement.Get())) == SQLITE_ROW) {
        if (!onRow(statement.Get()))
            return std::nullopt;
    }
    return code == SQLITE_DONE ? Problem() : ReadFailed(connection, path, code);
}

Problem ForeignTriggersAndViews(sqlite3* connection, const QString& path)
{
    const SqliteStatement query(connection, "SELECT type, name FROM sqlite_master "
                                            "WHERE type IN ('trigger', 'view') ORDER BY type, name");
    QStringList foreign;
    if (Problem failed = EachRow(connection, path, query, [&](sqlite3_stmt* row) {
            foreign << (Text(row, 0) == QLatin1String("view") ? QStringLiteral("pohled ")
                                                               : QStringLiteral("spoušť "))
                           + Text(row, 1);
            return true;
        }))
        return failed;
    if (foreign.isEmpty())
        return std::nullopt;
    return Refusal(QStringLiteral("Databáze „%1“ obsahuje, co databáze dlaždic nemá: %2.")
                       .arg(QDir::toNativeSeparators(path), foreign.join(QStringLiteral(", "))));
}

Problem CheckTable(sqlite3* connection, const QString& path, const ExpectedCatalogTable& table)
{
    const QString file = QDir::toNativeSeparators(path);
    SqliteStatement entry(connection, "SELECT type, sql FROM sqlite_master WHERE name = ? COLLATE NOCASE "
                                      "AND type IN ('table', 'view')");
    if (entry.Prepared())
        sqlite3_bind_text(entry.Get(), 1, table.name.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    bool present = false;
    bool ordinary = false;
    if (Problem failed = EachRow(connection, path, entry, [&](sqlite3_stmt* row) {
            present = true;
            ordinary = Text(row, 0) == QLatin1String("table")
                       && !Text(row, 1).trimmed().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
            return false;
        }))
        return failed;
    if (!present)
        return table.optional ? Problem()
                              : Refusal(QStringLiteral("Databáze „%1“ nemá tabulku %2.").arg(file, table.name));
    if (!ordinary)
        return Refusal(QStringLiteral("Tabulka %1 databáze „%2“ není obyčejná tabulka.").arg(table.name, file));
    SqliteStatement columns(connection, "SELECT name, hidden FROM pragma_table_xinfo(?)");
    if (columns.Prepared())
        sqlite3_bind_text(columns.Get(), 1, table.name.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    QStringList stored;
    QString computed;
    if (Problem failed = EachRow(connection, path, columns, [&](sqlite3_stmt* row) {
            if (sqlite3_column_int(row, 1) != 0)
                computed = Text(row, 0);
            else
                stored << Text(row, 0);
            return computed.isEmpty();
        }))
        return failed;
    if (!computed.isEmpty())
        return Refusal(QStringLiteral("Sloupec %1 tabulky %2 databáze „%3“ není uložený, ale počítaný.")
                           .arg(computed, table.name, file));
    for (const QString& column : table.columns) {
        if (!stored.contains(column, Qt::CaseInsensitive))
            return Refusal(QStringLiteral("Tabulka %1 databáze „%2“ nemá sloupec %3.").arg(table.name, file, column));
    }
    return std::nullopt;
}

Problem QuickCheck(sqlite3* connection, const QString& path)
{
    // One line is enough to know; the check stops at the first fault.
    const SqliteStatement check(connection, "PRAGMA quick_check(1)");
    bool sound = false;
    if (Problem failed = EachRow(connection, path, check, [&](sqlite3_stmt* row) {
            sound = Text(row, 0) == QLatin1String("ok");
            return false;
        }))
        return failed;
    if (sound)
        return std::nullopt;
    return Refusal(QStringLiteral("Databáze „%1“ je poškozená: kontrola jejích stránek našla chybu. Obnovte ji "
                                  "ze zálohy nebo ji znovu vytvořte v editoru katalogu.")
                       .arg(QDir::toNativeSeparators(path)));
}

// The password table: files made before passwords existed lack it.
bool OptionalInTemplate(const QString& name)
{
    return name.compare(QLatin1String("db_Password"), Qt::CaseInsensitive) == 0;
}

QString ObjectKind(const QString& type, const QString& name)
{
    return (type == QLatin1String("index") ? QStringLiteral("index ") : QStringLiteral("tabulka ")) + name;
}

// The objects SQLite makes itself under its reserved names, as it makes
// them: the auto-number counters and the planner's statistics. Any other
// object named so came from a maker's tool and is compared as any other.
bool MadeBySqlite(const QString& name, const QString& sql)
{
    static const std::pair<const char*, const char*> made[] = {
        {"sqlite_sequence", "CREATE TABLE sqlite_sequence(name,seq)"},
        {"sqlite_stat1", "CREATE TABLE sqlite_stat1(tbl,idx,stat)"},
        {"sqlite_stat2", "CREATE TABLE sqlite_stat2(tbl,idx,sampleno,sample)"},
        {"sqlite_stat3", "CREATE TABLE sqlite_stat3(tbl,idx,neq,nlt,ndlt,sample)"},
        {"sqlite_stat4", "CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)"},
    };
    return std::any_of(std::begin(made), std::end(made), [&](const auto& object) {
        return name == QLatin1String(object.first) && sql == QLatin1String(object.second);
    });
}

// Every table and index of the file is the template's, defined as the
// template defines it, and the template's all are there. A constraint or
// its conflict clause, a collation, a type, a key or WITHOUT ROWID of the
// file's own would change what the programs' writes do or what their reads
// find, however the columns are named.
Problem CompareWithTemplate(sqlite3* connection, const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    const std::vector<CatalogTemplateObject>& expected = CatalogTemplateObjects();
    std::vector<const CatalogTemplateObject*> found;
    QStringList foreign;
    QString differs;
    // An index SQLite makes for a UNIQUE or PRIMARY KEY constraint has no
    // SQL; the template's tables have none it would not make.
    const SqliteStatement objects(connection, "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL "
                                              "AND type IN ('table', 'index') ORDER BY rowid");
    if (Problem failed = EachRow(connection, path, objects, [&](sqlite3_stmt* row) {
            const QString type = Text(row, 0);
            const QString name = Text(row, 1);
            if (type == QLatin1String("table") && MadeBySqlite(name, Text(row, 2)))
                return true;
            const auto match = std::find_if(expected.begin(), expected.end(), [&](const CatalogTemplateObject& o) {
                return o.type == type && o.name.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (match == expected.end()) {
                foreign << ObjectKind(type, name);
                return true;
            }
            found.push_back(&*match);
            const auto [own, template_] = ParseSchemaDefinition(Text(row, 2)).FirstDifference(match->definition);
            if (own.isEmpty() && template_.isEmpty())
                return true;
            differs = QStringLiteral("Databáze „%1“ má %2 %3 jinak, než ho definuje šablona databáze dlaždic: ")
                          .arg(file, type == QLatin1String("index") ? QStringLiteral("index") : QStringLiteral("tabulku"),
                               match->name);
            differs += own.isEmpty() ? QStringLiteral("chybí jí „%1“.").arg(template_)
                       : template_.isEmpty() ? QStringLiteral("má navíc „%1“.").arg(own)
                                             : QStringLiteral("má „%1“ místo „%2“.").arg(own, template_);
            return false;
        }))
        return failed;
    if (!differs.isEmpty())
        return Refusal(differs);
    if (!foreign.isEmpty())
        return Refusal(QStringLiteral("Databáze „%1“ obsahuje, co šablona databáze dlaždic nemá: %2.")
                           .arg(file, foreign.join(QStringLiteral(", "))));
    for (const CatalogTemplateObject& object : expected) {
        if (std::find(found.begin(), found.end(), &object) == found.end() && !OptionalInTemplate(object.name))
            return Refusal(object.type == QLatin1String("index")
                               ? QStringLiteral("Databáze „%1“ nemá index %2.").arg(file, object.name)
                               : QStringLiteral("Databáze „%1“ nemá tabulku %2.").arg(file, object.name));
    }
    return std::nullopt;
}

// The storage classes a column of the declared type holds when every
// value came through its type's conversion; empty for a type that takes
// anything.
QString StorageClasses(const QString& type)
{
    if (type.contains(QLatin1String("INT")))
        return QStringLiteral("'integer'");
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) || type.contains(QLatin1String("TEXT")))
        return QStringLiteral("'text'");
    if (type.contains(QLatin1String("BLOB")))
        return QStringLiteral("'blob'");
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB")))
        return QStringLiteral("'real', 'integer'");
    return QString();
}

struct ValueRule {
    QString column;
    // True or null for a value the template admits.
    QString condition;
    // What the rule asks, for the message.
    QString says;
};

// The programs hold a record id and every integer in 32 bits: a key is 1
// or more, a reference 0 or more (0 reads as none, as NULL does, and the
// writers store references as they are), any other integer within the
// 32-bit range.
ValueRule IntegerRange(const SchemaColumn& column)
{
    const qint64 lowest = column.key ? 1 : column.reference ? 0 : std::numeric_limits<int32_t>::min();
    const qint64 highest = std::numeric_limits<int32_t>::max();
    return {column.name, QStringLiteral("%1 BETWEEN %2 AND %3").arg(column.name).arg(lowest).arg(highest),
            QStringLiteral("celé číslo od %1 do %2").arg(lowest).arg(highest)};
}

// SQLite's length() ends a text at its first NUL, so a text hidden behind
// one would pass any length limit: a text holds none, counted in bytes.
ValueRule NoNul(const SchemaColumn& column)
{
    return {column.name, QStringLiteral("instr(CAST(%1 AS BLOB), x'00') = 0").arg(column.name),
            QStringLiteral("text bez znaku U+0000")};
}

// Rules of the programs that the template's definitions do not carry: a
// lighting factor goes to the host's material as it is.
std::vector<ValueRule> ProgramRules(const QString& table)
{
    if (table != QLatin1String("tl_Lighting"))
        return {};
    std::vector<ValueRule> rules;
    for (const char* factor : {"Ambient", "Diffuse", "Mirror", "Lustre"}) {
        rules.push_back({QLatin1String(factor),
                         QStringLiteral("%1 BETWEEN %2 AND %3")
                             .arg(QLatin1String(factor))
                             .arg(kLightingFactorLowest)
                             .arg(kLightingFactorHighest),
                         QStringLiteral("číslo od %1 do %2").arg(kLightingFactorLowest).arg(kLightingFactorHighest)});
    }
    return rules;
}

std::vector<ValueRule> ValueRules(const QString& name, const SchemaDefinition& table)
{
    std::vector<ValueRule> rules;
    for (const SchemaColumn& column : SchemaColumns(table)) {
        const QString classes = StorageClasses(column.type);
        if (!classes.isEmpty())
            rules.push_back({column.name, QStringLiteral("typeof(%1) IN (%2, 'null')").arg(column.name, classes),
                             QStringLiteral("typ %1").arg(column.type)});
        if (classes == QLatin1String("'integer'"))
            rules.push_back(IntegerRange(column));
        if (classes == QLatin1String("'text'"))
            rules.push_back(NoNul(column));
        for (const QString& check : column.checks)
            rules.push_back({column.name, QStringLiteral("(%1)").arg(check), QStringLiteral("CHECK (%1)").arg(check)});
    }
    const std::vector<ValueRule> own = ProgramRules(name);
    rules.insert(rules.end(), own.begin(), own.end());
    return rules;
}

// The auto-number counters: the next id of a table must still be one the
// programs hold, or the first tile added would get an id they cut.
Problem CheckCounters(sqlite3* connection, const QString& path)
{
    const SqliteStatement past(connection, QStringLiteral("SELECT name, seq FROM sqlite_sequence WHERE typeof(seq) "
                                                          "<> 'integer' OR seq NOT BETWEEN 0 AND %1 LIMIT 1")
                                               .arg(std::numeric_limits<int32_t>::max() - 1)
                                               .toUtf8());
    if (past.Code() == SQLITE_ERROR)
        return std::nullopt; // no table has numbered a record yet
    QString broken;
    if (Problem failed = EachRow(connection, path, past, [&](sqlite3_stmt* row) {
            broken = QStringLiteral("Databáze „%1“ má v tabulce sqlite_sequence v řádku %2 ve sloupci seq "
                                    "počítadlo %3: další záznam by dostal číslo, jaké programy neumějí "
                                    "(nejvýše %4).")
                         .arg(QDir::toNativeSeparators(path), Text(row, 0), Text(row, 1))
                         .arg(std::numeric_limits<int32_t>::max());
            return false;
        }))
        return failed;
    return broken.isEmpty() ? Problem() : Refusal(broken);
}

// Every value of the template's tables is of its column's type and keeps
// its CHECK constraints. SQLite's own check of the pages looks at CHECK
// constraints only on a connection that may write: this one rule serves
// both, so a read-only open and a writing one reach the same verdict.
Problem CheckStoredValues(sqlite3* connection, const QString& path)
{
    for (const CatalogTemplateObject& table : CatalogTemplateObjects()) {
        if (table.type != QLatin1String("table"))
            continue;
        const std::vector<ValueRule> rules = ValueRules(table.name, table.definition);
        if (rules.empty())
            continue;
        QStringList tests;
        QStringList failures;
        for (const ValueRule& rule : rules) {
            tests << QStringLiteral("coalesce(%1, 1)").arg(rule.condition);
            failures << QStringLiteral("coalesce(%1, 1) = 0").arg(rule.condition);
        }
        const SqliteStatement offending(connection, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 LIMIT 1")
                                                        .arg(tests.join(QStringLiteral(", ")), table.name,
                                                             failures.join(QStringLiteral(" OR ")))
                                                        .toUtf8());
        if (offending.Code() == SQLITE_ERROR && OptionalInTemplate(table.name))
            continue; // the file lacks it: the comparison has let only that through
        QString broken;
        if (Problem failed = EachRow(connection, path, offending, [&](sqlite3_stmt* row) {
                for (size_t i = 0; i < rules.size(); ++i) {
                    if (sqlite3_column_int(row, int(i) + 1) == 0) {
                        broken = QStringLiteral("Databáze „%1“ má v tabulce %2 v řádku %3 ve sloupci %4 hodnotu, "
                                                "jakou šablona databáze dlaždic nepřipouští (%5).")
                                     .arg(QDir::toNativeSeparators(path), table.name)
                                     .arg(sqlite3_column_int64(row, 0))
                                     .arg(rules[i].column, rules[i].says);
                        break;
                    }
                }
                return false;
            }))
            return failed;
        if (!broken.isEmpty())
            return Refusal(broken);
    }
    return CheckCounters(connection, path);
}

} // namespace

std::optional<CatalogFileProblem> CheckTileCatalogFile(sqlite3* connection, const QString& path)
{
    if (Problem problem = ForeignTriggersAndViews(connection, path))
        return problem;
    if (Problem problem = CompareWithTemplate(connection, path))
        return problem;
    if (Problem problem = CheckStoredValues(connection, path))
        return problem;
    return QuickCheck(connection, path);
}

std::optional<CatalogFileProblem> CheckCatalogFile(sqlite3* connection, const QString& path,
                                                   const std::vector<ExpectedCatalogTable>& tables)
{
    if (Problem problem = ForeignTriggersAndViews(connection, path))
        return problem;
    for (const ExpectedCatalogTable& table : tables) {
        if (Problem problem = CheckTable(connection, path, table))
            return problem;
    }
    return QuickCheck(connection, path);
}

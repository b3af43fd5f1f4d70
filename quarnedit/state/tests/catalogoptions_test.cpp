/*
 * Checks the language codes and the options record of a catalogue against a copy of the sample
 * opened for each test. The functions under test write with a fixed moment, and plain SQL over the
 * same connection then reads the tables back. What is compared is therefore the stored rows, not
 * what the functions say of themselves. The one failing write is provoked by a trigger that the
 * test adds after the open.
 */
#include "CatalogDatabase.h"
#include "CatalogOptions.h"
#include "StateFixture.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

namespace {

class CatalogOptionsTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        ASSERT_EQ(database.Open(samplePath, QString()), CatalogDatabase::OpenResult::Opened);
    }

    // Gives the first column of the first row as text. No row and a NULL both come back as an
    // empty string, and a failing statement marks the test as failed without ending it.
    QString Scalar(const QString& sql)
    {
        QSqlQuery query(database.Connection());
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        return query.next() ? query.value(0).toString() : QString();
    }

    CatalogDatabase database;
    const QDateTime now{QDate(2026, 3, 4), QTime(5, 6, 7)};
};

TEST_F(CatalogOptionsTest, CodesMustBeThereAndDifferInCaseAtLeast)
{
    // The repeated CZ stands first and last, so comparing neighbours would miss it. CZ beside cz
    // passes, because the comparison respects case.
    const std::pair<QStringList, LanguageCodesFault> cases[] = {
        {{"CZ", "EN", "DE", "PL", "SK"}, LanguageCodesFault::None},
        {{"CZ", "EN", "", "PL", "SK"}, LanguageCodesFault::Empty},
        {{"CZ", "EN", "DE", "PL", "CZ"}, LanguageCodesFault::Duplicate},
        {{"CZ", "cz", "DE", "PL", "SK"}, LanguageCodesFault::None},
    };
    for (const auto& [codes, fault] : cases)
        EXPECT_EQ(CheckLanguageCodes(codes), fault) << codes.join(u',').toStdString();
}

TEST_F(CatalogOptionsTest, LanguagesAreWrittenWholeAndStamped)
{
    ASSERT_TRUE(WriteLanguageCodes(database, {"CZ", "EN", "DE", "PL", "SK"}, QStringLiteral("ja"), now));
    // Code is the position counted from 1, so CZ in first place gives 1CZ. Comparing the whole
    // string also shows that no earlier row is left.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(Code || Language, ',') FROM tl_Language")),
              QStringLiteral("1CZ,2EN,3DE,4PL,5SK"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ModifiedBy FROM tl_Database")), QStringLiteral("ja"));
}

TEST_F(CatalogOptionsTest, AWriteThatFailsMidwayLeavesTheLanguagesAsTheyWereWithoutAStamp)
{
    const QString before = Scalar(QStringLiteral("SELECT group_concat(Code || Language, ',') FROM tl_Language"));
    const QString stamp = Scalar(QStringLiteral("SELECT ModifiedBy FROM tl_Database"));
    // Codes 1 and 2 can still go in before code 3 is refused. ABORT undoes just the refused
    // statement, so the old rows return only if the whole write is rolled back.
    QSqlQuery(database.Connection())
        .exec(QStringLiteral("CREATE TRIGGER refuse_third BEFORE INSERT ON tl_Language WHEN NEW.Code = 3 "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(WriteLanguageCodes(database, {"CZ", "EN", "DE", "PL", "SK"}, QStringLiteral("ja"), now));
    EXPECT_EQ(database.LastError(), QStringLiteral("databáze hodnotu nepřijala (je delší nebo mimo rozsah, který sloupec pojme)"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(Code || Language, ',') FROM tl_Language")), before);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ModifiedBy FROM tl_Database")), stamp);
}

TEST_F(CatalogOptionsTest, OptionsAreWrittenIntoTheRecordOrANewOne)
{
    // The first round changes the record that the sample has, the second has to insert one. The
    // count of 1 at the end rules out a second record in either round.
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty);
        if (empty)
            QSqlQuery(database.Connection()).exec(QStringLiteral("DELETE FROM tl_Database"));
        ASSERT_TRUE(WriteDatabaseOptions(database, QStringLiteral("2.1"), 3, QStringLiteral("ja"), now));
        QString version;
        int32_t languages = 0;
        ASSERT_TRUE(ReadDatabaseOptions(database, version, languages));
        EXPECT_EQ(version, QStringLiteral("2.1"));
        EXPECT_EQ(languages, 3);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM tl_Database")), QStringLiteral("1"));
    }
}

} // namespace

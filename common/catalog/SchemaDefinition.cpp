/*
 * Takes CREATE statements apart into head, comma-separated parts and tail so that two of them can
 * be compared, and reads a table's columns out of the parts. Tokens splits the SQL for both uses:
 * ParseSchemaDefinition cuts the token list at parentheses and commas, and SchemaColumns splits
 * the text of each part again. Every token carries its text as written and a key; decisions and
 * comparisons go by the key, while results show the text.
 */
#include "SchemaDefinition.h"

#include <algorithm>

namespace {

struct Token {
    QString text;
    QString key;
};

// The dot belongs to a word, so 1.5 or main.tl_Tile stays one token.
bool IsWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.' || c.unicode() >= 0x80;
}

// The end of a quoted stretch starting at `from` (its opening quote), past
// the closing quote; a doubled closing quote stands for itself.
qsizetype QuotedEnd(const QString& sql, qsizetype from, QChar close)
{
    qsizetype i = from + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            // Doubled quotes are skipped as a pair, so 'it''s' ends at its last quote. A bracketed
            // name has no such escape and ends at the first closing bracket. A quote that is never
            // closed runs to the end of the text.
            if (close != u']' && i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

qsizetype CommentEnd(const QString& sql, qsizetype from)
{
    if (sql[from + 1] == u'-') {
        const qsizetype end = sql.indexOf(u'\n', from);
        return end < 0 ? sql.size() : end + 1;
    }
    const qsizetype end = sql.indexOf(QStringLiteral("*/"), from + 2);
    return end < 0 ? sql.size() : end + 2;
}

std::vector<Token> Tokens(const QString& sql)
{
    static const QStringList operators = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                          QStringLiteral("!="), QStringLiteral("=="), QStringLiteral("||"),
                                          QStringLiteral("<<"), QStringLiteral(">>")};
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if ((c == u'-' && sql.mid(i, 2) == QStringLiteral("--"))
                   || (c == u'/' && sql.mid(i, 2) == QStringLiteral("/*"))) {
            i = CommentEnd(sql, i);
        } else if (c == u'\'') {
            const qsizetype end = QuotedEnd(sql, i, c);
            const QString literal = sql.mid(i, end - i);
            // A string literal keeps its quotes and case in the key, since 'A' and 'a' are
            // different values.
            tokens.push_back({literal, literal});
            i = end;
        } else if (c == u'"' || c == u'`' || c == u'[') {
            const qsizetype end = QuotedEnd(sql, i, c == u'[' ? QChar(u']') : c);
            const QString quoted = sql.mid(i, end - i);
            // "SerieID", [SerieID] and plain SerieID all get the key serieid, so the style of
            // quoting makes no difference.
            tokens.push_back({quoted, quoted.mid(1, quoted.size() - 2).toLower()});
            i = end;
        } else if (IsWordCharacter(c)) {
            qsizetype end = i;
            while (end < sql.size() && IsWordCharacter(sql[end]))
                ++end;
            const QString word = sql.mid(i, end - i);
            tokens.push_back({word, word.toLower()});
            i = end;
        } else {
            // Two-character operators stay whole, otherwise "<=" and "< =" would give the same
            // key. At the last character `pair` is just that character, which is no operator of
            // the list.
            const QString pair = sql.mid(i, 2);
            const QString symbol = operators.contains(pair) ? pair : QString(c);
            tokens.push_back({symbol, symbol});
            i += symbol.size();
        }
    }
    return tokens;
}

SchemaDefinition::Part Joined(std::vector<Token>::const_iterator begin, std::vector<Token>::const_iterator end)
{
    QStringList texts;
    QStringList keys;
    for (auto token = begin; token != end; ++token) {
        texts << token->text;
        keys << token->key;
    }
    return {texts.join(u' '), keys.join(u' ')};
}

// The column definition's words up to the first constraint.
bool StartsConstraint(const QString& key)
{
    static const QStringList words = {QStringLiteral("constraint"), QStringLiteral("primary"),
                                      QStringLiteral("not"),        QStringLiteral("null"),
                                      QStringLiteral("unique"),     QStringLiteral("check"),
                                      QStringLiteral("default"),    QStringLiteral("collate"),
                                      QStringLiteral("references"), QStringLiteral("generated"),
                                      QStringLiteral("as")};
    return words.contains(key);
}

bool IsTableConstraint(const QString& key)
{
    return key == QLatin1String("constraint") || key == QLatin1String("primary") || key == QLatin1String("unique")
           || key == QLatin1String("check") || key == QLatin1String("foreign");
}

} // namespace

SchemaDefinition ParseSchemaDefinition(const QString& sql)
{
    const std::vector<Token> tokens = Tokens(sql);
    SchemaDefinition definition;
    // Without a parenthesis the whole statement becomes the head, and parts and tail stay empty.
    auto open = std::find_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.key == QLatin1String("("); });
    definition.head = Joined(tokens.begin(), open);
    if (open == tokens.end())
        return definition;
    int depth = 0;
    auto partBegin = open + 1;
    auto token = open;
    // The loop starts on the opening parenthesis itself, which raises the depth to 1. Only commas
    // at that depth separate parts, so DECIMAL(10,2) at depth 2 stays whole. The break leaves
    // `token` on the matching closing parenthesis.
    for (; token != tokens.end(); ++token) {
        if (token->key == QLatin1String("("))
            ++depth;
        else if (token->key == QLatin1String(")") && --depth == 0)
            break;
        if (depth == 1 && token->key == QLatin1String(",")) {
            definition.parts.push_back(Joined(partBegin, token));
            partBegin = token + 1;
        }
    }
    // No comma follows the last part, so it is added here. If the parenthesis is never closed,
    // this part runs to the end and there is no tail.
    definition.parts.push_back(Joined(partBegin, token));
    if (token != tokens.end())
        definition.tail = Joined(token + 1, tokens.end());
    return definition;
}

// Head, parts and tail are compared in that order, and the first kind that differs is the one
// reported; with different heads the parts are not looked at.
std::pair<QString, QString> SchemaDefinition::FirstDifference(const SchemaDefinition& other) const
{
    if (head.key != other.head.key)
        return {head.text, other.head.text};
    auto missingFrom = [](const std::vector<Part>& parts, const std::vector<Part>& in) {
        for (const Part& part : parts) {
            if (std::none_of(in.begin(), in.end(), [&](const Part& p) { return p.key == part.key; }))
                return part.text;
        }
        return QString();
    };
    std::pair<QString, QString> difference{missingFrom(parts, other.parts), missingFrom(other.parts, parts)};
    // The search above asks only whether a key occurs, not how often: a, a, b against a, b finds
    // nothing missing. The sizes 3 and 2 still show the difference, and the counts are given in
    // place of a text.
    if (difference.first.isEmpty() && difference.second.isEmpty() && parts.size() != other.parts.size())
        difference = {QStringLiteral("%1 částí").arg(parts.size()), QStringLiteral("%1 částí").arg(other.parts.size())};
    if (difference.first.isEmpty() && difference.second.isEmpty() && tail.key != other.tail.key)
        difference = {tail.text, other.tail.text};
    return difference;
}

std::vector<SchemaColumn> SchemaColumns(const SchemaDefinition& table)
{
    std::vector<SchemaColumn> columns;
    for (const SchemaDefinition::Part& part : table.parts) {
        const std::vector<Token> tokens = Tokens(part.text);
        if (tokens.empty() || IsTableConstraint(tokens.front().key))
            continue;
        SchemaColumn column{tokens.front().text, {}, {}, false, false};
        auto word = tokens.begin() + 1;
        QStringList type;
        // Tokens are joined by single spaces, so varchar(20) NOT NULL gives the type "VARCHAR ( 20
        // )".
        for (; word != tokens.end() && !StartsConstraint(word->key); ++word)
            type << word->text.toUpper();
        column.type = type.join(u' ');
        for (; word != tokens.end(); ++word) {
            column.key = column.key || word->key == QLatin1String("primary");
            column.reference = column.reference || word->key == QLatin1String("references");
            if (word->key != QLatin1String("check") || word + 1 == tokens.end() || (word + 1)->key != QLatin1String("("))
                continue;
            // The depth count finds the parenthesis that closes the CHECK, past any inside it:
            // CHECK (length(a) < 5) yields "length ( a ) < 5".
            int depth = 0;
            auto end = word + 1;
            for (; end != tokens.end(); ++end) {
                if (end->key == QLatin1String("("))
                    ++depth;
                else if (end->key == QLatin1String(")") && --depth == 0)
                    break;
            }
            column.checks << Joined(word + 2, end).text;
            // Moving `word` to the closing parenthesis keeps words inside the expression from
            // setting `key` or `reference`. If it is never closed, `word` goes to the last token,
            // so that the loop's increment lands on the end and not beyond it.
            word = end == tokens.end() ? end - 1 : end;
        }
        columns.push_back(column);
    }
    return columns;
}

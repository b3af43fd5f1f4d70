#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One CREATE TABLE or CREATE INDEX statement taken apart for comparison.
// SQLite keeps every definition as the text it was made with, so two texts
// define the same when their words match, whatever their spacing, comments,
// quoting of names or case of key words and names; and a table's columns
// may stand in any order.
struct SchemaDefinition {
    struct Part {
        // As written, words separated by one space ("SerieID INTEGER UNIQUE").
        QString text;
        // The form two definitions are compared in.
        QString key;
    };
    // The words before the parenthesis ("CREATE TABLE tl_Tile").
    Part head;
    // What the parenthesis holds, split at its commas: a table's column
    // definitions and table constraints, an index's columns.
    std::vector<Part> parts;
    // The words after the parenthesis ("WITHOUT ROWID"); empty for none.
    Part tail;

    // The first part of this definition that `other` lacks, and the first
    // that `other` has and this one lacks (column order aside); both empty
    // when the two define the same.
    std::pair<QString, QString> FirstDifference(const SchemaDefinition& other) const;
};

SchemaDefinition ParseSchemaDefinition(const QString& sql);

// A column of a table as its definition declares it.
struct SchemaColumn {
    // As written, quotes and all: usable in SQL as it stands.
    QString name;
    // The declared type in upper case ("INTEGER", "FLOAT"); empty for none.
    QString type;
    // The expressions of its CHECK constraints, as SQL.
    QStringList checks;
    // A record's key (PRIMARY KEY), a reference to one (REFERENCES).
    bool key = false;
    bool reference = false;
};

// The columns of a table definition; table constraints are left out.
std::vector<SchemaColumn> SchemaColumns(const SchemaDefinition& table);

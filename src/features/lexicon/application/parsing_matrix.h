#pragma once

#include "features/lexicon/application/lexeme_parsing_axes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One filled cell of a parsing matrix.
struct ParsingCell
{
    QString row;
    QString column;
    // At least 1.
    int count = 0;
    // The cell's most frequent surface form (the first met among equals); "" when none of
    // its words has one.
    QString topForm;

    QString key() const { return parsingCellKey(row, column); }
    bool operator==(const ParsingCell &) const = default;
};

// One surface form of the word over all its occurrences.
struct ParsingForm
{
    int count = 0;
    QString form;
    // The summary of its first occurrence's parse; "" when missing.
    QString parse;

    bool operator==(const ParsingForm &) const = default;
};

// How a word is inflected over all its tagged occurrences: two axes chosen by language and
// by whether its uses are mostly verbal or nominal, the count of every filled cell and the
// word's forms. Immutable.
struct ParsingMatrix
{
    ParsingAxes axes = ParsingAxes::greekNominal;
    // In display order, the axis's always-shown values included.
    QStringList rows;
    QStringList columns;
    // Only cells with a word, in the order their keys were first met.
    QList<ParsingCell> cells;
    // Words lacking a value on either axis.
    int unparsed = 0;
    // The sum of the cell counts.
    int total = 0;
    // Most frequent first (first met among equals), unparsed words included.
    QList<ParsingForm> forms;
    // The lexical gender the words were decoded with, which the concordance's cell filter
    // must use too.
    std::optional<LexicalGender> gender;

    bool isEmpty() const { return cells.isEmpty(); }
    // The cell under the key, or null.
    const ParsingCell *cell(const QString &key) const;
    // The cell of the highest count, the first met among equals.
    std::optional<ParsingCell> dominant() const;
    int maxCount() const;
    // "Most often genitive singular — 18 of 40 (45%), as λόγου." when the dominant cell holds
    // at least 35 % of at least two cells; none otherwise.
    std::optional<QString> finding() const;

    // None for no tokens, no verbal or nominal word, or no cell filled.
    static std::optional<ParsingMatrix> build(bool isHebrew, std::optional<LexicalGender> gender, const QList<LexemeToken> &tokens);
};

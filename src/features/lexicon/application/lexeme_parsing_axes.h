#pragma once

#include "features/lexicon/application/morphology_decoder.h"
#include "features/lexicon/data/lexeme_tagged_book.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The four layouts of a word's parsing matrix, each a row axis and a column axis over two
// features of the decoded morphology: case against number, tense against voice, gender
// against number, stem against aspect (the Hebrew verb form).
enum class ParsingAxes { greekNominal, greekVerb, hebrewNominal, hebrewVerb };

// A matrix cell: (row word, column word).
using ParsingBucket = std::pair<QString, QString>;

// "Case", "Tense", "Gender", "Stem".
QString rowLabel(ParsingAxes axes);
// "Number", "Voice", "Number", "Aspect".
QString columnLabel(ParsingAxes axes);
// The values always shown on the axis, seen or not: the five Greek cases as rows, singular
// and plural as the columns of both nominal layouts; none otherwise.
QStringList fullRows(ParsingAxes axes);
QStringList fullColumns(ParsingAxes axes);
// The cell of a decoded word; none when it lacks either feature.
std::optional<ParsingBucket> bucket(ParsingAxes axes, const ParsedMorphology &morphology);

// "Genitive|Plural".
QString parsingCellKey(const QString &row, const QString &column);
// "genitive plural".
QString cellLabel(const QString &cellKey);

// The seen values and the full ones, once each, in the axis's canonical order ("Singular",
// "Dual", "Plural"; "Qal", "Niphal", ...), values the order lacks after them in plain string
// order; an axis without a canonical order is sorted plainly.
QStringList orderedAxis(const QStringList &seen, const QString &axisName, const QStringList &full);

// Whether the token falls into the cell once decoded and given the word's lexical gender
// (a Hebrew plural common noun is placed by its own gender, not its ending's).
bool tokenMatchesCell(const LexemeToken &token, ParsingAxes axes, const QString &cellKey, std::optional<LexicalGender> gender);

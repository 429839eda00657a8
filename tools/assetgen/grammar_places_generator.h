#pragma once

#include "lexeme_index.h"

#include "utils/json.h"

#include <QByteArray>
#include <QList>

// The rule places asset ("assets/lexicons/grammar_places.json"): the app's own grammar
// engine run over every verse of the generated tagged text, with the generated sentence
// structure, as the rule screens rebuild a place. Lens 0 holds the Hebrew books; lenses 1,
// 64 and 128 the Greek ones, each verse cut to the words of that edition. Per lens and rule
// (every rule of the tables, in table order), books in canonical order, each with its
// places as chapter × 1000 + verse in verse order, a verse once for each match in it.
namespace GrammarPlacesGenerator {

inline constexpr int kGreekLenses[] = {1, 64, 128};

struct Output
{
    QByteArray json;
    // Places per lens and rule, the rules without places, whether the Greek lenses agree and
    // how many Greek tokens some edition leaves out.
    Json details = Json::object();
};

// `structure` is the sentence-structure asset's text (none read when it is not valid).
// Throws FormatError on a book that is not tagged text.
Output build(const QList<LexemeIndexBuilder::TaggedBook> &books, const QByteArray &structure);

} // namespace GrammarPlacesGenerator

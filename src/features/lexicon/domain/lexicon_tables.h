#pragma once

#include "features/lexicon/application/author_share.h"
#include "features/lexicon/application/lexeme_collocation.h"
#include "features/lexicon/application/lexeme_comparison.h"
#include "features/lexicon/application/parsing_matrix.h"
#include "features/lexicon/domain/lexeme_stats.h"
#include "features/lexicon/domain/lexicon_data_table_model.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The table form of each statistics card of the lexeme page: its columns and one row of
// texts per book, cell, group, collocate or compared word. Rates carry two decimals, word
// totals and counts a comma between groups of three digits, shares a whole percent.
namespace LexiconTables {

// Every book of the word's corpus in canonical order; a book the word lacks reads "not
// attested" and "—" and keeps its word total. The filtered book is highlighted. A book
// the names lack shows its id.
LexiconTableData canon(const LexemeStats &stats, const QList<QPair<QString, QString>> &bookNames, const std::optional<QString> &bookFilter);
// Every row × column pair of the matrix, rows outer, empty pairs included ("0", "—", "—").
// The pair of the cell filter is highlighted.
LexiconTableData parsing(const ParsingMatrix &matrix, const std::optional<QString> &cellFilter);
// The groups with uses, by share, largest first.
LexiconTableData authorShare(const AuthorShare &share);
// The collocates in the field's order.
LexiconTableData collocation(const CollocationField &field);
// "These are the 12 most frequent of 40 content-word neighbours." when the field was cut;
// none otherwise.
std::optional<QString> collocationCapNote(const CollocationField &field);
// The compared words in the comparison's order; "Densest part" is the attested group of
// the highest rate, else "—".
LexiconTableData comparison(const LexemeComparison &comparison);

} // namespace LexiconTables

#pragma once

#include "features/lexicon/application/concordance_trail_store.h"
#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/domain/lexeme_dossier.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Turns the concordance rows the lexeme page shows into the reader's trail, selected at the
// tapped row (the first shown row when it is not among them), with the way back to the
// word's page. Unfiltered rows of a word with statistics page on through the concordance of
// its books (the filter book's only, when set); rows narrowed by a cell or a rendering, or
// of a word without statistics, are the whole trail. `bookNames` names book ids (the id
// stands in for a name it lacks). `concordance` defaults to LexiconConcordance::instance().
void startLexiconConcordanceTrail(const std::optional<QString> &bookFilter, const QHash<QString, QString> &bookNames, bool filteredRows,
    const LexemeDossier &dossier, std::optional<int> occurrenceTotal, const QList<LexemeOccurrence> &rows, ConcordanceTrailStore &trail,
    const LexemeOccurrence &tapped, const QString &translationId, LexiconConcordance *concordance = nullptr);

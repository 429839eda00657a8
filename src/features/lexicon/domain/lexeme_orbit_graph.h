#pragma once

#include "features/lexicon/application/lexeme_collocation.h"
#include "features/lexicon/application/lexeme_orbit.h"
#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/domain/lexicon_theme_set.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "services/word_study/word_study_models.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// What a word's orbit map is built from.
struct LexemeOrbitInputs
{
    // Canonical book id -> name.
    QHash<QString, QString> bookNames;
    QList<Collocate> collocates;
    QString gloss;
    QString headword;
    // Occurrences with their English text, the verses the renderings are shown in.
    QList<LexemeOccurrence> renderedVerses;
    // Empty without a word group.
    QString groupTitle;
    // The group's words, the word itself among them; none without a group.
    std::optional<QList<LexemeChip>> groupChips;
    int renderingTotal = 0;
    QList<WordRenderingStat> renderings;
    QString strongId;
    // None when the lemma index does not know the word.
    std::optional<int> totalOccurrences;
    QString transliteration;
};

// The word at the centre ("w"), its four most frequent renderings ("r:0".."r:3") each with
// up to two verses ("v:<book>:<chapter>:<verse>"), the rest folded into "r:more", up to three
// words of its group ("p:0".."p:2") and four words found near it ("c:0".."c:3"); laid out
// on rings of 250 and 360 seeded by the id.
OrbitGraph buildLexemeOrbitGraph(const LexemeOrbitInputs &inputs);

// "r:more": the renderings beyond the first four, listed in its card.
OrbitNode otherRenderingsNode(const QList<WordRenderingStat> &renderings);

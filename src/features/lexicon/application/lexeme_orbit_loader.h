#pragma once

#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/domain/lexeme_dossier.h"
#include "features/lexicon/domain/lexeme_orbit_graph.h"
#include "services/bible_canon.h"
#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class LexiconFinderIndex;

// What a word's orbit map is gathered from; left empty, the process's services.
struct LexemeOrbitSources
{
    std::function<Task<LexemeDossier>(QString strongId, QStringList preferredSourceIds)> dossier;
    std::function<Task<QList<WordRenderingStat>>(QString strongId, QString translationId)> renderings;
    std::function<Task<int>(QString strongId, QString translationId)> renderingTotal;
    std::function<Task<std::optional<ResolvedThemeSet>>(QString strongId, QString translationId)> peerGroup;
    std::function<Task<QList<LexemeOccurrence>>(LexiconConcordanceQuery query)> concordance;
    std::function<Task<std::shared_ptr<const LexiconFinderIndex>>()> finder;
    // Verse number -> text of a chapter, for the verses the renderings are shown in.
    std::function<Task<VerseTexts>(QString bookId, int chapter, QString translationId)> chapterScripture;
    std::function<Task<QList<CanonBook>>()> canon;
};

// The word's orbit map in the translation: none when the word has neither a lexicon entry
// nor statistics. Failures of the services reach the caller.
Task<std::optional<OrbitGraph>> loadLexemeOrbitGraph(
    QStringList preferredSourceIds, QString strongId, QString translationId, LexemeOrbitSources sources = {});

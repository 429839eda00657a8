/*
 * Gathers what a word's orbit map is drawn from and hands it to buildLexemeOrbitGraph. The sources
 * are awaited one after another: the dossier comes first because it supplies the id for the later
 * queries and decides whether there is a map at all, and the verse picking comes after the
 * renderings and occurrences it combines. Each source is a replaceable function that falls back to
 * a process-wide service.
 */
#include "features/lexicon/application/lexeme_orbit_loader.h"

#include "constants/bible_translations.h"
#include "features/lexicon/application/lexeme_peer_group.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "services/bible/bible_json_service.h"
#include "services/word_study/word_study_service.h"

#include <algorithm>

namespace {

// Fills only the functions left empty, so a caller can replace a single source and keep the
// defaults for the others.
LexemeOrbitSources withOrbitDefaults(LexemeOrbitSources s)
{
    if (!s.dossier) {
        s.dossier = [](QString id, QStringList sources) { return LexiconExplorerService::dossier(std::move(id), std::move(sources)); };
    }
    if (!s.renderings) {
        s.renderings = [](QString id, QString t) { return WordStudyService::instance().renderingsForStrong(std::move(id), std::move(t)); };
    }
    if (!s.renderingTotal) {
        s.renderingTotal = [](QString id, QString t) {
            return WordStudyService::instance().renderingTotalForStrong(std::move(id), std::move(t));
        };
    }
    if (!s.peerGroup) {
        s.peerGroup = [](QString id, QString t) { return LexemePeerGroup::resolve(std::move(id), std::move(t)); };
    }
    if (!s.concordance) {
        s.concordance = [](LexiconConcordanceQuery query) { return LexiconConcordance::instance().load(std::move(query)); };
    }
    if (!s.finder) {
        s.finder = [] { return LexiconFinderIndex::load(); };
    }
    if (!s.chapterScripture) {
        s.chapterScripture = [](QString bookId, int chapter, QString translationId) {
            return BibleJsonService::instance().getChapterScripture(std::move(bookId), chapter, std::move(translationId));
        };
    }
    if (!s.canon) {
        s.canon = [] { return BibleCanon::instance().books(); };
    }
    return s;
}

} // namespace

Task<std::optional<OrbitGraph>> loadLexemeOrbitGraph(
    QStringList preferredSourceIds, QString strongId, QString translationId, LexemeOrbitSources sources)
{
    // Lives in the coroutine frame, so the function objects and whatever they capture stay alive
    // across all the awaits below.
    const LexemeOrbitSources s = withOrbitDefaults(std::move(sources));
    auto dossierTask = s.dossier(strongId, preferredSourceIds);
    const LexemeDossier dossier = co_await dossierTask;
    // Either half is enough to go on: an entry without statistics still gets a map, only without
    // occurrences and collocates.
    if (!dossier.entry && !dossier.stats) {
        co_return std::nullopt;
    }
    const QString id = dossier.strong;
    // Used for the concordance and the verse texts, which must agree on one source; the
    // renderings, their total and the peer group are asked with the translation id as passed in.
    const QString studySource = resolveWordStudySource(translationId);

    auto renderingsTask = s.renderings(id, translationId);
    const QList<WordRenderingStat> renderings = co_await renderingsTask;
    auto totalTask = s.renderingTotal(id, translationId);
    const int renderingTotal = co_await totalTask;
    auto groupTask = s.peerGroup(id, translationId);
    const std::optional<ResolvedThemeSet> group = co_await groupTask;

    QList<LexemeOccurrence> occurrences;
    QList<Collocate> collocates;
    // Without statistics both lists stay empty, and pickRenderedVerses then returns nothing
    // without reading a chapter.
    if (dossier.stats) {
        QStringList books;
        for (const LexemeBookStat &book : dossier.stats->books) {
            // Books in which the word does not occur are left out of the concordance query.
            if (book.count > 0) {
                books.append(book.bookId);
            }
        }
        auto concordanceTask = s.concordance({dossier.stats->corpus.id, id, books, studySource, 0, std::nullopt, false});
        occurrences = co_await concordanceTask;
        auto finderTask = s.finder();
        const std::shared_ptr<const LexiconFinderIndex> finder = co_await finderTask;
        // A missing index costs only the collocates; the occurrences are still used.
        if (finder) {
            collocates = LexemeCollocation::build(*finder, occurrences, id).collocates;
        }
    }

    // Sorts a copy, because the graph inputs receive the renderings in the order the service gave
    // them. Ties keep that order: counts 5, 9, 9, 2, 1 become 9, 9, 5, 2, 1, and the first four
    // are looked up in verses.
    QList<WordRenderingStat> ordered = renderings;
    std::stable_sort(ordered.begin(), ordered.end(), [](const WordRenderingStat &a, const WordRenderingStat &b) { return a.count > b.count; });
    QStringList shown;
    for (qsizetype i = 0; i < ordered.size() && i < 4; ++i) {
        shown.append(ordered[i].rendering);
    }
    auto pickTask = pickRenderedVerses(occurrences, studySource, shown, s.chapterScripture);
    const QList<LexemeOccurrence> renderedVerses = co_await pickTask;

    auto canonTask = s.canon();
    const QList<CanonBook> canon = co_await canonTask;

    LexemeOrbitInputs in;
    for (const CanonBook &book : canon) {
        in.bookNames.insert(book.id, book.name);
    }
    in.collocates = collocates;
    // Points into `dossier`, which lives until the coroutine ends. Without an entry the gloss and
    // transliteration become empty texts.
    const LexiconEntryRecord *entry = dossier.entry ? &*dossier.entry : nullptr;
    in.gloss = entry ? entry->gloss.value_or(QString()).trimmed() : QString();
    in.transliteration = entry ? entry->transliteration.value_or(QString()).trimmed() : QString();
    in.headword = dossier.headword();
    in.renderedVerses = renderedVerses;
    if (group) {
        in.groupTitle = group->set().title;
        in.groupChips = group->chips();
    }
    in.renderingTotal = renderingTotal;
    in.renderings = renderings;
    in.strongId = id;
    if (dossier.stats) {
        in.totalOccurrences = dossier.stats->record.count;
    }
    co_return buildLexemeOrbitGraph(in);
}

/*
 * Wires the lexicon page's derived values into a graph of lazily started computations and holds
 * the coroutines that work them out. Each computation pairs a function listing its inputs with a
 * task, and watches the signals after which those inputs may differ. Many values hang on the
 * dossier of the selected word: they list its revision as an input and await its future in their
 * task. The selected word, translation, filters and pins are read from the stores as a run starts
 * and handed to the task by value, so a run keeps working on one snapshot. Look-ups go through
 * replaceable dependencies, filled with the process's services where left empty.
 */
#include "features/lexicon/application/lexicon_computations.h"

#include "features/lexicon/application/lexeme_parsing_axes.h"
#include "features/lexicon/application/lexeme_peer_group.h"
#include "features/lexicon/application/lexicon_concordance_window.h"
#include "features/lexicon/application/lexicon_preferences_store.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/application/recent_lexemes_store.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "services/bible/translation_store.h"
#include "services/word_study/lexicon_service.h"
#include "services/word_study/word_study_service.h"
#include "shared/state/asset_pack_generation.h"

#include <QMap>

namespace {

// An absent text becomes an invalid QVariant, which differs from a valid one holding an empty
// string. Setting or clearing a filter therefore always shows up when inputs are compared.
QVariant optionalTextInput(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

} // namespace

// Fills the missing dependencies first, then builds the computations upstream first: watch()
// dereferences the upstream pointer at once, so the copy, dossier, parsing matrix and automatic
// comparison must exist before whatever watches them. Building starts no run; the lambdas are
// called when a value is first read.
LexiconComputations::LexiconComputations(LexiconComputationsDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    if (!m_deps.loadCopy) {
        m_deps.loadCopy = &LexemeCopy::load;
    }
    if (!m_deps.loadFinder) {
        m_deps.loadFinder = &LexiconFinderIndex::load;
    }
    if (!m_deps.concordance) {
        m_deps.concordance = &LexiconConcordance::instance();
    }
    if (!m_deps.window) {
        m_deps.window = &LexiconConcordanceWindow::instance();
    }
    if (!m_deps.lexicons) {
        m_deps.lexicons = &LexiconService::instance();
    }
    if (!m_deps.versesForRendering) {
        m_deps.versesForRendering = [](QString rendering, QString strong, QString translationId) {
            return WordStudyService::instance().versesForRendering(std::move(rendering), std::move(strong), std::move(translationId));
        };
    }
    if (!m_deps.renderingsForStrong) {
        m_deps.renderingsForStrong = [](QString strong, QString translationId) {
            return WordStudyService::instance().renderingsForStrong(std::move(strong), std::move(translationId));
        };
    }
    if (!m_deps.renderingTotalForStrong) {
        m_deps.renderingTotalForStrong = [](QString strong, QString translationId) {
            return WordStudyService::instance().renderingTotalForStrong(std::move(strong), std::move(translationId));
        };
    }
    // These pointers have no default and are captured raw by the lambdas below, so they must be
    // set and must stay alive for as long as the computations can run.
    LexiconProviders *lexicon = m_deps.lexicon;
    LexiconViewState *view = &lexicon->viewState();
    TranslationStore *translations = m_deps.translations;
    LexiconPreferencesStore *preferences = m_deps.lexiconPreferences;
    AssetPackGeneration *generation = m_deps.generation;

    // With no inputs and nothing watched, this runs once on its first read; after a failure just
    // restart() tries again. The computation is both a child of this object and held by a
    // unique_ptr: the member goes first and detaches itself from its parent, so it is not deleted
    // twice.
    m_vocabularyShape = std::make_unique<LexiconComputation<QList<LexiconVocabularyShape>>>(
        [] { return QVariantList{}; }, [this] { return vocabularyShapeTask(); }, this);
    m_corpusOverview = std::make_unique<LexiconComputation<QList<LexiconCorpusOverview>>>(
        [] { return QVariantList{}; }, [this] { return corpusOverviewTask(); }, this);

    // The whole list is a single input, so a change in order alone also brings a new run.
    m_recentChips
        = std::make_unique<LexiconComputation<QList<LexemeChip>>>([lexicon] { return QVariantList{lexicon->recentLexemes().recent()}; },
            [this, lexicon] { return recentChipsTask(lexicon->recentLexemes().recent()); }, this);
    m_recentChips->watch(&lexicon->recentLexemes(), &RecentLexemesStore::changed);

    // The task takes no generation, yet it is an input: a new generation makes the run call the
    // loader again.
    m_lexemeCopy = std::make_unique<LexiconComputation<std::shared_ptr<const LexemeCopy>>>(
        [generation] { return QVariantList{generation->generation()}; }, [this] { return copyTask(); }, this);
    m_lexemeCopy->watch(generation, &AssetPackGeneration::changed);

    m_copyEntry = std::make_unique<LexiconComputation<std::optional<LexemeCopyEntry>>>(
        [this] {
            // The copy's revision stands in for its content. copyEntryTask asks for the copy's
            // future before its first wait, so a copy started by that request is already counted
            // when the inputs are read after the start.
            return QVariantList{wordInput(), m_lexemeCopy->revision()};
        },
        [this] { return copyEntryTask(selectedWord()); }, this);
    m_copyEntry->watch(lexicon, &LexiconProviders::selectedStrongChanged);
    m_copyEntry->watch(*m_lexemeCopy);

    // The root of most of the graph. It does not depend on the translation, so switching
    // translation leaves the dossier alone and restarts just the values that list the translation
    // themselves.
    m_dossier = std::make_unique<LexiconComputation<std::optional<LexemeDossier>>>(
        [this, generation, preferences] {
            return QVariantList{wordInput(), generation->generation(), preferences->preferredSourceIds()};
        },
        [this, preferences] { return dossierTask(selectedWord(), preferences->preferredSourceIds()); }, this);
    m_dossier->watch(lexicon, &LexiconProviders::selectedStrongChanged);
    m_dossier->watch(generation, &AssetPackGeneration::changed);
    m_dossier->watch(preferences, &LexiconPreferencesStore::changed);

    m_parsingMatrix = std::make_unique<LexiconComputation<std::optional<ParsingMatrix>>>(
        [this] {
            // A revision rises when a run starts, not when it answers. If the dossier goes from
            // revision 1 to 2, its first signal restarts the matrix, which then waits on the new
            // future; the signal for the dossier's answer still shows 2 and starts nothing.
            return QVariantList{m_dossier->revision(), translationId()};
        },
        [this] { return parsingMatrixTask(translationId()); }, this);
    m_parsingMatrix->watch(*m_dossier);
    m_parsingMatrix->watch(translations, &TranslationStore::changed);

    // Reads the four filters together, so that a run works with one consistent set even if the
    // reader changes a filter while it waits.
    const auto filters = [view] {
        return OccurrenceFilters{view->bookFilter(), view->cellFilter(), view->renderingFilter(), view->concordanceLimit()};
    };
    // The word is listed beside the dossier because the search by rendering takes it directly.
    // Without a cell filter the matrix's place holds -1, a value no revision takes, so turning the
    // filter on or off is always seen as a change.
    m_occurrences = std::make_unique<LexiconComputation<QList<LexemeOccurrence>>>(
        [this, view] {
            // The matrix counts only while a cell filter reads it.
            return QVariantList{m_dossier->revision(), optionalTextInput(view->bookFilter()), optionalTextInput(view->cellFilter()),
                optionalTextInput(view->renderingFilter()), translationId(), view->concordanceLimit(), wordInput(),
                view->cellFilter() ? m_parsingMatrix->revision() : -1};
        },
        [this, filters] {
            const OccurrenceFilters now = filters();
            // Started before the inputs are read, so that its first run counts at once.
            std::optional<SharedFuture<std::optional<ParsingMatrix>>> matrix;
            // occurrencesTask awaits the matrix late, after other waits, and so could not start it
            // in time itself. Without a cell filter the matrix is not started from here at all.
            if (now.cell) {
                matrix = m_parsingMatrix->future();
            }
            return occurrencesTask(selectedWord(), now, translationId(), std::move(matrix));
        },
        this);
    m_occurrences->watch(*m_dossier);
    m_occurrences->watch(view, &LexiconViewState::changed);
    m_occurrences->watch(translations, &TranslationStore::changed);
    // Qt calls direct connections in the order they were made. For a started dossier, its own
    // handler for the selection runs first and its signal restarts this computation; when this
    // later connection fires, the inputs are equal again and no second run starts.
    m_occurrences->watch(lexicon, &LexiconProviders::selectedStrongChanged);
    m_occurrences->watch(*m_parsingMatrix);

    m_occurrenceTotal = std::make_unique<LexiconComputation<std::optional<int>>>(
        [this, view] {
            // The row limit is left out on purpose of the inputs: asking for more rows changes the
            // view state but not the total, so nothing is counted again. The translation is absent
            // too, as neither way of counting uses it.
            return QVariantList{m_dossier->revision(), optionalTextInput(view->cellFilter()), optionalTextInput(view->renderingFilter()),
                optionalTextInput(view->bookFilter())};
        },
        [this, filters] { return occurrenceTotalTask(filters()); }, this);
    m_occurrenceTotal->watch(*m_dossier);
    m_occurrenceTotal->watch(view, &LexiconViewState::changed);

    m_sources = std::make_unique<LexiconComputation<LexiconSources>>(
        [this, preferences] {
            return QVariantList{wordInput(), preferences->preferredSourceIds()};
        },
        LexiconComputation<LexiconSources>::ComputeStream([this, preferences] {
            // Without a word the stream must still deliver one empty value. A stream that closes
            // with none would leave the computation in its loading state and settle its future
            // with an error.
            const std::optional<QString> word = selectedWord();
            if (!word) {
                StreamSink<LexiconSources> empty;
                empty.add(LexiconSources{});
                empty.close();
                return empty.stream();
            }
            LexiconService &lexicons = m_deps.lexicons ? *m_deps.lexicons : LexiconService::instance();
            // Each stage replaces the previous one as the value and notifies the views; the future
            // settles with the last stage.
            return lexicons.lookupSourcesStaged(*word, preferences->preferredSourceIds());
        }),
        this);
    m_sources->watch(lexicon, &LexiconProviders::selectedStrongChanged);
    m_sources->watch(preferences, &LexiconPreferencesStore::changed);

    m_renderings = std::make_unique<LexiconComputation<LexiconRenderings>>(
        [this] {
            return QVariantList{wordInput(), translationId()};
        },
        [this] { return renderingsTask(selectedWord(), translationId()); }, this);
    m_renderings->watch(lexicon, &LexiconProviders::selectedStrongChanged);
    m_renderings->watch(translations, &TranslationStore::changed);

    m_autoComparison = std::make_unique<LexiconComputation<LexiconAutoComparison>>(
        [this, view] {
            // Whether the reader is comparing is an input because it switches this value off: the
            // task then answers with an empty result and loads no finder.
            return QVariantList{wordInput(), view->comparing(), translationId()};
        },
        [this, view] { return autoComparisonTask(selectedWord(), view->comparing(), translationId()); }, this);
    m_autoComparison->watch(lexicon, &LexiconProviders::selectedStrongChanged);
    m_autoComparison->watch(view, &LexiconViewState::changed);
    m_autoComparison->watch(translations, &TranslationStore::changed);

    m_comparisonSuggestions = std::make_unique<LexiconComputation<QList<LexemeChip>>>(
        [this, view, generation] {
            // Pinned words are an input because they are filtered out of the suggestions, so
            // pinning one removes it from the list on the next run.
            return QVariantList{wordInput(), view->pinned(), generation->generation()};
        },
        [this, view] { return suggestionsTask(selectedWord(), view->pinned()); }, this);
    m_comparisonSuggestions->watch(lexicon, &LexiconProviders::selectedStrongChanged);
    m_comparisonSuggestions->watch(view, &LexiconViewState::changed);
    m_comparisonSuggestions->watch(generation, &AssetPackGeneration::changed);

    m_authorShare = std::make_unique<LexiconComputation<AuthorShare>>(
        [this] { return QVariantList{m_dossier->revision()}; }, [this] { return authorShareTask(); }, this);
    m_authorShare->watch(*m_dossier);

    m_comparison = std::make_unique<LexiconComputation<LexemeComparison>>(
        [this, view, generation] {
            // The third input depends on the mode. While the reader compares, it is the pinned
            // list, and the automatic partners do not matter; otherwise it is the partners'
            // revision, and a change of pins alone restarts nothing.
            return QVariantList{wordInput(), view->comparing(),
                view->comparing() ? QVariant(view->pinned()) : QVariant(m_autoComparison->revision()), generation->generation()};
        },
        [this, view] {
            // The automatic partners start before the inputs are read, so that their first
            // run counts at once.
            std::optional<SharedFuture<LexiconAutoComparison>> partners;
            // An engaged `partners` also tells comparisonTask to use the automatic list in place
            // of the pinned one it is handed.
            if (!view->comparing()) {
                partners = m_autoComparison->future();
            }
            return comparisonTask(selectedWord(), view->pinned(), std::move(partners));
        },
        this);
    m_comparison->watch(lexicon, &LexiconProviders::selectedStrongChanged);
    m_comparison->watch(view, &LexiconViewState::changed);
    m_comparison->watch(*m_autoComparison);
    m_comparison->watch(generation, &AssetPackGeneration::changed);

    m_collocation = std::make_unique<LexiconComputation<CollocationField>>(
        [this] {
            // The selected word is not listed by itself: a new word gives the dossier a new
            // revision, which covers it.
            return QVariantList{m_dossier->revision(), translationId()};
        },
        [this] { return collocationTask(translationId()); }, this);
    m_collocation->watch(*m_dossier);
    m_collocation->watch(translations, &TranslationStore::changed);

    m_peerGroup = std::make_unique<LexiconComputation<std::optional<ResolvedThemeSet>>>(
        [this] {
            // The generation is not an input here, so a new one does not by itself make the peer
            // group run again.
            return QVariantList{wordInput(), translationId()};
        },
        [this] { return peerGroupTask(selectedWord(), translationId()); }, this);
    m_peerGroup->watch(lexicon, &LexiconProviders::selectedStrongChanged);
    m_peerGroup->watch(translations, &TranslationStore::changed);
}

LexiconComputations::~LexiconComputations() = default;

// An empty number counts as no selection, so the tasks below need to test the optional alone. The
// result is a copy and stays valid when the selection changes during a wait.
std::optional<QString> LexiconComputations::selectedWord() const
{
    const std::optional<QString> &word = m_deps.lexicon->selectedStrong();
    return word && !word->isEmpty() ? word : std::nullopt;
}

QVariant LexiconComputations::wordInput() const
{
    return optionalTextInput(selectedWord());
}

QString LexiconComputations::translationId() const
{
    return m_deps.translations->translationId();
}

// Adds the lexicon service to an index and a copy that the caller has loaded. It reads a member,
// so a task that calls it after a wait needs this object to be alive still; peerGroupTask builds
// the same structure from locals instead.
LexemeChipSources LexiconComputations::chipSources(std::shared_ptr<const LexemeIndex> index, std::shared_ptr<const LexemeCopy> copy) const
{
    return LexemeChipSources{std::move(index), std::move(copy), m_deps.lexicons};
}

// Setting the same source again emits nothing, which keeps a view that writes back what it reads
// from looping. No computation in this file lists the choice as an input, so changing it restarts
// none of them.
void LexiconComputations::setSelectedSource(const std::optional<QString> &sourceId)
{
    if (sourceId == m_selectedSource) {
        return;
    }
    m_selectedSource = sourceId;
    Q_EMIT selectedSourceChanged();
}

// Wraps the shared future in a task, so that it can be awaited like the other loaders and also be
// handed to the dossier builder as a loading function.
Task<std::shared_ptr<const LexemeIndex>> LexiconComputations::lemmaIndexTask()
{
    const SharedFuture<std::shared_ptr<const LexemeIndex>> index = m_deps.lexicon->lemmaIndex();
    co_return co_await index;
}

Task<QList<LexiconVocabularyShape>> LexiconComputations::vocabularyShapeTask()
{
    auto loading = lemmaIndexTask();
    const std::shared_ptr<const LexemeIndex> index = co_await loading;
    // A missing index gives an empty list, a regular answer and not an error state.
    co_return index ? lexiconVocabularyShapes(*index) : QList<LexiconVocabularyShape>();
}

Task<QList<LexiconCorpusOverview>> LexiconComputations::corpusOverviewTask()
{
    auto loading = lemmaIndexTask();
    const std::shared_ptr<const LexemeIndex> index = co_await loading;
    co_return index ? lexiconCorpusOverviews(*index) : QList<LexiconCorpusOverview>();
}

Task<QList<LexemeChip>> LexiconComputations::recentChipsTask(QStringList recent)
{
    QList<LexemeChip> chips;
    // With fewer than two words nothing would be left after the first is skipped, so the index and
    // the copy are not loaded.
    if (recent.size() < 2) {
        co_return chips;
    }
    auto indexing = lemmaIndexTask();
    std::shared_ptr<const LexemeIndex> index = co_await indexing;
    auto copying = m_deps.loadCopy();
    std::shared_ptr<const LexemeCopy> copy = co_await copying;
    // The most recent word is the resume card's.
    for (qsizetype i = 1; i < recent.size(); ++i) {
        // Index and copy are passed as copied shared pointers, not moved, because the next round
        // needs them again. Chips are resolved one at a time, which keeps them in order of
        // recency; with three recent words, the second and third are looked up.
        auto resolving = resolveChip(recent.at(i), chipSources(index, copy));
        if (std::optional<LexemeChip> chip = co_await resolving) {
            chips.append(std::move(*chip));
        }
    }
    co_return chips;
}

Task<std::shared_ptr<const LexemeCopy>> LexiconComputations::copyTask()
{
    auto loading = m_deps.loadCopy();
    co_return co_await loading;
}

Task<LexiconRenderings> LexiconComputations::renderingsTask(std::optional<QString> word, QString translationId)
{
    LexiconRenderings renderings;
    if (!word) {
        co_return renderings;
    }
    // The list and the total come from two separate look-ups, one after the other. If either
    // fails, the whole run fails and no half-filled result is published.
    auto listing = m_deps.renderingsForStrong(*word, translationId);
    renderings.stats = co_await listing;
    auto counting = m_deps.renderingTotalForStrong(*word, translationId);
    renderings.total = co_await counting;
    co_return renderings;
}

Task<LexiconAutoComparison> LexiconComputations::autoComparisonTask(
    std::optional<QString> word, bool comparing, QString translationId)
{
    LexiconAutoComparison partners;
    // No word, or a comparison the reader has set up, gives empty partners before anything is
    // loaded.
    if (!word || comparing) {
        co_return partners;
    }
    auto loading = m_deps.loadFinder();
    const std::shared_ptr<const LexiconFinderIndex> finder = co_await loading;
    if (!finder) {
        co_return partners;
    }
    for (const FinderLemma &lemma : finder->sharedEnglishWith(*word, translationId)) {
        partners.strongs.append(lemma.id);
    }
    // The English word is filled in just when there are partners for it to explain, so an empty
    // partner list never comes with a heading word.
    if (!partners.strongs.isEmpty()) {
        partners.english = finder->topRenderingFor(*word, translationId);
    }
    co_return partners;
}

// Collects chips from the theme sets that contain the word, leaving out the word itself, words of
// the other language and those already pinned. Catalog, index and copy are awaited in turn, and a
// failure in any of them fails the run.
Task<QList<LexemeChip>> LexiconComputations::suggestionsTask(std::optional<QString> word, QStringList pinned)
{
    QList<LexemeChip> suggestions;
    if (!word) {
        co_return suggestions;
    }
    const SharedFuture<LexiconThemeCatalog> catalog = m_deps.lexicon->themeCatalog();
    const LexiconThemeCatalog loaded = co_await catalog;
    auto indexing = lemmaIndexTask();
    std::shared_ptr<const LexemeIndex> index = co_await indexing;
    auto copying = m_deps.loadCopy();
    std::shared_ptr<const LexemeCopy> copy = co_await copying;
    auto resolving = resolveThemeSets(loaded.containing(*word), chipSources(std::move(index), std::move(copy)));
    const QList<ResolvedThemeSet> sets = co_await resolving;
    // The language is read from the number's first letter, since the word has no chip of its own
    // at this point.
    const bool hebrew = word->startsWith(QLatin1Char('H'));
    // Number -> chip, in the order numbers were first met; a later chip of a number met
    // again takes its place.
    QStringList order;
    QHash<QString, LexemeChip> byNumber;
    for (const ResolvedThemeSet &set : sets) {
        const QList<LexemeChip> &chips = set.chips();
        // A set whose listing of the word did not resolve says nothing about it.
        if (std::none_of(chips.cbegin(), chips.cend(), [&](const LexemeChip &chip) { return chip.strong == *word; })) {
            continue;
        }
        for (const LexemeChip &chip : chips) {
            // Skipping pinned words here, before they are recorded, also keeps them out of
            // `order`, so the final loop finds a chip for each number it looks up.
            if (chip.strong == *word || chip.isHebrew() != hebrew || pinned.contains(chip.strong)) {
                continue;
            }
            // The position is fixed at the first meeting while the insert below overwrites the
            // chip. For sets giving A, B and then A again, the result is A, B with A's later chip.
            if (!byNumber.contains(chip.strong)) {
                order.append(chip.strong);
            }
            byNumber.insert(chip.strong, chip);
        }
    }
    for (const QString &strong : std::as_const(order)) {
        suggestions.append(byNumber.value(strong));
    }
    co_return suggestions;
}

// Finds the word's entry in the shared copy. Without a word it returns before asking for the copy,
// so an empty selection does not start that load.
Task<std::optional<LexemeCopyEntry>> LexiconComputations::copyEntryTask(std::optional<QString> word)
{
    if (!word) {
        co_return std::nullopt;
    }
    const SharedFuture<std::shared_ptr<const LexemeCopy>> copying = m_lexemeCopy->future();
    const std::shared_ptr<const LexemeCopy> copy = co_await copying;
    const LexemeCopyEntry *entry = copy ? copy->forStrong(*word) : nullptr;
    // The entry is returned by value: the pointer leads into the copy, which this coroutine holds
    // just until it ends.
    co_return entry ? std::optional<LexemeCopyEntry>(*entry) : std::nullopt;
}

Task<std::optional<LexemeDossier>> LexiconComputations::dossierTask(std::optional<QString> word, QStringList sourceOrder)
{
    if (!word) {
        co_return std::nullopt;
    }
    // The index is passed as a function to call, not as a loaded value, so this task does not wait
    // for it before the building begins.
    LexemeDossierSources sources{[this] { return lemmaIndexTask(); }, m_deps.lexicons};
    auto building = LexiconExplorerService::dossier(*word, std::move(sourceOrder), std::move(sources));
    co_return co_await building;
}

// Requires `dossier.stats` to be set, since the corpus id is read through it; both callers return
// early when it is missing. The dossier is taken by value so that the coroutine has its own across
// the wait.
Task<QList<LexemeOccurrence>> LexiconComputations::allRows(LexemeDossier dossier, QString translationId)
{
    // Only the tokens are read: no chapter text is fetched.
    auto loading = m_deps.concordance->load(LexiconConcordanceQuery{
        dossier.stats->corpus.id, dossier.strong, dossier.attestedBookIds(), translationId, 0, std::nullopt, false});
    co_return co_await loading;
}

// Builds the matrix from the tokens of all the word's rows, whatever filters the page has set, so
// the matrix stays the same while the reader narrows the list.
Task<std::optional<ParsingMatrix>> LexiconComputations::parsingMatrixTask(QString translationId)
{
    const SharedFuture<std::optional<LexemeDossier>> building = m_dossier->future();
    const std::optional<LexemeDossier> dossier = co_await building;
    // A dossier without statistics has no corpus to read from, so there is no matrix, which
    // occurrencesTask takes as a reason to leave its rows unfiltered.
    if (!dossier || !dossier->stats) {
        co_return std::nullopt;
    }
    auto loading = allRows(*dossier, translationId);
    const QList<LexemeOccurrence> rows = co_await loading;
    QList<LexemeToken> tokens;
    for (const LexemeOccurrence &row : rows) {
        // Each matched token is added separately: a verse that has the word twice contributes two
        // tokens. at() requires the index to be in range, so rows must come with indexes that fit
        // their tokens.
        for (const int index : row.matchIndexes) {
            tokens.append(row.tokens.at(index));
        }
    }
    // Stays empty for a Greek word, which also spares it the look-up of its lexicon entries.
    std::optional<LexicalGender> gender;
    if (dossier->isHebrew()) {
        auto looking = m_deps.lexicons->lookupAllForStrong(dossier->strong);
        const QList<LexiconEntryRecord> entries = co_await looking;
        gender = LexicalGenderLookup::fromEntries(entries);
    }
    co_return ParsingMatrix::build(dossier->isHebrew(), gender, tokens);
}

// Narrows the rows in three steps: first the books worth reading, then the rows fetched from them,
// then the rows dropped by rendering and by cell. Choosing the books first keeps the costly fetch
// small, and the matrix is awaited last because it matters to the cell filter alone.
Task<QList<LexemeOccurrence>> LexiconComputations::occurrencesTask(std::optional<QString> word, OccurrenceFilters filters,
    QString translationId, std::optional<SharedFuture<std::optional<ParsingMatrix>>> matrix)
{
    QList<LexemeOccurrence> rows;
    const SharedFuture<std::optional<LexemeDossier>> building = m_dossier->future();
    const std::optional<LexemeDossier> dossier = co_await building;
    if (!dossier || !dossier->stats) {
        co_return rows;
    }
    // Empty here means there is no rendering filter, while an engaged but empty set means the
    // filter matched no verse. In the second case no book passes the test below and the task ends
    // without fetching rows.
    std::optional<QSet<QString>> renderedIn;
    QSet<QString> renderingBooks;
    if (filters.rendering) {
        auto finding = m_deps.versesForRendering(*filters.rendering, word.value_or(QString()), translationId);
        renderedIn = co_await finding;
        // Keys have the form book:chapter:verse, so the part before the first colon is the book.
        // From a key ending in ":3:16" just the book id is kept, once for however many of its
        // verses match.
        for (const QString &key : std::as_const(*renderedIn)) {
            renderingBooks.insert(key.section(QLatin1Char(':'), 0, 0));
        }
    }
    QStringList books;
    for (const QString &bookId : dossier->attestedBookIds()) {
        // A book must pass both filters, and an unset filter lets any book through. The books keep
        // the order in which the dossier lists them.
        if ((!filters.book || bookId == *filters.book) && (!renderedIn || renderingBooks.contains(bookId))) {
            books.append(bookId);
        }
    }
    if (books.isEmpty()) {
        co_return rows;
    }
    // The cell and rendering filters must see every row to know which survive.
    const std::optional<int> limit = filters.cell || filters.rendering ? std::nullopt : std::optional<int>(filters.limit);
    // A limit applied this early would cut rows before the filters see them: of the first 50 rows
    // perhaps 2 would survive although later rows match too. With a cell or rendering filter the
    // surviving rows are therefore returned in full, beyond the limit if need be.
    auto windowing = m_deps.window->window(books, limit, dossier->stats->corpus.id, dossier->strong, translationId);
    rows = co_await windowing;
    if (renderedIn) {
        // Fetching by book brings in verses without the rendering, so each row is checked by its
        // own key. The key built here must keep the exact form used in the set, or all rows would
        // be dropped.
        rows.removeIf([&](const LexemeOccurrence &row) {
            return !renderedIn->contains(
                row.bookId + QLatin1Char(':') + QString::number(row.chapter) + QLatin1Char(':') + QString::number(row.verse));
        });
    }
    if (filters.cell && matrix) {
        const std::optional<ParsingMatrix> parsed = co_await *matrix;
        // Without a matrix the cell cannot be told: the rows stand.
        if (parsed) {
            // A row stays if at least one of its matched tokens falls into the cell, so a verse
            // with a singular and a plural form appears under both. A row without matched tokens
            // is dropped, as none_of is true for an empty range. Axes and gender come from the
            // matrix itself, so they need not be worked out again.
            rows.removeIf([&](const LexemeOccurrence &row) {
                return std::none_of(row.matchIndexes.cbegin(), row.matchIndexes.cend(),
                    [&](int index) { return tokenMatchesCell(row.tokens.at(index), parsed->axes, *filters.cell, parsed->gender); });
            });
        }
    }
    co_return rows;
}

// Gives the number of rows without loading them, which works for the whole word or for one book. A
// cell or rendering filter would need the rows themselves, so the answer is then none, meaning
// unknown and not zero.
Task<std::optional<int>> LexiconComputations::occurrenceTotalTask(OccurrenceFilters filters)
{
    const SharedFuture<std::optional<LexemeDossier>> building = m_dossier->future();
    const std::optional<LexemeDossier> dossier = co_await building;
    if (!dossier || !dossier->stats || filters.cell || filters.rendering) {
        co_return std::nullopt;
    }
    // The statistics used below give one figure for the whole corpus, so a single book has to be
    // counted by the concordance.
    if (filters.book) {
        auto counting = m_deps.concordance->countRows({*filters.book}, dossier->stats->corpus.id, dossier->strong);
        co_return co_await counting;
    }
    // A concordance row is one verse.
    co_return dossier->stats->record.verseCount;
}

Task<AuthorShare> LexiconComputations::authorShareTask()
{
    const SharedFuture<std::optional<LexemeDossier>> building = m_dossier->future();
    const std::optional<LexemeDossier> dossier = co_await building;
    // Without a dossier or statistics the share is a default one, so views get a value and not an
    // error.
    co_return dossier && dossier->stats ? AuthorShare::from(*dossier->stats) : AuthorShare{};
}

// Compares the selected word with either the pinned words or the automatic partners. The selected
// word comes first in the list, followed by the partners in their given order.
Task<LexemeComparison> LexiconComputations::comparisonTask(
    std::optional<QString> word, QStringList pinned, std::optional<SharedFuture<LexiconAutoComparison>> partners)
{
    QStringList numbers;
    if (word) {
        numbers.append(*word);
    }
    // The automatic partners replace the pinned words entirely; the two lists are never mixed.
    if (partners) {
        const LexiconAutoComparison automatic = co_await *partners;
        pinned = automatic.strongs;
    }
    for (const QString &partner : std::as_const(pinned)) {
        // Keeps the selected word from appearing twice when it is pinned as well: word A with pins
        // A and B gives A, B. Without a selected word the pins are compared among themselves.
        if (partner != word.value_or(QString())) {
            numbers.append(partner);
        }
    }
    // Tested before the index and the finder are loaded, so a word without partners costs no
    // loading and gives an empty comparison.
    if (numbers.size() < 2) {
        co_return LexemeComparison{};
    }
    auto indexing = lemmaIndexTask();
    const std::shared_ptr<const LexemeIndex> index = co_await indexing;
    auto loading = m_deps.loadFinder();
    const std::shared_ptr<const LexiconFinderIndex> finder = co_await loading;
    if (!index || !finder) {
        co_return LexemeComparison{};
    }
    co_return LexemeComparison::build(*finder, *index, numbers);
}

// Works on the tokens of all the word's rows, like the parsing matrix, and ignores the page's
// filters. The rows are loaded before the finder, and a missing finder gives an empty field and
// not an error.
Task<CollocationField> LexiconComputations::collocationTask(QString translationId)
{
    const SharedFuture<std::optional<LexemeDossier>> building = m_dossier->future();
    const std::optional<LexemeDossier> dossier = co_await building;
    if (!dossier || !dossier->stats) {
        co_return CollocationField{};
    }
    auto loading = allRows(*dossier, translationId);
    const QList<LexemeOccurrence> rows = co_await loading;
    auto finding = m_deps.loadFinder();
    const std::shared_ptr<const LexiconFinderIndex> finder = co_await finding;
    co_return finder ? LexemeCollocation::build(*finder, rows, dossier->strong) : CollocationField{};
}

Task<std::optional<ResolvedThemeSet>> LexiconComputations::peerGroupTask(std::optional<QString> word, QString translationId)
{
    if (!word) {
        co_return std::nullopt;
    }
    // Taken before the first wait: a run overtaken by the page's end outlives this object.
    LexiconService *lexicons = m_deps.lexicons;
    // Copies of the loader functions, because they are called after a wait and must not be read
    // through this object then. lemmaIndexTask is a member too, but it is called before the first
    // wait.
    auto loadCopy = m_deps.loadCopy;
    auto loadFinder = m_deps.loadFinder;
    auto indexing = lemmaIndexTask();
    std::shared_ptr<const LexemeIndex> index = co_await indexing;
    auto copying = loadCopy();
    std::shared_ptr<const LexemeCopy> copy = co_await copying;
    auto finding = loadFinder();
    std::shared_ptr<const LexiconFinderIndex> finder = co_await finding;
    // The locals are moved in, as this is their last use. If the finder is null, resolve loads one
    // itself, and does so after trying the built-in groups.
    auto resolving = LexemePeerGroup::resolve(
        *word, translationId, LexemePeerGroupSources{LexemeChipSources{std::move(index), std::move(copy), lexicons}, std::move(finder)});
    co_return co_await resolving;
}

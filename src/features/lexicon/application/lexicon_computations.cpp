#include "features/lexicon/application/lexicon_computations.h"

#include "features/bible/application/lexicon_preferences_store.h"
#include "features/bible/application/translation_store.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/application/recent_lexemes_store.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "services/word_study/lexicon_service.h"
#include "services/word_study/word_study_service.h"
#include "shared/state/asset_pack_generation.h"

#include <QMap>

namespace {

QVariant optionalTextInput(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

} // namespace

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
    LexiconProviders *lexicon = m_deps.lexicon;
    LexiconViewState *view = &lexicon->viewState();
    TranslationStore *translations = m_deps.translations;
    LexiconPreferencesStore *preferences = m_deps.lexiconPreferences;
    AssetPackGeneration *generation = m_deps.generation;

    m_vocabularyShape = std::make_unique<LexiconComputation<QList<LexiconVocabularyShape>>>(
        [] { return QVariantList{}; }, [this] { return vocabularyShapeTask(); }, this);
    m_corpusOverview = std::make_unique<LexiconComputation<QList<LexiconCorpusOverview>>>(
        [] { return QVariantList{}; }, [this] { return corpusOverviewTask(); }, this);

    m_recentChips = std::make_unique<LexiconComputation<QList<LexemeChip>>>(
        [lexicon] { return QVariantList{lexicon->recentLexemes().recent()}; },
        [this, lexicon] { return recentChipsTask(lexicon->recentLexemes().recent()); }, this);
    m_recentChips->watch(&lexicon->recentLexemes(), &RecentLexemesStore::changed);

    m_lexemeCopy = std::make_unique<LexiconComputation<std::shared_ptr<const LexemeCopy>>>(
        [generation] { return QVariantList{generation->generation()}; }, [this] { return copyTask(); }, this);
    m_lexemeCopy->watch(generation, &AssetPackGeneration::changed);

    m_sources = std::make_unique<LexiconComputation<LexiconSources>>(
        [this, preferences] { return QVariantList{wordInput(), preferences->preferredSourceIds()}; },
        LexiconComputation<LexiconSources>::ComputeStream([this, preferences] {
            const std::optional<QString> word = selectedWord();
            if (!word) {
                StreamSink<LexiconSources> empty;
                empty.add(LexiconSources{});
                empty.close();
                return empty.stream();
            }
            LexiconService &lexicons = m_deps.lexicons ? *m_deps.lexicons : LexiconService::instance();
            return lexicons.lookupSourcesStaged(*word, preferences->preferredSourceIds());
        }),
        this);
    m_sources->watch(lexicon, &LexiconProviders::selectedStrongChanged);
    m_sources->watch(preferences, &LexiconPreferencesStore::changed);

    m_renderings = std::make_unique<LexiconComputation<LexiconRenderings>>(
        [this] { return QVariantList{wordInput(), translationId()}; },
        [this] { return renderingsTask(selectedWord(), translationId()); }, this);
    m_renderings->watch(lexicon, &LexiconProviders::selectedStrongChanged);
    m_renderings->watch(translations, &TranslationStore::changed);

    m_autoComparison = std::make_unique<LexiconComputation<LexiconAutoComparison>>(
        [this, view] { return QVariantList{wordInput(), view->comparing(), translationId()}; },
        [this, view] { return autoComparisonTask(selectedWord(), view->comparing(), translationId()); }, this);
    m_autoComparison->watch(lexicon, &LexiconProviders::selectedStrongChanged);
    m_autoComparison->watch(view, &LexiconViewState::changed);
    m_autoComparison->watch(translations, &TranslationStore::changed);

    m_comparisonSuggestions = std::make_unique<LexiconComputation<QList<LexemeChip>>>(
        [this, view, generation] { return QVariantList{wordInput(), view->pinned(), generation->generation()}; },
        [this, view] { return suggestionsTask(selectedWord(), view->pinned()); }, this);
    m_comparisonSuggestions->watch(lexicon, &LexiconProviders::selectedStrongChanged);
    m_comparisonSuggestions->watch(view, &LexiconViewState::changed);
    m_comparisonSuggestions->watch(generation, &AssetPackGeneration::changed);
}

LexiconComputations::~LexiconComputations() = default;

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

LexemeChipSources LexiconComputations::chipSources(std::shared_ptr<const LexemeIndex> index, std::shared_ptr<const LexemeCopy> copy) const
{
    return LexemeChipSources{std::move(index), std::move(copy), m_deps.lexicons};
}

void LexiconComputations::setSelectedSource(const std::optional<QString> &sourceId)
{
    if (sourceId == m_selectedSource) {
        return;
    }
    m_selectedSource = sourceId;
    Q_EMIT selectedSourceChanged();
}

QCoro::Task<std::shared_ptr<const LexemeIndex>> LexiconComputations::lemmaIndexTask()
{
    const SharedFuture<std::shared_ptr<const LexemeIndex>> index = m_deps.lexicon->lemmaIndex();
    co_return co_await index;
}

QCoro::Task<QList<LexiconVocabularyShape>> LexiconComputations::vocabularyShapeTask()
{
    auto loading = lemmaIndexTask();
    const std::shared_ptr<const LexemeIndex> index = co_await loading;
    co_return index ? lexiconVocabularyShapes(*index) : QList<LexiconVocabularyShape>();
}

QCoro::Task<QList<LexiconCorpusOverview>> LexiconComputations::corpusOverviewTask()
{
    auto loading = lemmaIndexTask();
    const std::shared_ptr<const LexemeIndex> index = co_await loading;
    co_return index ? lexiconCorpusOverviews(*index) : QList<LexiconCorpusOverview>();
}

QCoro::Task<QList<LexemeChip>> LexiconComputations::recentChipsTask(QStringList recent)
{
    QList<LexemeChip> chips;
    if (recent.size() < 2) {
        co_return chips;
    }
    auto indexing = lemmaIndexTask();
    std::shared_ptr<const LexemeIndex> index = co_await indexing;
    auto copying = m_deps.loadCopy();
    std::shared_ptr<const LexemeCopy> copy = co_await copying;
    // The most recent word is the resume card's.
    for (qsizetype i = 1; i < recent.size(); ++i) {
        auto resolving = resolveChip(recent.at(i), chipSources(index, copy));
        if (std::optional<LexemeChip> chip = co_await resolving) {
            chips.append(std::move(*chip));
        }
    }
    co_return chips;
}

QCoro::Task<std::shared_ptr<const LexemeCopy>> LexiconComputations::copyTask()
{
    auto loading = m_deps.loadCopy();
    co_return co_await loading;
}

QCoro::Task<LexiconRenderings> LexiconComputations::renderingsTask(std::optional<QString> word, QString translationId)
{
    LexiconRenderings renderings;
    if (!word) {
        co_return renderings;
    }
    auto listing = m_deps.renderingsForStrong(*word, translationId);
    renderings.stats = co_await listing;
    auto counting = m_deps.renderingTotalForStrong(*word, translationId);
    renderings.total = co_await counting;
    co_return renderings;
}

QCoro::Task<LexiconAutoComparison> LexiconComputations::autoComparisonTask(std::optional<QString> word, bool comparing, QString translationId)
{
    LexiconAutoComparison partners;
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
    if (!partners.strongs.isEmpty()) {
        partners.english = finder->topRenderingFor(*word, translationId);
    }
    co_return partners;
}

QCoro::Task<QList<LexemeChip>> LexiconComputations::suggestionsTask(std::optional<QString> word, QStringList pinned)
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
            if (chip.strong == *word || chip.isHebrew() != hebrew || pinned.contains(chip.strong)) {
                continue;
            }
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

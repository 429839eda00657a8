#pragma once

#include "features/lexicon/application/lexicon_computation.h"
#include "features/lexicon/application/author_share.h"
#include "features/lexicon/application/lexeme_collocation.h"
#include "features/lexicon/application/lexeme_comparison.h"
#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/application/parsing_matrix.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/domain/lexeme_dossier.h"
#include "features/lexicon/domain/lexicon_landing.h"
#include "features/lexicon/domain/lexicon_theme_set.h"
#include "services/word_study/lexicon_sources.h"
#include "services/word_study/word_study_models.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class AssetPackGeneration;
class LexemeCopy;
class LexemeIndex;
class LexiconConcordanceWindow;
class LexiconFinderIndex;
class LexiconPreferencesStore;
class LexiconProviders;
class LexiconService;
class TranslationStore;
struct LexiconThemeCatalog;

// The other words one English word renders in the reader's translation, offered for
// comparison while the reader has pinned nothing.
struct LexiconAutoComparison
{
    // The shared English word; none without partners.
    std::optional<QString> english;
    QStringList strongs;

    bool operator==(const LexiconAutoComparison &) const = default;
};

// How the reader's translation renders the word, and how many renderings there are.
struct LexiconRenderings
{
    QList<WordRenderingStat> stats;
    int total = 0;

    bool operator==(const LexiconRenderings &) const = default;
};

struct LexiconComputationsDeps
{
    // Required: the selected word, the view state, the lemma index, the theme catalog and
    // the recent words.
    LexiconProviders *lexicon = nullptr;
    // Required: the main translation.
    TranslationStore *translations = nullptr;
    // Required: the reader's lexicon source order.
    LexiconPreferencesStore *lexiconPreferences = nullptr;
    // Required: values read from asset files are worked out again when it rises.
    AssetPackGeneration *generation = nullptr;
    // Default: LexiconService::instance().
    LexiconService *lexicons = nullptr;
    // Defaults: the process's loads.
    std::function<Task<std::shared_ptr<const LexemeCopy>>()> loadCopy;
    std::function<Task<std::shared_ptr<const LexiconFinderIndex>>()> loadFinder;
    // Default: LexiconConcordance::instance().
    LexiconConcordance *concordance = nullptr;
    // Default: LexiconConcordanceWindow::instance().
    LexiconConcordanceWindow *window = nullptr;
    // Defaults: WordStudyService::instance().
    std::function<Task<QSet<QString>>(QString rendering, QString strong, QString translationId)> versesForRendering;
    std::function<Task<QList<WordRenderingStat>>(QString strong, QString translationId)> renderingsForStrong;
    std::function<Task<int>(QString strong, QString translationId)> renderingTotalForStrong;
};

// The values the lexeme page and the lexicon landing page watch, each a computation that
// starts on its first read and runs again when what it reads changes. Without a selected
// word (none or empty) each word value is its empty value. Lives as long as the provider
// container.
class LexiconComputations : public QObject
{
    Q_OBJECT

public:
    explicit LexiconComputations(LexiconComputationsDeps deps, QObject *parent = nullptr);
    ~LexiconComputations() override;

    // The selected word, or none when none or empty.
    std::optional<QString> selectedWord() const;

    // ---- The landing page ----
    // Greek first; computed once.
    LexiconComputation<QList<LexiconVocabularyShape>> &vocabularyShape() { return *m_vocabularyShape; }
    LexiconComputation<QList<LexiconCorpusOverview>> &corpusOverview() { return *m_corpusOverview; }
    // The recent words after the most recent one (which the resume card offers), as chips.
    LexiconComputation<QList<LexemeChip>> &recentChips() { return *m_recentChips; }

    // ---- The lexeme page ----
    LexiconComputation<std::shared_ptr<const LexemeCopy>> &lexemeCopy() { return *m_lexemeCopy; }
    // The selected word's copy entry, looked up exactly as selected.
    LexiconComputation<std::optional<LexemeCopyEntry>> &copyEntry() { return *m_copyEntry; }
    LexiconComputation<std::optional<LexemeDossier>> &dossier() { return *m_dossier; }
    // Over every occurrence of the word: started only when read.
    LexiconComputation<std::optional<ParsingMatrix>> &parsingMatrix() { return *m_parsingMatrix; }
    // The concordance rows shown, narrowed by the view state's filters, in windows.
    LexiconComputation<QList<LexemeOccurrence>> &occurrences() { return *m_occurrences; }
    // How many rows the concordance holds; none when only filtering every row could tell.
    LexiconComputation<std::optional<int>> &occurrenceTotal() { return *m_occurrenceTotal; }
    // The lexicon entries of every source, in stages (built-in first, online after).
    LexiconComputation<LexiconSources> &sources() { return *m_sources; }
    // The source the definition card shows; none at first.
    const std::optional<QString> &selectedSource() const { return m_selectedSource; }
    void setSelectedSource(const std::optional<QString> &sourceId);
    LexiconComputation<LexiconRenderings> &renderings() { return *m_renderings; }
    LexiconComputation<LexiconAutoComparison> &autoComparison() { return *m_autoComparison; }
    // ---- The lexeme page's charts ----
    LexiconComputation<AuthorShare> &authorShare() { return *m_authorShare; }
    // The word beside the pinned words while comparing, else beside its automatic partners.
    LexiconComputation<LexemeComparison> &comparison() { return *m_comparison; }
    // Over every occurrence of the word: started only when read.
    LexiconComputation<CollocationField> &collocation() { return *m_collocation; }
    LexiconComputation<std::optional<ResolvedThemeSet>> &peerGroup() { return *m_peerGroup; }
    // Words that share a theme set with the selected one, unpinned, for pinning.
    LexiconComputation<QList<LexemeChip>> &comparisonSuggestions() { return *m_comparisonSuggestions; }

Q_SIGNALS:
    void selectedSourceChanged();

private:
    QVariant wordInput() const;
    QString translationId() const;
    LexemeChipSources chipSources(std::shared_ptr<const LexemeIndex> index, std::shared_ptr<const LexemeCopy> copy) const;

    Task<std::shared_ptr<const LexemeIndex>> lemmaIndexTask();
    Task<QList<LexiconVocabularyShape>> vocabularyShapeTask();
    Task<QList<LexiconCorpusOverview>> corpusOverviewTask();
    Task<QList<LexemeChip>> recentChipsTask(QStringList recent);
    Task<std::shared_ptr<const LexemeCopy>> copyTask();
    Task<std::optional<LexemeCopyEntry>> copyEntryTask(std::optional<QString> word);
    Task<std::optional<LexemeDossier>> dossierTask(std::optional<QString> word, QStringList sourceOrder);
    Task<std::optional<ParsingMatrix>> parsingMatrixTask(QString translationId);
    struct OccurrenceFilters
    {
        std::optional<QString> book;
        std::optional<QString> cell;
        std::optional<QString> rendering;
        int limit = 0;
    };
    Task<QList<LexemeOccurrence>> occurrencesTask(std::optional<QString> word, OccurrenceFilters filters, QString translationId,
        std::optional<SharedFuture<std::optional<ParsingMatrix>>> matrix);
    Task<std::optional<int>> occurrenceTotalTask(OccurrenceFilters filters);
    // Every row of the word over its attested books, without English.
    Task<QList<LexemeOccurrence>> allRows(LexemeDossier dossier, QString translationId);
    Task<LexiconRenderings> renderingsTask(std::optional<QString> word, QString translationId);
    Task<LexiconAutoComparison> autoComparisonTask(std::optional<QString> word, bool comparing, QString translationId);
    Task<AuthorShare> authorShareTask();
    Task<LexemeComparison> comparisonTask(
        std::optional<QString> word, QStringList pinned, std::optional<SharedFuture<LexiconAutoComparison>> partners);
    Task<CollocationField> collocationTask(QString translationId);
    Task<std::optional<ResolvedThemeSet>> peerGroupTask(std::optional<QString> word, QString translationId);
    Task<QList<LexemeChip>> suggestionsTask(std::optional<QString> word, QStringList pinned);

    LexiconComputationsDeps m_deps;
    std::optional<QString> m_selectedSource;
    std::unique_ptr<LexiconComputation<QList<LexiconVocabularyShape>>> m_vocabularyShape;
    std::unique_ptr<LexiconComputation<QList<LexiconCorpusOverview>>> m_corpusOverview;
    std::unique_ptr<LexiconComputation<QList<LexemeChip>>> m_recentChips;
    std::unique_ptr<LexiconComputation<std::shared_ptr<const LexemeCopy>>> m_lexemeCopy;
    std::unique_ptr<LexiconComputation<LexiconSources>> m_sources;
    std::unique_ptr<LexiconComputation<std::optional<LexemeCopyEntry>>> m_copyEntry;
    std::unique_ptr<LexiconComputation<std::optional<LexemeDossier>>> m_dossier;
    std::unique_ptr<LexiconComputation<std::optional<ParsingMatrix>>> m_parsingMatrix;
    std::unique_ptr<LexiconComputation<QList<LexemeOccurrence>>> m_occurrences;
    std::unique_ptr<LexiconComputation<std::optional<int>>> m_occurrenceTotal;
    std::unique_ptr<LexiconComputation<LexiconRenderings>> m_renderings;
    std::unique_ptr<LexiconComputation<LexiconAutoComparison>> m_autoComparison;
    std::unique_ptr<LexiconComputation<QList<LexemeChip>>> m_comparisonSuggestions;
    std::unique_ptr<LexiconComputation<AuthorShare>> m_authorShare;
    std::unique_ptr<LexiconComputation<LexemeComparison>> m_comparison;
    std::unique_ptr<LexiconComputation<CollocationField>> m_collocation;
    std::unique_ptr<LexiconComputation<std::optional<ResolvedThemeSet>>> m_peerGroup;
};

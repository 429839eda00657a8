#pragma once

#include "features/lexicon/application/lexicon_finder_service.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/finder_reference_step.h"
#include "features/lexicon/domain/lexicon_finder_texts.h"
#include "utils/debounced_call.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Scheduler;

// What the word finder searches with; a search or load left empty is the app's.
struct LexiconFinderModelDeps
{
    // Default: Scheduler::system().
    Scheduler *scheduler = nullptr;
    // Default: LexiconFinderService::instance().
    std::function<Task<QList<FinderLemma>>(QString text)> original;
    std::function<Task<FinderEnglishResult>(QString text, QString translationId)> english;
    std::function<Task<std::optional<FinderVerseResult>>(QString text, QString translationId)> verse;
    // The reader's translation, read when a search starts. Default: none (the service's
    // fallback).
    std::function<QString()> translationId;
    // Default: BibleCanon::instance().books().
    std::function<Task<QList<CanonBook>>()> books;
    // Default: LexemeIndex::load and LexemeCopy::load.
    std::function<Task<std::shared_ptr<const LexemeIndex>>()> index;
    std::function<Task<std::shared_ptr<const LexemeCopy>>()> copy;
};

// The word finder's state: the field's text, the mode, the running search and the last
// result of each mode. Typing searches 220 ms after the last key (never in verse mode,
// where it only drops the verse shown); Enter and a mode change search at once. Searches
// are neither cancelled nor ordered: each that ends while the model lives stores its
// result. A search that fails shows its mode's empty result.
class LexiconFinderModel : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kTypingPause{220};

    explicit LexiconFinderModel(LexiconFinderModelDeps deps = {}, FinderMode mode = FinderMode::english, QObject *parent = nullptr);
    ~LexiconFinderModel() override;

    FinderMode mode() const { return m_mode; }
    // The field's text as it stands.
    const QString &text() const { return m_text; }
    // The text as last typed (untrimmed).
    const QString &query() const { return m_query; }
    bool isLoading() const { return m_loading; }
    bool hasSearched() const { return m_searched; }
    const FinderEnglishResult &englishResult() const { return m_english; }
    const QList<FinderLemma> &originalHits() const { return m_original; }
    const std::optional<FinderVerseResult> &verseResult() const { return m_verse; }
    // Empty until loaded (or when the load failed).
    const LexemeIndex &index() const;
    const LexemeCopy &copy() const;
    const QList<CanonBook> &books() const { return m_books; }
    // A book's display name from the loaded list, else the canon's (the id without either).
    QString bookName(const QString &bookId) const;
    // How many searches have started, for tests and benchmarks.
    int searchesStarted() const { return m_searches; }

    // The field's change: typing, and text set from code.
    void textEdited(const QString &text);
    // Enter.
    void submit();
    void setMode(FinderMode mode);
    // The original view's offer for text that looks English.
    void switchToEnglish();
    // Whether the original view makes that offer.
    bool offersEnglish() const;
    // A pick of the reference steps: the field gets the text (`fieldTextSet`), and a picked
    // verse is searched at once.
    void pickReference(const QString &text, bool open = false);
    // What the typed reference still lacks; none once a verse is shown.
    std::optional<FinderReferenceStep> referenceStep() const;

Q_SIGNALS:
    void changed();
    // The field is to show this text, its cursor at the end.
    void fieldTextSet(const QString &text);

private:
    void setVerseQuery(const QString &text);
    void runNow();
    Task<> run();
    Task<> loadIndex();
    Task<> loadCopy();
    Task<> loadBooks();

    LexiconFinderModelDeps m_deps;
    FinderMode m_mode;
    QString m_text;
    QString m_query;
    bool m_loading = false;
    bool m_searched = false;
    FinderEnglishResult m_english;
    QList<FinderLemma> m_original;
    std::optional<FinderVerseResult> m_verse;
    std::shared_ptr<const LexemeIndex> m_index;
    std::shared_ptr<const LexemeCopy> m_copy;
    QList<CanonBook> m_books;
    int m_searches = 0;
    std::unique_ptr<DebouncedCall> m_debounce;
};

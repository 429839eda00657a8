#pragma once

#include "features/insights/application/term_frequency_service.h"
#include "features/insights/application/top_terms_service.h"
#include "features/insights/application/topic_graph_service.h"
#include "features/insights/application/verse_landscape_service.h"
#include "features/insights/domain/commentary_affinity.h"
#include "features/insights/domain/edition_witness_rows.h"
#include "models/study_records.h"
#include "services/bible_canon.h"
#include "services/commentary/commentary_voice.h"
#include "services/insights/book_insights_index.h"
#include "services/insights/book_style.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class BibleStudyStore;
class BibleTextSource;
class CommentaryCatalogService;
class CommentatorDirectoryProvider;
class EditionWitnessesService;

struct InsightsProvidersDeps
{
    // The study store, read (not watched) for topics and installed commentaries; required
    // for verseCommentary, and without it topic labels come from the ids alone.
    BibleStudyStore *study = nullptr;
    // Default: BibleCanon::instance().
    BibleCanon *canon = nullptr;
    // Default: BibleTextSource::app().
    BibleTextSource *text = nullptr;
    // Default: CommentaryCatalogService::instance().
    CommentaryCatalogService *catalog = nullptr;
    // Default: BookInsightsIndex::load.
    std::function<Task<BookInsightsIndex::Ptr>(QString bookId)> loadIndex = {};
    // A verse's voices by its "book|chapter|verse" key. Default: the installed and the hosted
    // entries of the verse, grouped.
    std::function<Task<QList<CommentaryVoice>>(QString key)> loadVerseCommentary = {};
    // Default: EditionWitnessesService::instance().
    EditionWitnessesService *witnesses = nullptr;
    // Default: commentatorDirectoryProvider().
    CommentatorDirectoryProvider *commentators = nullptr;
    // Default: BookTermScan::load.
    std::function<Task<BookTermScan::Ptr>(QString bookId)> loadScan = {};
    // Default: LexemeIndex::load.
    std::function<Task<std::shared_ptr<const LexemeIndex>>()> loadLemmas = {};
    // Default: LexiconService::instance().lookupByStrong.
    std::function<Task<std::optional<LexiconEntryRecord>>(QString strong)> lookupLexicon = {};
    // Default: BookStyleLoads::instance().
    BookStyleLoads *styles = nullptr;
};

// The values several insights cards read, each computed once per key and kept for the
// life of the provider container; a value whose source failed keeps that error, and the
// cards show their own notes for it. Keys compare by value, so equal asks share one entry.
class InsightsProviders
{
public:
    explicit InsightsProviders(InsightsProvidersDeps deps);
    ~InsightsProviders();

    // The book's display name once the canon has loaded (the id itself for an unknown book).
    SharedFuture<QString> bookName(const QString &bookId);
    SharedFuture<BookInsightsIndex::Ptr> bookIndex(const QString &bookId);
    SharedFuture<QList<CanonBook>> canonBooks();

    // "book|chapter|verse|translation".
    static QString verseSnippetKey(const QString &bookId, int chapter, int verse, const QString &translationId);
    // The verse's text; "" for a key without four parts, a chapter or verse that is no
    // integer, or a text that cannot be read. Never fails.
    SharedFuture<QString> verseSnippet(const QString &key);

    // "book|chapter|verse".
    static QString verseCommentaryKey(const QString &bookId, int chapter, int verse);
    // The verse's commentary voices: the installed commentaries' entries, then the online
    // verse index's. A key without three parts or with a chapter or verse that is no integer
    // fails with ArgumentError; the sources' own errors are not caught.
    SharedFuture<QList<CommentaryVoice>> verseCommentary(const QString &key);

    // The comparison of a chapter's verses for a key made by `witnessesKey`
    // ("genesis|1|1,2,3|kjv"). A key whose chapter or any verse is no integer (an empty
    // verse list too) fails with FormatError.
    SharedFuture<EditionWitnesses> editionWitnessesProvider(const QString &key);

    // The book's term scan (empty without tagged text).
    SharedFuture<BookTermScan::Ptr> bookTermScanProvider(const QString &bookId);
    // A seed's series over the scope, by the seed's key: seeds with one key share it.
    SharedFuture<FrequencySeries> termFrequencyProvider(InsightsMeasure measure, const InsightsScope &scope, const FrequencySeed &seed);
    // The scope's eight top content words of a rank.
    SharedFuture<QList<TopTerm>> topTermsProvider(InsightsRank rank, const InsightsScope &scope);
    // What the frequency card offers: the first seven distinctive terms, each labelled by its
    // gloss; fails when that ranking failed.
    SharedFuture<QList<FrequencySeed>> defaultFrequencySeedsProvider(const InsightsScope &scope);

    // The style index and a book's style record; none when the file cannot be read.
    SharedFuture<std::optional<StyleIndex::Ptr>> styleIndexProvider();
    SharedFuture<std::optional<BookStyle::Ptr>> bookStyleProvider(const QString &bookId);

    // The scope's topics as a network, named after the study topics (topicLabel).
    SharedFuture<TopicGraph> topicGraphProvider(const InsightsScope &scope);

    // Who reads with whom in the scope, over the book's commentary statistics; fails when
    // the index fails.
    SharedFuture<CommentaryAffinity> commentaryAffinityProvider(const InsightsScope &scope);

    // The scope's verses to study in a translation: commentators counted with the installed
    // commentaries' distinct authors, verses the translation lacks dropped (none when its
    // verse counts cannot be read); fails when the index fails.
    SharedFuture<VerseLandscape> verseLandscapeProvider(const InsightsScope &scope, const QString &translationId);

    // Who the commentators are, for every card that names one: the process's directory,
    // started on first ask. Cards read its current value and rebuild on its `changed`.
    CommentatorDirectoryProvider &commentatorDirectory();

    // The study topic's name, else the id in title case (topicLabelFrom).
    QString topicLabel(const QString &topicId) const;
    // The user's topics, for the names and colours of topic views; empty without a store.
    QList<Topic> studyTopics() const;

private:
    Task<QString> bookNameTask(QString bookId);
    Task<QString> snippetTask(QString key);
    Task<QList<CommentaryVoice>> commentaryTask(QString key);
    Task<EditionWitnesses> witnessesTask(QString key);
    Task<QList<FrequencySeed>> seedsTask(InsightsScope scope);
    Task<CommentaryAffinity> affinityTask(InsightsScope scope);
    Task<VerseLandscape> landscapeTask(InsightsScope scope, QString translationId);

    InsightsProvidersDeps m_deps;
    QHash<QString, SharedFuture<QString>> m_bookNames;
    QHash<QString, SharedFuture<BookInsightsIndex::Ptr>> m_indexes;
    std::optional<SharedFuture<QList<CanonBook>>> m_canonBooks;
    QHash<QString, SharedFuture<QString>> m_snippets;
    QHash<QString, SharedFuture<QList<CommentaryVoice>>> m_commentary;
    QHash<QString, SharedFuture<EditionWitnesses>> m_witnesses;
    QHash<QString, SharedFuture<BookTermScan::Ptr>> m_scans;
    QHash<QString, SharedFuture<FrequencySeries>> m_series;
    QHash<QString, SharedFuture<QList<TopTerm>>> m_topTerms;
    QHash<QString, SharedFuture<QList<FrequencySeed>>> m_seeds;
    QHash<QString, SharedFuture<TopicGraph>> m_topicGraphs;
    QHash<QString, SharedFuture<CommentaryAffinity>> m_affinities;
    QHash<QString, SharedFuture<VerseLandscape>> m_landscapes;
    std::unique_ptr<VerseLandscapeService> m_landscape;
    std::unique_ptr<TopicGraphService> m_topicGraph;
    // Built over the providers' own scans, so that equal asks share one scan.
    std::unique_ptr<TermFrequencyService> m_frequency;
    std::unique_ptr<TopTermsService> m_ranking;
};

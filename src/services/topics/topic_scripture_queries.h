#pragma once

#include "models/topic_verse_ref.h"
#include "services/insights/book_insights_index.h"
#include "services/topics/topic_data.h"
#include "utils/task.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

// The verses of a topic, in four lists.
struct TopicScriptureSources
{
    // Proof texts of a confession, by reference.
    QList<TopicVerseRef> confessional;
    // Cited by historical letters (and not confessional), by author count, then letter count,
    // both descending.
    QList<TopicVerseRef> citations;
    // Filled by the topic scan only; always empty here.
    QList<TopicVerseRef> scanLetters;
    // Any other kind (an AI suggestion), by reference.
    QList<TopicVerseRef> suggested;

    bool operator==(const TopicScriptureSources &) const = default;
};

// Folds rows of "topic_verse_sources" (or a topic detail's "scripture" list) into the four
// lists: one verse per book, chapter and verse, its kinds gathered and the last non-null
// value of each count kept. Throws JsonDecodeError for a row of the wrong shape (non-text
// "book_id" or "source", a chapter, verse or count that is no integer).
TopicScriptureSources parseTopicScriptureRows(const QList<Json> &rows);

// Which verses ground a topic and which topics a verse firmly belongs to, from the backend
// table "topic_verse_sources" or the built-in topic and insights assets. Every query gives
// up after kTopicReadLimit; failures are one log line and an empty answer or the built-in
// rows. Only a malformed row reaches the caller, as a failed task. Nothing is cached here.
class TopicScriptureQueries
{
public:
    static constexpr int kPageSize = 1000;
    static constexpr int kMaxPages = 5;
    static constexpr int kCandidateLimit = 60;
    static inline const QString kTable = QStringLiteral("topic_verse_sources");

    // `offline` defaults to TopicOfflineAssets::instance().
    explicit TopicScriptureQueries(TopicDataDeps deps = {}, TopicOfflineAssets *offline = nullptr);

    // The topics tied to the verse by a confession or by citations: from the book's insights
    // index when it has links (also online), else from the backend when online.
    Task<QSet<QString>> authoritativeTopicIdsForVerse(QString bookId, int chapter, int verse) const;
    // A short ranked selection: the built-in rows first, else up to 60 backend rows.
    Task<TopicScriptureSources> scriptureCandidatesForTopic(QString topicId) const;
    // Every verse: the backend first (at most five pages), else the built-in rows.
    Task<TopicScriptureSources> scriptureSourcesForTopic(QString topicId) const;

    // The book's insights index within the time limit, or null when it has no links or fails.
    Task<BookInsightsIndex::Ptr> bundledBookIndex(QString bookId) const;
    // The "scripture" rows of the topic's detail asset; empty when none.
    Task<QList<Json>> bundledScriptureRows(QString topicId) const;

    using PageReader = std::function<Task<QList<Json>>(int from, int to)>;
    // Rows from..to (inclusive) page after page; stops after a short page or the fifth.
    static Task<QList<Json>> fetchPagedRows(PageReader readPage);

private:
    TopicDataDeps m_deps;
    BackendReader m_backend;
    TopicOfflineAssets *m_offline;
};

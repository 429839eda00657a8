#pragma once

// Study graphs of real KJV verses for the analytics views: passages read from the build's
// generated KJV, the built-in topics, and links between the passages.

#include "data/bible_study_snapshot.h"
#include "data/default_topics.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "study_store_test_access.h"
#include "test_support.h"

#include <stdexcept>

namespace AnalyticsGraph {

// One verse of the generated KJV as a stored passage "<bookId>_<chapter>_<verse>".
inline BiblePassage kjvPassage(TestSupport::GeneratedKjvText &kjv, const QString &bookId, const QString &book, int chapter, int verse)
{
    BiblePassage passage;
    passage.id = bookId + QStringLiteral("_%1_%2").arg(chapter).arg(verse);
    passage.reference = BibleReference{book, chapter, verse, std::nullopt};
    passage.text = TestSupport::runTask(kjv.text.getVerse(bookId, chapter, verse, QStringLiteral("kjv")));
    passage.verses = {BibleVerse{passage.id, passage.reference, passage.text}};
    return passage;
}

// The built-in topic of that id.
inline Topic builtInTopic(const QString &id)
{
    for (const Topic &topic : defaultTopics()) {
        if (topic.id == id) {
            return topic;
        }
    }
    throw std::runtime_error(("no built-in topic " + id).toStdString());
}

inline ReferenceLink link(const QString &from, const QString &to, ReferenceType type)
{
    ReferenceLink value;
    value.id = from + QLatin1Char('>') + to + QLatin1Char('>') + referenceTypeName(type);
    value.fromPassageId = from;
    value.toPassageId = to;
    value.type = type;
    value.createdAt = 1;
    return value;
}

// John 3:16 linked to Numbers 21:9 (typology), Isaiah 53:5 (fulfillment), Romans 5:8
// (parallel) and 1 John 4:9 (explanation); John 3:16 carries love, salvation and faith,
// Romans 5:8 love and grace, Isaiah 53:5 salvation, 1 John 4:9 love.
inline BibleStudySnapshot johnThreeSixteenGraph(TestSupport::GeneratedKjvText &kjv)
{
    BibleStudySnapshot data;
    data.topics = defaultTopics();
    data.passages = {kjvPassage(kjv, QStringLiteral("john"), QStringLiteral("John"), 3, 16),
        kjvPassage(kjv, QStringLiteral("numbers"), QStringLiteral("Numbers"), 21, 9),
        kjvPassage(kjv, QStringLiteral("isaiah"), QStringLiteral("Isaiah"), 53, 5),
        kjvPassage(kjv, QStringLiteral("romans"), QStringLiteral("Romans"), 5, 8),
        kjvPassage(kjv, QStringLiteral("1-john"), QStringLiteral("1 John"), 4, 9)};
    data.references = {link(QStringLiteral("john_3_16"), QStringLiteral("numbers_21_9"), ReferenceType::typology),
        link(QStringLiteral("john_3_16"), QStringLiteral("isaiah_53_5"), ReferenceType::fulfillment),
        link(QStringLiteral("john_3_16"), QStringLiteral("romans_5_8"), ReferenceType::parallel),
        link(QStringLiteral("john_3_16"), QStringLiteral("1-john_4_9"), ReferenceType::explanation)};
    data.passageTopics.insert(QStringLiteral("john_3_16"), {QStringLiteral("love"), QStringLiteral("salvation"), QStringLiteral("faith")});
    data.passageTopics.insert(QStringLiteral("romans_5_8"), {QStringLiteral("love"), QStringLiteral("grace")});
    data.passageTopics.insert(QStringLiteral("isaiah_53_5"), {QStringLiteral("salvation")});
    data.passageTopics.insert(QStringLiteral("1-john_4_9"), {QStringLiteral("love")});
    return data;
}

// A study store loaded with a graph, for the views that follow it.
struct AnalyticsStore
{
    explicit AnalyticsStore(BibleStudySnapshot data = {})
        : store(BibleStudyStoreDeps{&repository, nullptr})
    {
        UserSession::setFromSupabaseUserId(QStringLiteral("analytics-reader"));
        repository.stored = std::move(data);
        TestSupport::runTask(store.initialize());
    }
    ~AnalyticsStore() { UserSession::setFromSupabaseUserId(std::nullopt); }

    void replace(BibleStudySnapshot data) { TestSupport::runTask(BibleStudyStoreTestAccess::replaceData(store, std::move(data))); }

    MemoryStudyRepository repository;
    BibleStudyStore store;
};

} // namespace AnalyticsGraph

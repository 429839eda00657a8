#pragma once

#include "models/topic_verse_ref.h"
#include "services/topics/topic_scripture_queries.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class BibleTextSource;
class TopicAssociationsService;

// One of the few verses the topic map's panel quotes for the selected topic.
struct TopicMapKeyVerse
{
    TopicVerseRef ref;
    // The KJV text without its USFM marks; empty when it could not be read.
    QString text;
    // A confession's proof text, else a verse cited by theologians.
    bool fromConfession = false;

    // "Confession proof-text", "Confession proof-text ×3", "Cited by 4 authors",
    // "Cited by 1 author"; plain numbers.
    QString kindLabel() const;

    bool operator==(const TopicMapKeyVerse &) const = default;
};

// What the topic map's panel says about one topic: how its verses are grounded (each verse
// counted once, confessional before cited before AI-tagged only), where they fall, up to
// three key verses and how many letters and hymns carry the topic.
struct TopicMapPanelData
{
    int confessionalCount = 0;
    int citedCount = 0;
    int aiTaggedCount = 0;
    // Verses per book id over the three groups; books without verses are absent.
    QHash<QString, int> versesByBook;
    QList<TopicMapKeyVerse> keyVerses;
    int letterCount = 0;
    int hymnCount = 0;

    bool operator==(const TopicMapPanelData &) const = default;
};

inline constexpr int kTopicMapKeyVerseCount = 3;

// The key verses before their texts are read: the confessional verses by confession count
// (the sources' order among equal counts), then the cited ones in their order; three.
QList<TopicMapKeyVerse> topicMapKeyCandidates(const TopicScriptureSources &sources);

// What the loader reads through; `app()` gives the process's services.
struct TopicMapPanelDeps
{
    std::function<Task<TopicScriptureSources>(QString topicId)> sources;
    // A verse's raw KJV text; may throw.
    std::function<Task<QString>(QString bookId, int chapter, int verse)> kjvVerse;
    TopicAssociationsService *associations = nullptr;

    static TopicMapPanelDeps app();
};

// The summary of one topic, its steps awaited one after the other: the sources, each key
// verse's text, the tag counts. A failure of the sources or of loading the tag counts
// reaches the caller; a verse that cannot be read gets an empty text.
Task<TopicMapPanelData> loadTopicMapPanelData(QString topicId, TopicMapPanelDeps deps);

// The summaries per topic id for the process: each loaded once when first asked for and
// kept with its value or its error, never loaded again in the run, so a topic the user
// returns to shows its summary at once.
class TopicMapPanelDataCache
{
public:
    explicit TopicMapPanelDataCache(std::function<TopicMapPanelDeps()> deps = &TopicMapPanelDeps::app);

    SharedFuture<TopicMapPanelData> forTopic(const QString &topicId);
    int loadsStarted() const { return m_loads; }

private:
    std::function<TopicMapPanelDeps()> m_deps;
    QHash<QString, SharedFuture<TopicMapPanelData>> m_entries;
    int m_loads = 0;
};

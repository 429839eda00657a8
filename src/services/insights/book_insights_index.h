#pragma once

#include "services/backend/bounded_select.h"
#include "services/insights/book_commentary.h"
#include "utils/task.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AssetSource;
class ConnectivityService;

// The kind of evidence that ties a verse to a topic; callers compare the order.
enum class TopicProvenance { confessional, citation, inferred };

// "Confessional proof-texts", "Cited by the Reformers", "AI-suggested".
QString provenanceLabel(TopicProvenance provenance);
// 1.0, 0.7, 0.3.
double provenanceWeight(TopicProvenance provenance);
// "c" confessional, "r" citation, any other code inferred.
TopicProvenance provenanceOfCode(const QString &code);

// A verse's tie to a topic.
struct VerseTopicLink
{
    // The study topics' id.
    QString topicId;
    // As stored: "c", "r" or anything else (the online rows write "l").
    QString code;

    TopicProvenance provenance() const { return provenanceOfCode(code); }
    double weight() const { return provenanceWeight(provenance()); }

    bool operator==(const VerseTopicLink &) const = default;
};

// A verse that has an entry in an index's topics.
struct InsightsVerse
{
    int chapter = 0;
    int verse = 0;

    bool operator==(const InsightsVerse &) const = default;
};

// Where the process's loads read from. Defaults: the app's assets (an installed asset
// pack's copy first), the process's backend client and connectivity.
struct BookInsightsIndexDeps
{
    const AssetSource *assets = nullptr;
    BackendReader backend;
    ConnectivityService *connectivity = nullptr;
};

// A book's verse-topic links and commentary statistics, decoded from
// "assets/insights/<book>.json", or the backend's "topic_verse_sources" when that asset
// cannot be read. Immutable once built; loaded at most once per book for the process.
class BookInsightsIndex
{
public:
    using Ptr = std::shared_ptr<const BookInsightsIndex>;
    using Loader = std::function<Task<Ptr>(QString bookId)>;
    // Chapter -> verse -> links, in asset order.
    using Links = QMap<int, QMap<int, QList<VerseTopicLink>>>;

    // What the decode hands back from its worker.
    struct Parsed
    {
        Links topics;
        BookCommentary commentary;
    };

    static constexpr std::chrono::seconds kOnlineLimit{8};

    BookInsightsIndex() = default;
    explicit BookInsightsIndex(Links topics, BookCommentary commentary = BookCommentary::empty());

    // The book's index; every call with the same id (compared exactly) shares one load.
    // Never fails: a missing or unreadable asset gives the online topics with the empty
    // commentary; when those are empty too, the book is forgotten so that the next call
    // tries both again.
    static Task<Ptr> load(QString bookId);

    // The decode of an asset's text. Throws FormatError only for text that is not JSON;
    // a top level that is not an object is an empty index, malformed pieces are skipped.
    static Parsed parse(const QString &text);

    // Replaces the sources (none: the defaults) and forgets every load.
    static void setDepsForTesting(std::optional<BookInsightsIndexDeps> deps);
    // Replaces the whole load (none: the built-in one) and forgets every load.
    static void setLoaderForTesting(Loader loader);

    const Links &topics() const { return m_topics; }
    const BookCommentary &commentary() const { return m_commentary; }
    // No chapter has an entry.
    bool isEmpty() const { return m_topics.isEmpty(); }
    // Empty when the verse has no entry.
    QList<VerseTopicLink> linksFor(int chapter, int verse) const;
    // Every verse with an entry (an empty list of links too), chapters and verses
    // ascending; only `chapter`'s when given.
    QList<InsightsVerse> verses(std::optional<int> chapter = std::nullopt) const;

private:
    Links m_topics;
    BookCommentary m_commentary;
};

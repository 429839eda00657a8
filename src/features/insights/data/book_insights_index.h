#pragma once

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// Stand-in: the per-book insights index that topic queries read. No insights assets are
// generated yet and their format is open, so by default every book loads an empty index;
// tests install a loader of their own.

enum class VerseTopicProvenance { confessional, citation, inferred };

// A verse's tie to a topic.
struct VerseTopicLink
{
    QString topicId;
    // "c" confessional, "r" citation; anything else inferred.
    QString provenanceCode;

    VerseTopicProvenance provenance() const;

    bool operator==(const VerseTopicLink &) const = default;
};

class BookInsightsIndex
{
public:
    using Ptr = std::shared_ptr<const BookInsightsIndex>;
    using Loader = std::function<QCoro::Task<Ptr>(QString bookId)>;
    // Chapter -> verse -> links.
    using Links = QHash<int, QHash<int, QList<VerseTopicLink>>>;

    BookInsightsIndex() = default;
    explicit BookInsightsIndex(Links links);

    // The book's index, loaded once per book: every caller awaits the same load.
    static QCoro::Task<Ptr> load(QString bookId);
    // Replaces the loader (none: the built-in one) and forgets every load.
    static void setLoaderForTesting(Loader loader);

    // No verse has links.
    bool isEmpty() const;
    QList<VerseTopicLink> linksFor(int chapter, int verse) const;

private:
    Links m_links;
};

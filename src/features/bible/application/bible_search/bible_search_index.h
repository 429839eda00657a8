#pragma once

#include "features/bible/application/bible_search/bible_search_query.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// One book of a search index, as the translation's book index lists it.
struct BibleSearchBook
{
    QString id;
    QString name;
    // "OT" or "NT".
    QString testament;

    bool operator==(const BibleSearchBook &) const = default;
};

// A book file's JSON as read: text, UTF-8 bytes, or nothing when it could not be read.
using BibleSearchRawBook = std::variant<std::monostate, QString, QByteArray>;

// What the background build is given: plain values, copied to the worker.
struct BibleSearchIndexInput
{
    // Lower case.
    QString translationId;
    // In the order of the translation's book index.
    QList<BibleSearchBook> books;
    // One entry per book, in the same order.
    QList<BibleSearchRawBook> rawBooks;
};

// The result of one search of an index: verse positions in index order.
struct BibleLocalHits
{
    std::vector<int> hits;
    // The hits whose folded text also holds the query's phrase, ascending.
    std::vector<int> phraseHits;
    std::chrono::microseconds elapsed{0};

    bool isPhraseHit(int position) const;
};

// One result as the views show it; online results are made into the same shape.
struct BibleSearchHit
{
    QString bookId;
    QString bookName;
    int chapter = 0;
    int verse = 0;
    QString text;
    bool isPhrase = false;

    bool operator==(const BibleSearchHit &) const = default;
};

// The whole text of one translation, searchable for words and phrases on the UI thread
// without further reads. It is no inverted index: every new query scans the folded texts
// of all verses, which takes a few milliseconds, and the last 24 queries' results are
// kept. Built once off the UI thread (buildBibleSearchIndex); afterwards only the UI
// thread uses it, and nothing but its two caches ever changes.
//
// A verse position p is the same verse in verseKey, text and foldedText. Verse keys are
// book ordinal × 1,000,000 + chapter × 1,000 + verse, ascending.
class BibleSearchIndex
{
public:
    static constexpr int kCachedQueries = 24;

    BibleSearchIndex(QString translationId, QList<BibleSearchBook> books);
    BibleSearchIndex(BibleSearchIndex &&) = default;
    BibleSearchIndex &operator=(BibleSearchIndex &&) = default;

    const QString &translationId() const { return m_translationId; }
    // A book's position here is its ordinal.
    const QList<BibleSearchBook> &books() const { return m_books; }

    // The number of indexed verses.
    int verseCount() const { return int(m_verseKeys.size()); }
    const std::vector<qint32> &verseKeys() const { return m_verseKeys; }
    // The cleaned display text of the verse at a position (empty outside the index).
    QString text(int position) const;
    // " word word " as normalizeForSearch makes it (empty outside the index).
    QString foldedText(int position) const;

    // Every verse whose folded text holds each query word at a word beginning ("love"
    // finds "loved", not "beloved"); a quoted query of two or more words keeps only the
    // verses that hold its phrase. A query already searched gives the same object again.
    std::shared_ptr<const BibleLocalHits> search(const BibleSearchQuery &query) const;
    // The hit of the verse at a position; none outside the index.
    std::optional<BibleSearchHit> hitAt(int position, bool isPhrase = false) const;
    // The position of a verse; none when the book or the verse is not indexed.
    std::optional<int> indexOf(const QString &bookId, int chapter, int verse) const;

    static int bookOrdinalOf(qint32 key) { return key / 1'000'000; }
    static int chapterOf(qint32 key) { return (key / 1'000) % 1'000; }
    static int verseOf(qint32 key) { return key % 1'000; }

private:
    friend BibleSearchIndex buildBibleSearchIndex(const BibleSearchIndexInput &input);

    void appendVerse(qint32 key, const QString &text, const QString &folded);
    std::shared_ptr<const BibleLocalHits> scan(const BibleSearchQuery &query) const;
    bool validPosition(int position) const { return position >= 0 && position < verseCount(); }

    QString m_translationId;
    QList<BibleSearchBook> m_books;
    std::vector<qint32> m_verseKeys;
    // The texts of all verses, one after another in UTF-8; verse p is bytes
    // [offsets[p], offsets[p + 1]). One buffer keeps the scan in the cache and costs no
    // allocation per verse.
    QByteArray m_texts;
    std::vector<quint32> m_textOffsets{0};
    QByteArray m_folded;
    std::vector<quint32> m_foldedOffsets{0};

    // Most recently used last.
    mutable std::vector<std::pair<QString, std::shared_ptr<const BibleLocalHits>>> m_results;
    mutable std::optional<QHash<QString, int>> m_bookPositions;
};

using BibleSearchIndexPtr = std::shared_ptr<const BibleSearchIndex>;

// Builds the index of one translation from its book files, in book order; a book without
// a file adds no verses and the later books keep their ordinals. A verse's text loses a
// leading bracketed superscription and is cleaned as the reader shows it; a verse left
// empty is not indexed. Pure and thread-safe: it runs on a background worker. Throws
// FormatError when a book's JSON does not parse or has the wrong shape.
BibleSearchIndex buildBibleSearchIndex(const BibleSearchIndexInput &input);

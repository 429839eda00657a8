#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the user typed into a search box, as Bible search compares it: the folded words
// (duplicates kept) and whether the whole text was put in double quotes.
class BibleSearchQuery
{
public:
    // Trims the text. It is quoted when it is longer than two characters and begins and
    // ends with a straight or curly double quote (any mix). The words are those of
    // normalizeForSearch.
    static BibleSearchQuery parse(const QString &text);

    // The text as typed, trimmed.
    const QString &raw() const { return m_raw; }
    const QStringList &words() const { return m_words; }
    bool quoted() const { return m_quoted; }

    bool isEmpty() const { return m_words.isEmpty(); }
    // "q:" for a quoted query, then the words joined by spaces: the identity of the query
    // in result caches and for dropping stale online counts.
    const QString &key() const { return m_key; }
    // A space followed by the words joined by spaces (" in the beginning"), for two or
    // more words; it has no trailing space, so its last word matches a word beginning.
    const std::optional<QString> &phrase() const { return m_phrase; }
    // The raw text without any double quote marks, trimmed.
    QString unquoted() const;
    // What the online search is sent: the one word's stem followed by "*" ("loved" →
    // "love*"), otherwise the unquoted text as typed.
    QString onlineText() const;

    bool operator==(const BibleSearchQuery &other) const { return m_raw == other.m_raw; }

private:
    QString m_raw;
    QStringList m_words;
    bool m_quoted = false;
    QString m_key;
    std::optional<QString> m_phrase;
};

// A highlighted part of a verse text: UTF-16 offsets, `end` exclusive.
struct SearchHighlightRange
{
    int start = 0;
    int end = 0;

    bool operator==(const SearchHighlightRange &) const = default;
};

// The words of `text` to mark for a query's folded `words`, in text order: every word
// whose folded form begins with one of the query words, and with `stemMatching` also
// every word whose stem begins with the stem of one of them (online results are matched
// by stem). No words give no ranges.
QList<SearchHighlightRange> searchHighlightRanges(const QString &text, const QStringList &words, bool stemMatching);

#pragma once

#include "constants/bible_books.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// What an AI topic scan covers: a set of Bible books (scanned one canon division per
// request) and, for letters and hymns, an on/off switch with an optional set of traditions
// (empty: every tradition). The sets keep insertion order and hold each value once.
class TopicScanScope
{
public:
    // The scan sheet's starting scope: the 66 books, letters and hymns of every tradition.
    TopicScanScope();
    TopicScanScope(
        QStringList bibleBookIds, bool lettersEnabled, QStringList letterTraditions, bool hymnsEnabled, QStringList hymnTraditions);

    // The scope a newly opened scan sheet starts from: every book id of the division
    // table, letters and hymns on, no traditions.
    static TopicScanScope opening();
    // The 66 book ids of the division table, in canonical order.
    static QStringList allBookIds();
    // The ids of the Old (true) or New (false) Testament divisions, in canonical order.
    static QStringList testamentBookIds(bool oldTestament);

    const QStringList &bibleBookIds() const { return m_bibleBookIds; }
    bool lettersEnabled() const { return m_lettersEnabled; }
    const QStringList &letterTraditions() const { return m_letterTraditions; }
    bool hymnsEnabled() const { return m_hymnsEnabled; }
    const QStringList &hymnTraditions() const { return m_hymnTraditions; }

    // The fields given replace this scope's; the others are kept.
    struct Changes
    {
        std::optional<QStringList> bibleBookIds = std::nullopt;
        std::optional<bool> lettersEnabled = std::nullopt;
        std::optional<QStringList> letterTraditions = std::nullopt;
        std::optional<bool> hymnsEnabled = std::nullopt;
        std::optional<QStringList> hymnTraditions = std::nullopt;
    };
    TopicScanScope copyWith(const Changes &changes) const;

    // The chosen books by division: divisions in canonical order, books in canonical order
    // within each, only divisions with a chosen book; ids outside the table are ignored.
    QList<QPair<BibleCanonDivision, QStringList>> booksByDivision() const;
    int bibleRequestCount() const { return int(booksByDivision().size()); }
    bool bibleEnabled() const { return !m_bibleBookIds.isEmpty(); }
    bool isEmpty() const { return m_bibleBookIds.isEmpty() && !m_lettersEnabled && !m_hymnsEnabled; }
    // "Whole Bible · Letters (Reformed, Lutheran) · Hymns"; "" for an empty scope.
    QString label() const;

    bool operator==(const TopicScanScope &) const = default;

private:
    QStringList m_bibleBookIds;
    bool m_lettersEnabled = true;
    QStringList m_letterTraditions;
    bool m_hymnsEnabled = true;
    QStringList m_hymnTraditions;
};

// How many approved letters and hymns each tradition of the catalogues has (empty when no
// backend is configured or the load failed).
struct TopicScanCatalogInfo
{
    QHash<QString, int> letterCounts;
    QHash<QString, int> hymnCounts;

    // All of the map's counts for an empty set; else the named traditions' (0 when missing).
    int lettersInScope(const QStringList &traditions) const;
    int hymnsInScope(const QStringList &traditions) const;
};

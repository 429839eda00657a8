#pragma once

#include "utils/task.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>

// Where editions with another numbering carry an English (canonical) verse. Keys are the
// English chapter + ":" + verse ("3:1"); a verse without an entry keeps its numbers.
// Both maps are read once per process through the asset packs and parsed on a worker; a
// failed read is forgotten, so the next call reads again, and answers the empty map.

// The Hebrew and Aramaic editions' numbering, from "assets/readings/versification.json":
// book id -> English key -> (chapter, verse).
class OtVersification
{
public:
    static inline const QString kAssetPath = QStringLiteral("assets/readings/versification.json");
    using Places = QHash<QString, QHash<QString, std::pair<int, int>>>;

    static Task<OtVersification> load();
    static void forgetLoadForTesting();

    // Throws for text that is no JSON and for an entry of two elements that are not both
    // integers; entries of another length are skipped.
    static OtVersification parse(const QString &text);

    const Places &books() const { return m_books; }
    bool isEmpty() const { return m_books.isEmpty(); }

private:
    Places m_books;
};

// Where the Septuagint carries a verse: possibly in another book.
struct LxxPlace
{
    QString bookId;
    int chapter = 0;
    int verse = 0;

    bool operator==(const LxxPlace &) const = default;
};

// The Septuagint's numbering, from "assets/readings/lxx_versification.json": book id ->
// English key -> the Greek place, or none where the Greek has no counterpart; and the
// verses whose counterpart is too uncertain to compare.
class LxxVersification
{
public:
    static inline const QString kAssetPath = QStringLiteral("assets/readings/lxx_versification.json");
    using Places = QHash<QString, QHash<QString, std::optional<LxxPlace>>>;

    static Task<LxxVersification> load();
    static void forgetLoadForTesting();

    // Throws only for text that is no JSON; a value it cannot read maps to none.
    static LxxVersification parse(const QString &text);

    const Places &books() const { return m_books; }
    const QHash<QString, QSet<QString>> &unreliable() const { return m_unreliable; }
    bool isEmpty() const { return m_books.isEmpty(); }

private:
    Places m_books;
    QHash<QString, QSet<QString>> m_unreliable;
};

// The English key of a verse: "3:1".
QString versificationKey(int chapter, int verse);

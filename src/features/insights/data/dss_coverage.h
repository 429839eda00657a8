#pragma once

#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

// Which Dead Sea scrolls preserve which passages, from "assets/readings/dss_coverage.json".
// Read once per process through the asset packs and parsed on a worker; a failed read is
// forgotten, so the next call reads again, and answers a coverage without books.

struct DssRange
{
    int chapter = 0;
    int fromVerse = 0;
    int toVerse = 0;

    bool operator==(const DssRange &) const = default;
};

struct DssScroll
{
    // As printed, copy letters after a caret ("4QPs^f").
    QString siglum;
    QString id;
    // A copy of the book; false for a work that quotes it (phylactery, commentary).
    bool biblical = true;
    // English numbering, both verses inclusive.
    QList<DssRange> ranges;

    // The siglum with its caret marks as superscripts ("4QPsᶠ").
    QString display() const;

    bool operator==(const DssScroll &) const = default;
};

class DssCoverage
{
public:
    static inline const QString kAssetPath = QStringLiteral("assets/readings/dss_coverage.json");

    static Task<DssCoverage> load();
    static void forgetLoadForTesting();

    // Throws for text that is no JSON, for "ranges" that is no list and for a range of three
    // elements that are not all integers; other malformed pieces are skipped.
    static DssCoverage parse(const QString &text);

    const QHash<QString, QList<DssScroll>> &books() const { return m_books; }
    // The index lists the book (an empty list counts).
    bool covers(const QString &bookId) const { return m_books.contains(bookId); }
    // The scrolls preserving the verse: copies of the book first, then quotations, each
    // by siglum.
    QList<DssScroll> scrollsAt(const QString &bookId, int chapter, int verse) const;

private:
    QHash<QString, QList<DssScroll>> m_books;
};

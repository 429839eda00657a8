#pragma once

#include "features/lexicon/domain/lexeme_stats.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Books that share an author or a kind of writing.
struct LexemeAuthorGroup
{
    QString name;
    // Corpus book ids.
    QStringList bookIds;
    // 0 to 4.
    int order = 0;

    bool operator==(const LexemeAuthorGroup &) const = default;
};

// One group's part of a word's uses.
struct AuthorGroupStat
{
    LexemeAuthorGroup group;
    // The word's uses in the group's books.
    int count = 0;
    // The group's words in the corpus.
    int words = 0;
    // The word's uses in the whole corpus.
    int total = 0;

    // count ÷ total; 0 without uses.
    double share() const { return total > 0 ? double(count) / total : 0.0; }
    // Uses per 1,000 words of the group; 0 without words.
    double rate() const { return words > 0 ? count * 1000.0 / words : 0.0; }
    bool operator==(const AuthorGroupStat &) const = default;
};

// A word's uses split over five author groups of its testament: which group holds most of
// them, and in which the word is densest. Long groups gather uses by their length alone, so
// the two often differ. An empty list stands for a word without figures.
struct AuthorShare
{
    // In group order; groups without a book in the corpus are left out.
    QList<AuthorGroupStat> groups;

    // The Gospels & Acts, Pauline, Hebrews & General, Johannine Letters and Revelation
    // groups for the Greek New Testament ("TAGNT"); otherwise one group per Old Testament
    // canon division, named by its label and holding the books the book table gives it.
    static QList<LexemeAuthorGroup> groupsFor(const QString &corpusId);
    static AuthorShare from(const LexemeStats &stats);

    // The groups with uses, in group order.
    QList<AuthorGroupStat> attested() const;
    // The attested groups by share, largest first (group order among equals).
    QList<AuthorGroupStat> byShare() const;
    // Whether the group with most uses is not the densest (two attested groups at least).
    bool orderFlips() const;
    // "Mostly Pauline — 60% of all uses, and the densest too." or "Gospels & Acts has 44% of
    // all uses, but Johannine Letters uses it far more thickly — about 15.7x as dense.";
    // none without an attested group.
    std::optional<QString> caption() const;
};

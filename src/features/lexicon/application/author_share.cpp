/*
 * Splits a word's uses over five groups of books and says in one sentence which group holds most
 * of them and which is densest. AuthorShare::from() takes the groups from groupsFor(), sums uses
 * and corpus words per group and keeps the groups that have words. The other methods work from
 * attested(), which drops groups without uses, so the two leaders are picked among groups with a
 * real share and rate. caption() chooses its wording by orderFlips(), and both pick leaders with
 * the same helper and therefore settle ties alike.
 */
#include "features/lexicon/application/author_share.h"

#include <algorithm>
#include <cmath>

namespace {

const QList<LexemeAuthorGroup> &newTestamentAuthorGroups()
{
    // Built once and returned by reference; groupsFor() hands out a copy. The ids are the keys
    // from() looks up in both the word's and the corpus's book figures, so a misspelt id would
    // drop that book's numbers without notice.
    static const QList<LexemeAuthorGroup> groups{
        {QStringLiteral("Gospels & Acts"),
            {QStringLiteral("matthew"), QStringLiteral("mark"), QStringLiteral("luke"), QStringLiteral("john"), QStringLiteral("acts")},
            0},
        {QStringLiteral("Pauline"),
            {QStringLiteral("romans"), QStringLiteral("1-corinthians"), QStringLiteral("2-corinthians"), QStringLiteral("galatians"),
                QStringLiteral("ephesians"), QStringLiteral("philippians"), QStringLiteral("colossians"),
                QStringLiteral("1-thessalonians"), QStringLiteral("2-thessalonians"), QStringLiteral("1-timothy"),
                QStringLiteral("2-timothy"), QStringLiteral("titus"), QStringLiteral("philemon")},
            1},
        {QStringLiteral("Hebrews & General"),
            {QStringLiteral("hebrews"), QStringLiteral("james"), QStringLiteral("1-peter"), QStringLiteral("2-peter"),
                QStringLiteral("jude")},
            2},
        {QStringLiteral("Johannine Letters"), {QStringLiteral("1-john"), QStringLiteral("2-john"), QStringLiteral("3-john")}, 3},
        {QStringLiteral("Revelation"), {QStringLiteral("revelation")}, 4},
    };
    return groups;
}

// The group with the largest value, the first among equals; null for none.
template <typename Value>
const AuthorGroupStat *leadingAuthorGroup(const QList<AuthorGroupStat> &groups, Value value)
{
    // Strict `>` keeps the first group on a tie. The answer points into `groups`, so the caller
    // must keep that list alive and unchanged while using it.
    const AuthorGroupStat *best = nullptr;
    for (const AuthorGroupStat &group : groups) {
        if (!best || value(group) > value(*best)) {
            best = &group;
        }
    }
    return best;
}

} // namespace

QList<LexemeAuthorGroup> AuthorShare::groupsFor(const QString &corpusId)
{
    if (corpusId == QLatin1String("TAGNT")) {
        return newTestamentAuthorGroups();
    }
    // The position here becomes the group's `order`, and the loop bound of 5 must match the number
    // of entries.
    static constexpr BibleCanonDivision kDivisions[] = {BibleCanonDivision::pentateuch, BibleCanonDivision::historical,
        BibleCanonDivision::wisdomPoetry, BibleCanonDivision::majorProphets, BibleCanonDivision::minorProphets};
    QList<LexemeAuthorGroup> groups;
    for (int order = 0; order < 5; ++order) {
        LexemeAuthorGroup group{label(kDivisions[order]), {}, order};
        for (const BibleBookEntry &book : bibleBookTable()) {
            if (book.division == kDivisions[order]) {
                group.bookIds.append(book.id);
            }
        }
        groups.append(group);
    }
    return groups;
}

AuthorShare AuthorShare::from(const LexemeStats &stats)
{
    AuthorShare share;
    for (const LexemeAuthorGroup &group : groupsFor(stats.corpus.id)) {
        // Count and words start at 0 and grow book by book, while the total is the word's count in
        // the whole corpus, so shares are measured against all uses and not only those in the kept
        // groups.
        AuthorGroupStat stat{group, 0, 0, stats.record.count};
        for (const QString &bookId : group.bookIds) {
            stat.count += stats.record.byBook.value(bookId);
            stat.words += stats.corpus.books.value(bookId);
        }
        // A group with no words in this corpus has no density to compare, so it is left out
        // instead of shown with 0.
        if (stat.words != 0) {
            share.groups.append(stat);
        }
    }
    return share;
}

QList<AuthorGroupStat> AuthorShare::attested() const
{
    QList<AuthorGroupStat> withUses;
    for (const AuthorGroupStat &group : groups) {
        if (group.count > 0) {
            withUses.append(group);
        }
    }
    return withUses;
}

QList<AuthorGroupStat> AuthorShare::byShare() const
{
    QList<AuthorGroupStat> sorted = attested();
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const AuthorGroupStat &a, const AuthorGroupStat &b) { return a.share() > b.share(); });
    return sorted;
}

bool AuthorShare::orderFlips() const
{
    const QList<AuthorGroupStat> withUses = attested();
    if (withUses.size() < 2) {
        return false;
    }
    // Share and rate can lead to different groups: 60 uses in 60,000 words is 1.0 per 1,000, while
    // 10 uses in 2,000 words is 5.0. The first group leads by share, the second by rate, so the
    // order flips.
    const AuthorGroupStat *top = leadingAuthorGroup(withUses, [](const AuthorGroupStat &g) { return g.share(); });
    const AuthorGroupStat *densest = leadingAuthorGroup(withUses, [](const AuthorGroupStat &g) { return g.rate(); });
    return top->group.name != densest->group.name;
}

std::optional<QString> AuthorShare::caption() const
{
    const QList<AuthorGroupStat> withUses = attested();
    if (withUses.isEmpty()) {
        return std::nullopt;
    }
    const AuthorGroupStat *top = leadingAuthorGroup(withUses, [](const AuthorGroupStat &g) { return g.share(); });
    const AuthorGroupStat *densest = leadingAuthorGroup(withUses, [](const AuthorGroupStat &g) { return g.rate(); });
    // Halves upward.
    const QString percent = QString::number(qint64(std::floor(top->share() * 100 + 0.5)));
    if (!orderFlips()) {
        return QStringLiteral("Mostly ") + top->group.name + QStringLiteral(" — ") + percent
            + QStringLiteral("% of all uses, and the densest too.");
    }
    QString suffix;
    if (top->rate() != 0.0) {
        // With rates of 5.0 and 1.0 the ratio is 5.0 and the sentence ends "about 5.0x as dense".
        // Below 1.5 the figure is left off and the sentence closes without it.
        const double ratio = densest->rate() / top->rate();
        if (ratio >= 1.5) {
            suffix = QStringLiteral(" — about ") + QString::number(ratio, 'f', 1) + QStringLiteral("x as dense");
        }
    }
    return top->group.name + QStringLiteral(" has ") + percent + QStringLiteral("% of all uses, but ") + densest->group.name
        + QStringLiteral(" uses it far more thickly") + suffix + QLatin1Char('.');
}

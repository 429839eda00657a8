/*
 * Counts a topic's verses in total and per book, and works out the sizes and colours for showing
 * them. The total adds up the list sizes as they are, while the per-book count drops repeated
 * verses, so the two agree only when no verse occurs twice. The per-book result feeds the summary
 * line, and its shares are meant for topicBookBarFraction, which gives small ones a minimum
 * length.
 */
#include "features/topics/domain/topic_scripture_rules.h"

#include "constants/bible_books.h"
#include "shared/state/app_colors.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Must stay above every index in the book table, or unknown books would sort among the known ones.
constexpr int kUnknownBookPosition = 999;

int canonPosition(const QString &bookId)
{
    // Built once, on the first call, then reused. The sort below asks for two positions per
    // comparison, so scanning the table each time would be wasteful.
    static const QHash<QString, int> positions = [] {
        QHash<QString, int> table;
        const QList<BibleBookEntry> &books = bibleBookTable();
        for (int i = 0; i < books.size(); ++i) {
            table.insert(books[i].id, i);
        }
        return table;
    }();
    return positions.value(bookId, kUnknownBookPosition);
}

} // namespace

bool topicScriptureIsEmpty(const TopicScriptureSources &sources)
{
    return topicScriptureVerseCount(sources) == 0;
}

int topicScriptureVerseCount(const TopicScriptureSources &sources)
{
    return int(sources.confessional.size() + sources.citations.size() + sources.scanLetters.size() + sources.suggested.size());
}

QList<TopicBookCount> topicScriptureByBook(const TopicScriptureSources &sources)
{
    QSet<QString> seen;
    QList<TopicBookCount> books;
    // Maps a book id to its place in `books`. Places are kept rather than pointers because
    // appending may move the entries, and they are valid only until the sort below.
    QHash<QString, int> index;
    for (const QList<TopicVerseRef> *list : {&sources.confessional, &sources.citations, &sources.scanLetters, &sources.suggested}) {
        for (const TopicVerseRef &verse : *list) {
            const QString key
                = verse.bookId + QLatin1Char('|') + QString::number(verse.chapter) + QLatin1Char('|') + QString::number(verse.verse);
            if (seen.contains(key)) {
                continue;
            }
            seen.insert(key);
            auto at = index.find(verse.bookId);
            if (at == index.end()) {
                const BibleBookEntry *entry = bibleBookEntry(verse.bookId);
                // The size is read before the append, which makes it the index of the entry about
                // to be added.
                at = index.insert(verse.bookId, int(books.size()));
                books.append(TopicBookCount{verse.bookId, entry ? entry->englishName : verse.bookId, 0, 0});
            }
            ++books[*at].verses;
        }
    }
    // Stable: unknown books keep the order they were first met in.
    std::stable_sort(books.begin(), books.end(),
        [](const TopicBookCount &a, const TopicBookCount &b) { return canonPosition(a.bookId) < canonPosition(b.bookId); });
    // The largest count is needed before any share can be set, hence two passes. Books with 4 and
    // 1 verses get shares of 1 and 0.25.
    int most = 0;
    for (const TopicBookCount &book : books) {
        most = std::max(most, book.verses);
    }
    for (TopicBookCount &book : books) {
        book.share = most > 0 ? double(book.verses) / most : 0;
    }
    return books;
}

QString topicScriptureByBookSummary(const QList<TopicBookCount> &books)
{
    int total = 0;
    for (const TopicBookCount &book : books) {
        total += book.verses;
    }
    return QString::number(books.size()) + QStringLiteral(" books · ") + QString::number(total)
        + QStringLiteral(" verses. Tap a book to open its Insights with this topic plotted.");
}

double topicBookBarFraction(double share)
{
    // A book with 1 verse beside one with 50 has a share of 0.02 and is drawn at 0.03, so its bar
    // stays visible.
    return std::clamp(share, 0.03, 1.0);
}

TopicVerseChipLook topicVerseChipLook(Color group, bool muted, bool showCited, int authors)
{
    TopicVerseChipLook look;
    if (muted) {
        look.fill = AppColors::text().withOpacity(0.05);
        look.outline = AppColors::border();
        look.label = AppColors::textSecondary();
    } else {
        look.fill = group.withOpacity(0.12);
        look.outline = group.withOpacity(0.5);
        look.label = AppColors::text();
    }
    // Independent of the muted look: a muted chip shows authors too if the caller asks for it.
    look.showsAuthors = showCited && authors > 0;
    return look;
}

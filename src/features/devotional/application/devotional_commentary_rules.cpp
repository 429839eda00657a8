#include "features/devotional/application/devotional_commentary_rules.h"

#include <algorithm>

int devotionalCommentaryKeptCount(ScriptureFamiliarity familiarity, int available)
{
    switch (familiarity) {
    case ScriptureFamiliarity::beginner:
        return std::min(available, 2);
    case ScriptureFamiliarity::some:
        return std::min(available, 6);
    case ScriptureFamiliarity::seasoned:
        break;
    }
    return available;
}

int devotionalCommentaryPage(int current, int kept)
{
    return current >= 0 && current < kept ? current : 0;
}

std::optional<QString> devotionalCommentarySourceLabel(int kept)
{
    return kept < 2 ? std::optional<QString>(QStringLiteral("1 source")) : std::nullopt;
}

QString devotionalCommentaryKey(const QString &bookId, int chapter, int verse)
{
    return bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(verse);
}

std::optional<BibleBookMeta> devotionalCommentaryBook(const BibleIndex &index, const QString &bookId)
{
    const auto found = std::find_if(index.books.cbegin(), index.books.cend(), [&](const BibleBookMeta &book) { return book.id == bookId; });
    if (found != index.books.cend()) {
        return *found;
    }
    return index.books.isEmpty() ? std::nullopt : std::optional<BibleBookMeta>(index.books.first());
}

QString devotionalCommentaryKicker(CommentaryCategory category, const QString &work)
{
    QString kicker = commentaryCategoryToLabel(category).toUpper();
    if (!work.isEmpty()) {
        kicker += QStringLiteral(" · ") + work.toUpper();
    }
    return kicker;
}

#include "services/commentary/commentator_lookup.h"

#include <QSet>

Commentator placeholderCommentator(const QString &commentatorId)
{
    Commentator commentator;
    commentator.id = commentatorId;
    commentator.name = commentatorId;
    return commentator;
}

QStringList leadFirst(const QString &lead, const QStringList &ids)
{
    // The lead is placed first even when ids lacks it; lead b with a, b, a gives b, a.
    QStringList ordered{lead};
    QSet<QString> taken{lead};
    for (const QString &id : ids) {
        if (!taken.contains(id)) {
            taken.insert(id);
            ordered.append(id);
        }
    }
    return ordered;
}

QStringList commentatorsOnChapter(const QStringList &authorIds, const QMap<int, QMap<int, quint64>> &verseMasks, int chapter)
{
    const auto verses = verseMasks.constFind(chapter);
    if (verses == verseMasks.cend()) {
        return {};
    }
    // Bit i stands for authorIds[i]; verse masks 1 and 4 join to 5, which selects the authors at 0
    // and 2.
    quint64 joined = 0;
    for (const quint64 mask : *verses) {
        joined |= mask;
    }
    QStringList ids;
    // A mask has 64 bits, and a shift by 64 or more would be undefined.
    for (qsizetype i = 0; i < authorIds.size() && i < 64; ++i) {
        if (joined & (quint64(1) << i)) {
            ids.append(authorIds.at(i));
        }
    }
    return ids;
}

std::optional<Commentator> commentatorNamed(const CommentatorDirectory &directory, const QString &name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) {
        return std::nullopt;
    }
    // Case counts, and the first of several equal names wins.
    for (const Commentator &commentator : directory.authors()) {
        if (commentator.name == wanted) {
            return commentator;
        }
    }
    return std::nullopt;
}

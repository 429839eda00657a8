/*
 * Builds the panel's wording from mentions, ranges and journeys. The larger lines are assembled
 * from the smaller ones: metaLine extends whereText, and journeyMeta joins rangeLabel texts, which
 * in turn take their book from bookName.
 */
#include "features/atlas/domain/atlas_panel_texts.h"

#include "services/bible_canon.h"

#include <QStringList>

namespace {

constexpr qsizetype kAtlasWhereChapters = 5;
constexpr qsizetype kAtlasWhereVerses = 6;

QString atlasJoinedNumbers(const QList<int> &numbers, qsizetype count)
{
    QStringList parts;
    // The limit is clamped to the list's length, so a short or empty list is never read past its
    // end.
    for (qsizetype i = 0; i < std::min(count, numbers.size()); ++i) {
        parts.append(QString::number(numbers[i]));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

namespace AtlasPanelTexts {

QString namesNothing(bool chapterScope)
{
    return QStringLiteral("This ") + (chapterScope ? QStringLiteral("chapter") : QStringLiteral("book"))
        + QStringLiteral(" names no place or people.");
}

QString showAll(qsizetype count, const QString &noun)
{
    return QStringLiteral("Show all %1 %2").arg(count).arg(noun);
}

QString mapLabel(qsizetype pins)
{
    return QStringLiteral("Map of %1 places").arg(pins);
}

QString whereText(const AtlasMention &mention)
{
    const QList<int> &refs = mention.refs;
    if (mention.byChapter) {
        QString text
            = (refs.size() == 1 ? QStringLiteral("chapter ") : QStringLiteral("chapters ")) + atlasJoinedNumbers(refs, kAtlasWhereChapters);
        // The remainder is counted from the full list: 8 chapters show the first 5 and then +3.
        if (refs.size() > kAtlasWhereChapters) {
            text += QStringLiteral(" +%1").arg(refs.size() - kAtlasWhereChapters);
        }
        return text;
    }
    // Verses past the sixth are left out without a count.
    return (refs.size() == 1 ? QStringLiteral("verse ") : QStringLiteral("verses ")) + atlasJoinedNumbers(refs, kAtlasWhereVerses);
}

QString metaLine(const AtlasMention &mention)
{
    const AtlasEntity &entity = mention.entity;
    const QString where = whereText(mention);
    // Peoples return inside this branch, so the position checks below apply to the other kinds
    // alone.
    if (entity.kind == AtlasKind::people) {
        if (entity.homeland) {
            return QStringLiteral("people · ") + where + QStringLiteral(" · at ") + entity.homeland->place + QStringLiteral(", ")
                + entity.homeland->region;
        }
        return QStringLiteral("people · ") + where + QStringLiteral(" · no homeland pinned");
    }
    // Tested before approximate, so an entity without a position reads as not on the map even when
    // it is also marked approximate.
    if (!entity.position()) {
        return where + QStringLiteral(" · not on the map");
    }
    if (entity.approximate) {
        return where + QStringLiteral(" · near a known site");
    }
    return where;
}

QString bookName(const QString &bookId)
{
    const QString name = BibleCanon::instance().nameOf(bookId);
    // Getting the id itself back is taken to mean that the canon has no name for it.
    if (name != bookId) {
        return name;
    }
    QStringList pieces = bookId.split(QLatin1Char('-'));
    for (QString &piece : pieces) {
        // A doubled or trailing hyphen yields an empty piece, which has no first character to
        // change.
        if (!piece.isEmpty()) {
            piece[0] = piece[0].toUpper();
        }
    }
    return pieces.join(QLatin1Char(' '));
}

QString rangeLabel(const AtlasRange &range)
{
    // The arg calls bind before the plus, so the book name is not searched for placeholders.
    QString text = bookName(range.book) + QStringLiteral(" %1:%2–").arg(range.startChapter).arg(range.startVerse);
    // Within one chapter the chapter number is not repeated: 16:11 to 16:40 ends in 40, while 13:4
    // to 14:26 ends in 14:26.
    if (range.endChapter == range.startChapter) {
        return text + QString::number(range.endVerse);
    }
    return text + QStringLiteral("%1:%2").arg(range.endChapter).arg(range.endVerse);
}

QString journeyMeta(const AtlasJourney &journey)
{
    QStringList labels;
    for (const AtlasRange &range : journey.ranges) {
        labels.append(rangeLabel(range));
    }
    QString text = labels.join(QStringLiteral(" · "));
    if (!journey.note.isEmpty()) {
        text += QStringLiteral(" · ") + journey.note;
    }
    return text;
}

QString routeLine(const AtlasJourney &journey)
{
    QStringList names;
    for (const AtlasStop &stop : journey.stops) {
        // Only neighbours are compared, so stops A, A, B, A give A → B → A and a return to an
        // earlier place stays visible. The isEmpty test must come first because last() needs an
        // element.
        if (names.isEmpty() || names.last() != stop.entity.name) {
            names.append(stop.entity.name);
        }
    }
    return names.join(QStringLiteral(" → "));
}

} // namespace AtlasPanelTexts

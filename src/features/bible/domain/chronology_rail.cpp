/*
 * Works out the rail's room, its content and where a picked passage leads, from the arguments
 * alone. chronologyRailHeight is the gate: planChronologyRail asks it first for the requested
 * book, then for the displayed one, before looking up a passage.
 */
#include "features/bible/domain/chronology_rail.h"

#include "features/chronology/application/chronology_index.h"

#include <QUrl>

double chronologyRailHeight(bool railOn, const ChronologyIndex &index, const QString &bookId)
{
    return railOn && index.isLoaded() && !index.forBook(bookId).isEmpty() ? kChronologyRailHeight : 0.0;
}

ChronologyRailPlan planChronologyRail(bool railOn, const ChronologyIndex &index, const QString &requestedBookId,
    const QString &displayBookId, int displayChapter, std::optional<int> topVerse)
{
    const double requested = chronologyRailHeight(railOn, index, requestedBookId);
    if (requested <= 0) {
        return {};
    }
    // The requested book's height is kept, so reading on from a dated book into an undated one
    // gives a blank of 51, not 0, and the layout does not shift.
    if (chronologyRailHeight(railOn, index, displayBookId) <= 0) {
        return ChronologyRailPlan{ChronologyRailPlan::Kind::blank, requested, std::nullopt};
    }
    return ChronologyRailPlan{
        ChronologyRailPlan::Kind::rail, requested, index.forVerse(displayBookId, displayChapter, topVerse.value_or(1))};
}

ChronologyTarget chronologyTargetFor(
    const Pericope &pericope, const QString &requestedBookId, int requestedChapter, const QString &translationId)
{
    ChronologyTarget target;
    target.chapter = pericope.startChapter;
    target.verse = pericope.startVerse;
    // Only the start chapter counts: a passage running from chapter 3 into 4, picked while chapter
    // 4 is requested, navigates to 3. In place, location stays empty.
    if (pericope.book == requestedBookId && pericope.startChapter == requestedChapter) {
        target.scrollInPlace = true;
        return target;
    }
    target.location = QStringLiteral("/bible?book=%1&chapter=%2&verse=%3&translation=%4")
                          .arg(QString::fromLatin1(QUrl::toPercentEncoding(pericope.book)))
                          .arg(pericope.startChapter)
                          .arg(pericope.startVerse)
                          .arg(QString::fromLatin1(QUrl::toPercentEncoding(translationId)));
    return target;
}

QMap<int, Pericope> pericopeHeadingsFor(bool headingsOn, const ChronologyIndex &index, const QString &bookId, int chapter)
{
    if (!headingsOn || !index.isLoaded()) {
        return {};
    }
    return index.pericopeStartsIn(bookId, chapter);
}

QString chronologyEraLocation(const BibleEra &era)
{
    return QStringLiteral("/chronology/era/") + QString::number(era.id);
}

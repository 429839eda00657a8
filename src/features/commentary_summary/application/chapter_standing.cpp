/*
 * Works out how far a commentator's summary of one chapter has come and words it for a list row.
 * chapterStanding asks the service's session cache, then its runs, then the quoted item, and
 * returns a value holding both the decision and its evidence. The text methods read only that
 * value, so a row shows the moment it was built and has to be rebuilt once a run or the cache
 * moves on.
 */
#include "features/commentary_summary/application/chapter_standing.h"

#include "features/commentary_summary/domain/rounded_words.h"

std::optional<QString> ChapterSummaryStanding::headline() const
{
    if (summary && !summary->headline.isEmpty()) {
        return summary->headline;
    }
    // An item's headline counts only while the item is ready, so an unwritten voice falls through
    // to its verse and word counts in detailLine.
    if (item && item->ready && item->headline && !item->headline->isEmpty()) {
        return item->headline;
    }
    return std::nullopt;
}

QString ChapterSummaryStanding::spoken(const QString &name) const
{
    switch (standing) {
    case ChapterStanding::none:
        return name + QStringLiteral(", nothing on this chapter");
    case ChapterStanding::writing:
        return name + QStringLiteral(", summary being written");
    case ChapterStanding::unwritten:
        return name + QStringLiteral(", no summary yet");
    case ChapterStanding::ready:
        return name + QStringLiteral(", summary written");
    case ChapterStanding::onDevice:
        return name + QStringLiteral(", summary on this device");
    }
    return name;
}

QString ChapterSummaryStanding::detailLine() const
{
    // These two standings answer before the headline: a run under way can come with a ready item,
    // whose headline would otherwise hide that writing is going on.
    switch (standing) {
    case ChapterStanding::none:
        return QStringLiteral("Nothing of theirs on this chapter");
    case ChapterStanding::writing:
        return QStringLiteral("Writing the summary…");
    default:
        break;
    }
    if (const std::optional<QString> line = headline()) {
        return *line;
    }
    // With a value from chapterStanding, only onDevice with an empty headline gets here without an
    // item; there are no counts to show then.
    if (!item) {
        return QString();
    }
    return QStringLiteral("%1 %2 · %3 words")
        .arg(item->verses)
        .arg(item->verses == 1 ? QStringLiteral("verse") : QStringLiteral("verses"))
        .arg(roundedWords(item->words));
}

QString ChapterSummaryStanding::tag() const
{
    switch (standing) {
    case ChapterStanding::writing:
        return QStringLiteral("Writing…");
    case ChapterStanding::onDevice:
        return QStringLiteral("On this device");
    case ChapterStanding::ready:
        return QStringLiteral("Written");
    default:
        return QString();
    }
}

ChapterSummaryStanding chapterStanding(ChapterSummaryService &service, const QString &bookId, int chapter, const QString &commentatorId,
    const std::optional<ChapterQuoteItem> &item)
{
    ChapterSummaryStanding standing;
    standing.item = item;
    // Only memory is asked, so a summary that sits in the preference store but has not been loaded
    // yet shows as ready, unwritten or even none until the cache's summary or warm has read it.
    if (std::optional<ChapterSummary> held
        = service.cache().summaryInSession(ChapterSummaryCache::summaryKey(commentatorId, bookId, chapter))) {
        standing.standing = ChapterStanding::onDevice;
        standing.summary = std::move(held);
    } else if (service.runFor(commentatorId, bookId, chapter)) {
        standing.standing = ChapterStanding::writing;
    } else if (!item) {
        standing.standing = ChapterStanding::none;
    } else if (item->ready) {
        standing.standing = ChapterStanding::ready;
    } else {
        standing.standing = ChapterStanding::unwritten;
    }
    return standing;
}

QString compareReadinessLine(const QStringList &readyNames)
{
    if (readyNames.isEmpty()) {
        return QStringLiteral("Needs two summaries written · none yet");
    }
    if (readyNames.size() == 1) {
        return QStringLiteral("Needs two summaries written · ") + readyNames.first() + QStringLiteral("'s is ready");
    }
    return QStringLiteral("%1 summaries ready").arg(readyNames.size());
}

bool chapterSummaryOnDevice(ChapterSummaryService &service, const QString &commentatorId, const QString &bookId, int chapter)
{
    return service.cache().summaryInSession(ChapterSummaryCache::summaryKey(commentatorId, bookId, chapter)).has_value();
}

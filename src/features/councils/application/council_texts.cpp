/*
 * Turns council records, stances and topic ids into the short texts shown in the views, and holds
 * the logic of the stance filter. The functions keep no state and depend only on their arguments.
 * In the filter, stance() is the one mapping from a choice to a stance; admits() and options()
 * both build on it, so a pill is offered for the same stance it later lets through.
 */
#include "features/councils/application/council_texts.h"

std::optional<QString> councilCountWord(int count)
{
    static const char *const words[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven"};
    // The bounds are checked before the array is read; a count of 3 reads words[2], "Three".
    if (count < 1 || count > 7) {
        return std::nullopt;
    }
    return QString::fromLatin1(words[count - 1]);
}

QString councilWhereAndWhen(const Council &council)
{
    return council.yearLabel + QStringLiteral(" · ") + council.city;
}

QString councilStanceLabel(CouncilReceptionStance stance)
{
    switch (stance) {
    case CouncilReceptionStance::full:
        return QStringLiteral("Received");
    case CouncilReceptionStance::partial:
        return QStringLiteral("In part");
    case CouncilReceptionStance::rejected:
        return QStringLiteral("Not received");
    }
    // Reached only by a value outside the enumerators, which then reads as partly received.
    return QStringLiteral("In part");
}

QString councilTopicLabel(const QString &topicId)
{
    QStringList pieces = topicId.split(QLatin1Char('-'));
    for (QString &piece : pieces) {
        // Two hyphens in a row give an empty piece, which has no first character to change. It
        // still takes part in the join, so "a--b" becomes "A  B" with two spaces.
        if (!piece.isEmpty()) {
            piece[0] = piece[0].toUpper();
        }
    }
    return pieces.join(QLatin1Char(' '));
}

QString CouncilStanceFilters::label(CouncilStanceFilter filter)
{
    switch (filter) {
    case CouncilStanceFilter::all:
        return QStringLiteral("All");
    case CouncilStanceFilter::full:
        return QStringLiteral("Received");
    case CouncilStanceFilter::partial:
        return QStringLiteral("In part");
    case CouncilStanceFilter::rejected:
        return QStringLiteral("Not received");
    }
    return QStringLiteral("All");
}

std::optional<CouncilReceptionStance> CouncilStanceFilters::stance(CouncilStanceFilter filter)
{
    switch (filter) {
    case CouncilStanceFilter::all:
        return std::nullopt;
    case CouncilStanceFilter::full:
        return CouncilReceptionStance::full;
    case CouncilStanceFilter::partial:
        return CouncilReceptionStance::partial;
    case CouncilStanceFilter::rejected:
        return CouncilReceptionStance::rejected;
    }
    return std::nullopt;
}

bool CouncilStanceFilters::admits(CouncilStanceFilter filter, const Council &council)
{
    const std::optional<CouncilReceptionStance> wanted = stance(filter);
    // No wanted stance means no restriction, which is how `all` admits every council.
    return !wanted || *wanted == council.receptionStance;
}

QList<CouncilStanceFilter> CouncilStanceFilters::options(const QSet<CouncilReceptionStance> &present)
{
    QList<CouncilStanceFilter> kept{CouncilStanceFilter::all};
    for (CouncilStanceFilter filter : {CouncilStanceFilter::full, CouncilStanceFilter::partial, CouncilStanceFilter::rejected}) {
        // The dereference holds because the loop's list leaves out `all`, the one filter without a
        // stance.
        if (present.contains(*stance(filter))) {
            kept.append(filter);
        }
    }
    // The count includes `all`: one present stance gives 2 entries and no filter, two give 3 and
    // the row stays.
    if (kept.size() < 3) {
        return {};
    }
    return kept;
}

QString CouncilStanceFilters::pillLabel(CouncilStanceFilter filter, int visibleCount)
{
    if (filter != CouncilStanceFilter::all) {
        return label(filter);
    }
    const std::optional<QString> word = councilCountWord(visibleCount);
    return word ? QStringLiteral("All ") + word->toLower() : QStringLiteral("All");
}

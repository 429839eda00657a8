/*
 * Computes the texts, button states, locations and scroll offsets of a concordance trail from
 * plain values, without keeping any state. Progress::of copies what is needed from the store, and
 * the other functions work on that copy, so a new one must be taken after the store changes. The
 * bar and the list header both go through count() and plusMark(), which keeps their numbers in
 * agreement.
 */
#include "features/bible/domain/word_study/concordance_trail_rules.h"

#include "shared/verse_text/verse_landing_flash.h"
#include "utils/count_label.h"

#include <QUrl>

#include <algorithm>

namespace ConcordanceTrailRules {

namespace {

QString encoded(const QString &value)
{
    // Percent-encoding yields ASCII only, so the Latin-1 conversion loses nothing. A "&" inside a
    // value becomes "%26" and cannot start another parameter.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

Progress Progress::of(const ConcordanceTrailStore &store)
{
    return Progress{int(store.verses().size()), store.index(), store.isExhausted(), store.isLoading()};
}

int count(const ConcordanceTrail &trail, int loaded)
{
    // A total of 40 with 50 verses loaded gives 50, so a position among the loaded verses never
    // exceeds the count beside it.
    return trail.total && *trail.total >= loaded ? *trail.total : loaded;
}

QString plusMark(const ConcordanceTrail &trail, bool exhausted)
{
    return !exhausted && !trail.total ? QStringLiteral("+") : QString();
}

QString titleLine(const ConcordanceTrail &trail)
{
    return trail.subtitle ? trail.title + QStringLiteral(" · ") + *trail.subtitle : trail.title;
}

QString barPosition(const ConcordanceTrail &trail, const Progress &progress)
{
    return QString::number(progress.index + 1) + QStringLiteral(" of ") + QString::number(count(trail, progress.loaded))
        + plusMark(trail, progress.exhausted);
}

QString listHeaderLine(const ConcordanceTrail &trail, const Progress &progress, bool withPosition)
{
    QString line;
    if (withPosition) {
        line = QString::number(progress.index + 1) + QStringLiteral(" of ");
    }
    const int shown = count(trail, progress.loaded);
    line += QString::number(shown) + plusMark(trail, progress.exhausted) + QLatin1Char(' ') + countNoun(shown, QStringLiteral("verse"));
    if (trail.scope) {
        line += QStringLiteral(" in ") + *trail.scope;
    }
    return line;
}

bool previousEnabled(const Progress &progress)
{
    return progress.index > 0;
}

bool nextEnabled(const Progress &progress)
{
    if (progress.loading) {
        return false;
    }
    // With nothing loaded and the trail exhausted, 0 >= -1 holds and the button is off.
    return !(progress.index >= progress.loaded - 1 && progress.exhausted);
}

QString verseLocation(const ConcordanceTrailVerse &verse, const std::optional<QString> &translation)
{
    QString location = QStringLiteral("/bible?book=") + encoded(verse.bookId) + QStringLiteral("&chapter=") + QString::number(verse.chapter)
        + QStringLiteral("&verse=") + QString::number(verse.verse);
    if (translation) {
        location += QStringLiteral("&translation=") + encoded(*translation);
    }
    return location;
}

OriginNavigation originNavigation(const QString &route)
{
    // Only the app's own locations: a text from elsewhere must not become a navigation.
    if (!route.startsWith(QLatin1Char('/')) || route.startsWith(QStringLiteral("//"))) {
        return {};
    }
    if (route.startsWith(QStringLiteral("/bible"))) {
        return OriginNavigation{OriginNavigation::Kind::replace, withVerseLandingFlash(route)};
    }
    return OriginNavigation{OriginNavigation::Kind::push, route};
}

int itemCount(const Progress &progress)
{
    return progress.loaded + (progress.exhausted ? 0 : 1);
}

bool nearEnd(double offset, double maxExtent)
{
    // Four rows are 304 px, so a `maxExtent` of 1000 asks from offset 696 on. A list that scrolls
    // less than 304 px asks already at offset 0.
    return offset >= maxExtent - kPrefetchRows * kRowExtent;
}

std::optional<double> revealOffset(int selected, double offset, double viewport, double maxExtent, bool jump)
{
    const double top = double(selected) * kRowExtent;
    if (!jump && top >= offset && top + kRowExtent <= offset + viewport) {
        return std::nullopt;
    }
    // Row 5 has its top at 380 px; in a 400 px viewport at offset 0 it ends at 456, so the list
    // scrolls to row 4 at 304. Row 0 has no row above it and is held at 0.
    const double above = double(std::clamp(selected - 1, 0, 1 << 20)) * kRowExtent;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    return std::clamp(above, 0.0, std::max(0.0, maxExtent));
}

} // namespace ConcordanceTrailRules

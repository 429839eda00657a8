/*
 * Turns scan settings, progress reports and match counts into the texts, button states and colours
 * of the scan sheet. Each function works from its arguments alone, so the caller asks again
 * whenever the scope, catalogue or progress changes. An absent catalogue or progress report means
 * it has not arrived yet and gets wording of its own, apart from a count of zero. The changes to a
 * selection return a new value and leave the one passed in as it was.
 */
#include "features/topics/domain/topic_scan_config_rules.h"

#include "features/topics/application/topic_scan_service.h"
#include "shared/state/app_colors.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace TopicScanConfigRules {

namespace {

// The order of the tests matters. Off wins over a catalogue that is still loading, and the callers
// pass 0 in scope while there is no catalogue, so that test must come before the one that reports
// it as unavailable.
QString corpusSubtitle(bool on, const std::optional<TopicScanCatalogInfo> &info, int inScope, bool capped)
{
    if (!on) {
        return QStringLiteral("Off");
    }
    if (!info) {
        return QStringLiteral("Loading catalog…");
    }
    if (inScope < 1) {
        return QStringLiteral("Catalog unavailable — nothing will be scanned");
    }
    // Exactly 450 letters still read "450 in scope"; 451 read "Top 450 of 451".
    if (capped && inScope > kLetterCap) {
        return QStringLiteral("Top %1 of %2").arg(kLetterCap).arg(inScope);
    }
    return QStringLiteral("%1 in scope").arg(inScope);
}

} // namespace

const QList<Color> &ringColors()
{
    // The last colour repeats the first, so a gradient run around the ring closes without a
    // visible seam.
    static const QList<Color> colors{Color::argb(0xFFD9534F), Color::argb(0xFFE08A3C), Color::argb(0xFFDCBF45), Color::argb(0xFF5AA96B),
        Color::argb(0xFF4A93D1), Color::argb(0xFF6F68C4), Color::argb(0xFFAE5FBA), Color::argb(0xFFD9534F)};
    return colors;
}

QString bibleSubtitle(const TopicScanScope &scope)
{
    const QStringList &chosen = scope.bibleBookIds();
    if (chosen.isEmpty()) {
        return QStringLiteral("Off");
    }
    const QStringList all = TopicScanScope::allBookIds();
    const QSet<QString> set(chosen.begin(), chosen.end());
    // Tests that every known book is chosen instead of comparing lists, so the order of the choice
    // does not matter.
    if (std::all_of(all.begin(), all.end(), [&](const QString &id) { return set.contains(id); })) {
        return QStringLiteral("Whole Bible");
    }
    return QStringLiteral("%1 of %2 books").arg(chosen.size()).arg(all.size());
}

QString lettersSubtitle(const TopicScanScope &scope, const std::optional<TopicScanCatalogInfo> &info)
{
    // Letters pass true for the cap and hymns false, so a large hymn count is shown in full.
    return corpusSubtitle(scope.lettersEnabled(), info, info ? info->lettersInScope(scope.letterTraditions()) : 0, true);
}

QString hymnsSubtitle(const TopicScanScope &scope, const std::optional<TopicScanCatalogInfo> &info)
{
    return corpusSubtitle(scope.hymnsEnabled(), info, info ? info->hymnsInScope(scope.hymnTraditions()) : 0, false);
}

bool startEnabled(const TopicScanScope &scope, bool catalogLoaded, const QString &name)
{
    return !scope.isEmpty() && catalogLoaded && !name.trimmed().isEmpty();
}

TopicScanScope withBible(const TopicScanScope &scope, bool on)
{
    // Off has to be an empty list, since that is what bibleSubtitle reads as "Off".
    return scope.copyWith({.bibleBookIds = on ? TopicScanScope::allBookIds() : QStringList()});
}

QList<QPair<QString, int>> chipOrder(const QHash<QString, int> &tally)
{
    QList<QPair<QString, int>> chips;
    for (auto it = tally.cbegin(); it != tally.cend(); ++it) {
        if (!it.key().isEmpty()) {
            chips.append({it.key(), it.value()});
        }
    }
    // A QHash has no fixed iteration order, so the tie-break by name is what keeps the chips from
    // changing places between runs: B 3, A 3, C 5 come out as C, A, B.
    std::sort(chips.begin(), chips.end(),
        [](const auto &a, const auto &b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
    return chips;
}

QString chipLabel(const QString &name, int count)
{
    return name + QStringLiteral(" · ") + QString::number(count);
}

QStringList toggled(const QStringList &chosen, const QString &name)
{
    // An added name goes to the end, so taking a name out and putting it back can move it: A, B
    // becomes B, then B, A.
    QStringList copy = chosen;
    if (copy.contains(name)) {
        copy.removeAll(name);
    } else {
        copy.append(name);
    }
    return copy;
}

QString modeLine(bool scanInPlace)
{
    return scanInPlace ? QStringLiteral("Saves the matches to this topic (replacing any earlier scan).")
                       : QStringLiteral("Builds a NEW topic from the matches — the original and its curated mappings are never modified.");
}

Color ctaTextColor(Color surface)
{
    return legibleOn(surface);
}

Color ctaIconColor(Color accent, Color surface)
{
    // The accent is moved away from the surface's own lightness so that the icon stands out. A
    // luminance of exactly 0.5 counts as dark and mixes toward white.
    return surface.relativeLuminance() > 0.5 ? lerpColor(accent, Color::argb(0xFF000000), 0.45)
                                             : lerpColor(accent, Color::argb(0xFFFFFFFF), 0.55);
}

QString ctaSubtitle(bool hasStoredScan)
{
    return hasStoredScan ? QStringLiteral("Re-run against the current definition")
                         : QStringLiteral("Find verses, letters and hymns on this topic");
}

QString statusLine(const std::optional<TopicScanProgress> &progress)
{
    if (!progress) {
        return QStringLiteral("Preparing scan");
    }
    return QStringLiteral("%1 · %2 of %3").arg(progress->stepLabel).arg(progress->completed).arg(progress->total);
}

std::optional<double> fraction(const std::optional<TopicScanProgress> &progress)
{
    // A total of zero or less counts as indeterminate, which also keeps the division below from
    // dividing by zero.
    if (!progress || progress->total <= 0) {
        return std::nullopt;
    }
    return double(progress->completed) / double(progress->total);
}

QString percentText(double value)
{
    // Rounds to the nearest whole number: 2 of 3 parts, about 0.667, give "67%".
    return QString::number(std::lround(value * 100.0)) + QLatin1Char('%');
}

int matchesFound(const TopicScanProgress &progress)
{
    return progress.verseCount + progress.letterCount + progress.hymnCount;
}

QString tallyLine(int matches)
{
    return QStringLiteral("%1 %2 found").arg(matches).arg(matches == 1 ? QStringLiteral("match") : QStringLiteral("matches"));
}

QStringList feedLines(const TopicScanProgress &progress)
{
    // A feed shorter than five lines comes back whole, since mid stops at the end of the list.
    return progress.recent.mid(0, 5);
}

QString summaryTitle(bool completed)
{
    return completed ? QStringLiteral("Scan complete") : QStringLiteral("Scan stopped early");
}

QString failureLine(int failed)
{
    // Zero gives an empty text, so a caller can tell from the text alone that there is nothing to
    // report.
    if (failed <= 0) {
        return {};
    }
    return QStringLiteral("%1 scan part%2 failed and can be retried by re-running the scan.")
        .arg(failed)
        .arg(failed == 1 ? QString() : QStringLiteral("s"));
}

QString saveButtonText(bool scanInPlace, bool saving, int matchCount)
{
    // A save in progress takes precedence over the scan's mode and the count.
    if (saving) {
        return QStringLiteral("Saving…");
    }
    return (scanInPlace ? QStringLiteral("Update topic with ") : QStringLiteral("Create topic with ")) + QString::number(matchCount)
        + QStringLiteral(" matches");
}

bool saveEnabled(bool saving, bool resultEmpty)
{
    // Staying disabled during a save keeps a second press of the button from starting another one.
    return !saving && !resultEmpty;
}

QString abandonScanMessage(const std::optional<TopicScanProgress> &progress)
{
    QString opening = QStringLiteral("The scan is still running.");
    // Unlike fraction, this asks only whether a report exists, so one with a total of 0 still
    // gives the counts and not the opening used before the first report.
    if (progress) {
        const int matches = matchesFound(*progress);
        opening = QStringLiteral("%1 of %2 parts done · %3 match%4 found so far.")
                      .arg(progress->completed)
                      .arg(progress->total)
                      .arg(matches)
                      .arg(matches == 1 ? QString() : QStringLiteral("es"));
    }
    // The part about what stopping keeps follows either opening, so it must read well after both.
    return opening
        + QStringLiteral("\n\nStopping keeps everything found so far, and the finished parts are cached, so re-running the scan later "
                         "re-uses them.");
}

QString discardScanMessage(int matches)
{
    // The count is filled in before the fixed text is joined on, so the arg calls see only the
    // short first piece.
    return QStringLiteral("%1 match%2").arg(matches).arg(matches == 1 ? QString() : QStringLiteral("es"))
        + QStringLiteral(" from this scan haven't been saved. The scan's parts stay cached for a later re-run, but these matches will "
                         "be gone until then.");
}

} // namespace TopicScanConfigRules

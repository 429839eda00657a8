#pragma once

#include "features/topics/domain/topic_scan_scope.h"
#include "utils/color.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

struct TopicScanProgress;

// The wording and rules of the topic scan sheet's three faces, apart from their views.
namespace TopicScanConfigRules {

// Letters in scope are capped at this many by the scan plan.
inline constexpr int kLetterCap = 450;
// The start footer's and the entry button's turning ring.
inline constexpr int kRingTurnMs = 5200;
const QList<Color> &ringColors();

// "Off", "Whole Bible", "5 of 66 books".
QString bibleSubtitle(const TopicScanScope &scope);
// "Off", "Loading catalog…", "Catalog unavailable — nothing will be scanned", "Top 450 of
// 1234" (letters only), "300 in scope".
QString lettersSubtitle(const TopicScanScope &scope, const std::optional<TopicScanCatalogInfo> &info);
QString hymnsSubtitle(const TopicScanScope &scope, const std::optional<TopicScanCatalogInfo> &info);
// Something to scan, the catalogue's answer there, and a name that is not blank.
bool startEnabled(const TopicScanScope &scope, bool catalogLoaded, const QString &name);
// Switching the Bible on chooses every book of the division table; off chooses none.
TopicScanScope withBible(const TopicScanScope &scope, bool on);

// The tally's non-empty names, largest count first (ties by name).
QList<QPair<QString, int>> chipOrder(const QHash<QString, int> &tally);
// "Reformed · 120".
QString chipLabel(const QString &name, int count);
// The chosen set with the name added or taken out, in the set's order.
QStringList toggled(const QStringList &chosen, const QString &name);

QString modeLine(bool scanInPlace);
// The entry button's text on `surface`, and its sparkle: the accent mixed 45 % toward black
// on a light surface (luminance above 0.5), else 55 % toward white.
Color ctaTextColor(Color surface);
Color ctaIconColor(Color accent, Color surface);
QString ctaSubtitle(bool hasStoredScan);

// Run view: "Preparing scan" or "Bible · Pentateuch · 1 of 3"; the fraction (none while
// indeterminate); "33%"; "1 match found", "4 matches found"; the feed's first 5 lines.
QString statusLine(const std::optional<TopicScanProgress> &progress);
std::optional<double> fraction(const std::optional<TopicScanProgress> &progress);
QString percentText(double fraction);
int matchesFound(const TopicScanProgress &progress);
QString tallyLine(int matches);
QStringList feedLines(const TopicScanProgress &progress);

// Summary: "Scan complete" for a run that was not stopped, lost no part and ran every
// part (`TopicScanRun::complete`), else "Scan stopped early".
QString summaryTitle(bool completed);
// "2 scan parts failed and can be retried by re-running the scan."; "" for none.
QString failureLine(int failed);
QString saveButtonText(bool scanInPlace, bool saving, int matchCount);
bool saveEnabled(bool saving, bool resultEmpty);

// Leaving the sheet: the abandon dialog's body ("The scan is still running." before the
// first report, else "2 of 5 parts done · 1 match found so far.", then a blank line and
// what stopping keeps), and the discard dialog's ("3 matches from this scan haven't been
// saved. …").
QString abandonScanMessage(const std::optional<TopicScanProgress> &progress);
QString discardScanMessage(int matches);

} // namespace TopicScanConfigRules

/*
 * Decodes the "features" record and builds its usage card. Decoding splits the reply's one
 * "screens" list into real screens and event counters, dropping the welcome entry, and corrects
 * the distinct-screen count to match. The lookups and the card then read those split lists, so an
 * event key never shows up as a screen row. Both lists keep the reply's order, on which the card's
 * bar scale depends.
 */
#include "features/admin/application/admin_feature_models.h"

#include "features/admin/application/admin_json.h"
#include "services/telemetry/feature_screen_keys.h"

#include <algorithm>

std::optional<ScreenUsage> ScreenUsage::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const std::optional<QString> screen = AdminJson::textOrNone(value, "screen");
    if (!screen || screen->isEmpty()) {
        return std::nullopt;
    }
    return ScreenUsage{*screen, AdminJson::lenientInt(value, "people"), AdminJson::lenientInt(value, "opens"),
        AdminJson::lenientInt(value, "avg_seconds")};
}

std::optional<FeatureUsage> FeatureUsage::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    FeatureUsage usage;
    const QList<ScreenUsage> decoded = AdminJson::listOf<ScreenUsage>(value, "screens", &ScreenUsage::fromJson);
    usage.daily = AdminJson::listOf<AdminUsageDay>(value, "daily", &AdminUsageDay::fromJson);
    // Counts the entries kept out of `screens`. With a sent count of 20, one welcome entry and two
    // event keys, `screenCount` becomes 17; an absent count reads 0 and would go negative without
    // the clamp below.
    qint64 leftOut = 0;
    for (const ScreenUsage &entry : decoded) {
        if (isFeatureEventKey(entry.screen)) {
            usage.events.append(entry);
            ++leftOut;
        } else if (entry.screen == QLatin1String("welcome")) {
            ++leftOut;
        } else {
            usage.screens.append(entry);
        }
    }
    usage.people = AdminJson::lenientInt(value, "people");
    usage.days = AdminJson::lenientInt(value, "days");
    // The backend counts the welcome carousel and the event keys among its distinct
    // screens; the card lists neither.
    usage.screenCount = std::max<qint64>(0, AdminJson::lenientInt(value, "screenCount") - leftOut);
    return usage;
}

std::optional<ScreenUsage> FeatureUsage::screenFor(const QString &screenKey) const
{
    for (const ScreenUsage &entry : screens) {
        if (entry.screen == screenKey) {
            return entry;
        }
    }
    return std::nullopt;
}

// Event entries are stored under the combined key, so the pair is turned into that key once before
// the search.
std::optional<ScreenUsage> FeatureUsage::eventFor(const QString &screenKey, const QString &eventName) const
{
    const std::optional<QString> key = featureEventKey(screenKey, eventName);
    if (!key) {
        return std::nullopt;
    }
    for (const ScreenUsage &entry : events) {
        if (entry.screen == *key) {
            return entry;
        }
    }
    return std::nullopt;
}

// Emptiness depends on the screen list alone, so the empty-state line appears even when `people`
// or `days` is above zero.
QString featureUsageSummary(const FeatureUsage &usage)
{
    if (usage.isEmpty()) {
        return QStringLiteral("No screen activity recorded yet — rows appear once readers are on a build that reports it.");
    }
    return QString::number(usage.people) + QStringLiteral(" people · ") + QString::number(usage.screenCount) + QStringLiteral(" screens · ")
        + QString::number(usage.days) + QStringLiteral(" days with activity");
}

QString featureScreenDetail(qint64 opens, qint64 avgSeconds)
{
    return adminDotJoined({adminCounted(opens, QStringLiteral("open")), adminSecondsPart(avgSeconds)});
}

// With 14 screens or fewer the difference is zero or negative, which gives the empty text; 17
// screens give 3.
QString featureUsageMoreLine(const FeatureUsage &usage)
{
    const qsizetype hidden = usage.screens.size() - kFeatureUsageRowLimit;
    if (hidden < 1) {
        return {};
    }
    return QStringLiteral("+ ") + QString::number(hidden) + QStringLiteral(" more screens");
}

AdminUsageCardModel featureUsageCard(const FeatureUsage &usage, const QString &windowLabel)
{
    AdminUsageCardModel card;
    card.title = QStringLiteral("Feature usage");
    card.windowLabel = windowLabel;
    card.summary = featureUsageSummary(usage);
    // Returns with title, window and summary only. The code below takes the first screen, so it
    // needs a list that is not empty.
    if (usage.isEmpty()) {
        return card;
    }
    AdminUsageBlock block;
    block.label = QStringLiteral("SCREENS BY PEOPLE");
    // The backend ranks the screens; the first one's people fill a whole bar.
    const qint64 full = usage.screens.first().people;
    // `first(n)` must not be asked for more entries than the list has, hence the minimum: 5
    // screens give 5 rows, 20 give 14, and the more line accounts for the other 6.
    for (const ScreenUsage &entry : usage.screens.first(std::min<qsizetype>(usage.screens.size(), kFeatureUsageRowLimit))) {
        block.rows.append({adminKeyLabel(entry.screen), entry.people, full, false, featureScreenDetail(entry.opens, entry.avgSeconds)});
    }
    block.more = featureUsageMoreLine(usage);
    card.blocks.append(block);
    card.footnote
        = QStringLiteral("Bar = people (an account, or an install when signed out) · detail = opens and average active time per person. "
                         "Guests are included; the clock pauses while the app is backgrounded.");
    return card;
}

/*
 * Decodes the theme record of the metrics and turns it into the card that the usage tab shows.
 * ThemeUsage::fromJson reads the totals and hands the list elements to ThemeInUse and
 * ThemeSwitches; themeUsageCard then builds the summary, up to three blocks of rows and the
 * footnote from the result. Labels, families and the row dots rest on themeForKey, so an unknown
 * key still gets a row, with its raw key as label and "Other" as family. Nothing here keeps state
 * between calls.
 */
#include "features/admin/application/admin_theme_models.h"

#include "constants/bible_theme_palettes.h"
#include "features/admin/application/admin_json.h"

#include <QStringList>

#include <algorithm>

using AdminJson::lenientInt;

namespace {

QString themeTaps(qint64 taps)
{
    return adminCounted(taps, QStringLiteral("tap"));
}

} // namespace

std::optional<ThemeInUse> ThemeInUse::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const std::optional<QString> theme = AdminJson::textOrNone(value, "theme");
    if (!theme) {
        return std::nullopt;
    }
    return ThemeInUse{*theme, lenientInt(value, "devices"), lenientInt(value, "chosen")};
}

// `keyField` names the member that identifies the entry, so one decoder serves both lists. Without
// a text there the entry is none, whatever its counts are.
std::optional<ThemeSwitches> ThemeSwitches::fromJson(const Json &value, const char *keyField)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const std::optional<QString> key = AdminJson::textOrNone(value, keyField);
    if (!key) {
        return std::nullopt;
    }
    return ThemeSwitches{*key, lenientInt(value, "taps"), lenientInt(value, "devices")};
}

std::optional<ThemeUsage> ThemeUsage::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    ThemeUsage usage;
    usage.devices = lenientInt(value, "devices");
    usage.chosen = lenientInt(value, "chosen");
    usage.pickers = lenientInt(value, "pickers");
    usage.taps = lenientInt(value, "taps");
    usage.inUse = AdminJson::listOf<ThemeInUse>(value, "inUse", &ThemeInUse::fromJson);
    // The element decoder gets only the JSON value, so the lambda supplies the key name that
    // ThemeSwitches::fromJson also needs.
    usage.picks = AdminJson::listOf<ThemeSwitches>(value, "picks", [](const Json &e) { return ThemeSwitches::fromJson(e, "theme"); });
    usage.sources = AdminJson::listOf<ThemeSwitches>(value, "sources", [](const Json &e) { return ThemeSwitches::fromJson(e, "source"); });
    return usage;
}

std::optional<qint64> ThemeUsage::chosenPercent() const
{
    return adminWholeShare(chosen, devices);
}

QList<QPair<QString, qint64>> ThemeUsage::families() const
{
    QList<QPair<QString, qint64>> pairs;
    for (const ThemeInUse &entry : inUse) {
        const QString family = themeFamily(entry.theme);
        // A linear search is enough: themeFamily returns one of five names, so `pairs` never grows
        // beyond five. It also keeps the families in order of first appearance, which the sort
        // below relies on for ties. In-use entries of Light 10, Dark 10 and Light 20 devices give
        // Light 30, Dark 10.
        auto found = std::find_if(pairs.begin(), pairs.end(), [&](const auto &pair) { return pair.first == family; });
        if (found == pairs.end()) {
            pairs.append({family, entry.devices});
        } else {
            found->second += entry.devices;
        }
    }
    // Stable: equal devices keep the order their family first appeared in.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    return pairs;
}

const BibleThemePalette *themeForKey(const QString &key)
{
    // The loop variable has to stay a reference, because its address is returned; a copy would be
    // gone after the loop.
    for (const BibleThemePalette &palette : BibleThemePalette::all()) {
        // Swapping "-" for "_" keeps the length, so comparing sizes first rules out most ids
        // without building a changed copy. Only the id is rewritten: an id "deep-blue" matches the
        // key "deep_blue", while a key that itself contains "-" matches nothing.
        if (palette.id.size() == key.size() && QString(palette.id).replace(QLatin1Char('-'), QLatin1Char('_')) == key) {
            return &palette;
        }
    }
    return nullptr;
}

QString themeLabel(const QString &key)
{
    const BibleThemePalette *palette = themeForKey(key);
    return palette ? palette->name : key;
}

QString themeFamily(const QString &key)
{
    const BibleThemePalette *palette = themeForKey(key);
    if (!palette) {
        return QStringLiteral("Other");
    }
    // The order of the tests decides for a palette with several traits: stained glass wins over
    // gradient, and either wins over brightness. Dark and Light therefore hold only palettes with
    // neither trait.
    if (palette->isStainedGlass()) {
        return QStringLiteral("Stained glass");
    }
    if (palette->hasGradient()) {
        return QStringLiteral("Gradient");
    }
    return palette->brightness == Brightness::Dark ? QStringLiteral("Dark") : QStringLiteral("Light");
}

QString themeUsageSummary(const ThemeUsage &usage)
{
    if (usage.isEmpty()) {
        return QStringLiteral("No theme reports yet — rows appear once readers are on a build that sends them.");
    }
    QString chosen = QString::number(usage.chosen) + QStringLiteral(" chose their theme");
    // `devices` can be 0 here, since a record with picks does not count as empty. There is no
    // percentage then, and the text stops after "chose their theme".
    if (const std::optional<qint64> percent = usage.chosenPercent()) {
        chosen += QStringLiteral(" (") + QString::number(*percent) + QStringLiteral("%)");
    }
    return adminCounted(usage.devices, QStringLiteral("device")) + QStringLiteral(" · ") + chosen + QStringLiteral(" · ")
        + QString::number(usage.pickers) + QStringLiteral(" switched in the window (") + themeTaps(usage.taps) + QLatin1Char(')');
}

QString themeFamiliesLine(const ThemeUsage &usage)
{
    const QList<QPair<QString, qint64>> families = usage.families();
    if (families.size() < 2) {
        return {};
    }
    QStringList parts;
    for (const auto &[family, devices] : families) {
        parts.append(family + QLatin1Char(' ') + QString::number(devices));
    }
    return parts.join(QStringLiteral(" · "));
}

QString themeInUseDetail(const ThemeInUse &entry, qint64 totalDevices)
{
    QStringList parts;
    // adminWholeShare gives none only for a whole of 0, so this test is what makes the dereference
    // below valid.
    if (totalDevices > 0) {
        parts.append(QString::number(*adminWholeShare(entry.devices, totalDevices)) + QLatin1Char('%'));
    }
    // The two counts are read separately and never checked against each other. If `chosen` is the
    // larger, the part is left out instead of showing a negative number. With 20 devices, 17 of
    // them chosen, and a total of 40, the result is "50% · 3 default".
    if (entry.devices > entry.chosen) {
        parts.append(QString::number(entry.devices - entry.chosen) + QStringLiteral(" default"));
    }
    return parts.join(QStringLiteral(" · "));
}

QString themeMoreLine(qint64 hidden)
{
    if (hidden < 1) {
        return {};
    }
    return QStringLiteral("+ ") + QString::number(hidden) + (hidden == 1 ? QStringLiteral(" more theme") : QStringLiteral(" more themes"));
}

QString themeSourceLabel(const QString &key)
{
    if (key == QLatin1String("onboarding")) {
        return QStringLiteral("Setup");
    }
    if (key == QLatin1String("settings")) {
        return QStringLiteral("Settings");
    }
    return key;
}

AdminUsageCardModel themeUsageCard(const ThemeUsage &usage, const QString &windowLabel)
{
    AdminUsageCardModel card;
    card.title = QStringLiteral("Color themes");
    card.windowLabel = windowLabel;
    card.summary = themeUsageSummary(usage);
    // Each block's first entry fills a whole bar; the backend sends the largest first.
    if (!usage.inUse.isEmpty()) {
        // The family line is worked out from the whole in-use list, so it also counts themes that
        // the row limit below hides.
        AdminUsageBlock block{QStringLiteral("IN USE"), themeFamiliesLine(usage)};
        // Reading the first entry is valid only inside the emptiness check; the same holds for the
        // two blocks below.
        const qint64 full = usage.inUse.first().devices;
        // The type is spelled out because the list size and the limit are different integer types.
        // The minimum also keeps `first(shown)` within the list: 14 themes give 12 rows and "+ 2
        // more themes", while 5 themes give 5 rows and an empty `more`.
        const qsizetype shown = std::min<qsizetype>(usage.inUse.size(), kThemeRowLimit);
        for (const ThemeInUse &entry : usage.inUse.first(shown)) {
            block.rows.append(
                {themeLabel(entry.theme), entry.devices, full, false, themeInUseDetail(entry, usage.devices), themeForKey(entry.theme)});
        }
        block.more = themeMoreLine(usage.inUse.size() - shown);
        card.blocks.append(block);
    }
    if (!usage.picks.isEmpty()) {
        AdminUsageBlock block{QStringLiteral("SWITCHED TO")};
        // Bars here compare devices, while taps appear only in the note. If the first pick has 8
        // devices and the next has 2, the second row's count is a quarter of `full`, however many
        // taps it had.
        const qint64 full = usage.picks.first().devices;
        const qsizetype shown = std::min<qsizetype>(usage.picks.size(), kThemeRowLimit);
        for (const ThemeSwitches &pick : usage.picks.first(shown)) {
            block.rows.append({themeLabel(pick.key), pick.devices, full, false, themeTaps(pick.taps), themeForKey(pick.key)});
        }
        block.more = themeMoreLine(usage.picks.size() - shown);
        card.blocks.append(block);
    }
    // Screens are listed without a row limit, so `more` stays empty, and their rows pass no
    // palette because a screen has no colour dot.
    if (!usage.sources.isEmpty()) {
        AdminUsageBlock block{QStringLiteral("SWITCHED IN")};
        const qint64 full = usage.sources.first().devices;
        for (const ThemeSwitches &source : usage.sources) {
            block.rows.append({themeSourceLabel(source.key), source.devices, full, false, themeTaps(source.taps)});
        }
        card.blocks.append(block);
    }
    if (!usage.isEmpty()) {
        card.footnote = QStringLiteral(
            "Bars = devices: a theme is a setting of the install, so a reader's phone and laptop count apart. In use is each "
            "device's theme at its latest report in the window (the app reports when it opens); \"default\" means it has "
            "never chosen a theme. Switched to counts taps that changed the theme in a picker, so trying three themes counts "
            "three. Setup is the welcome carousel's appearance step. Guests are included; admin test devices are not.");
    }
    return card;
}

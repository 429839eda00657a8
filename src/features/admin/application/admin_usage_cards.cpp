/*
 * Decides which cards the usage tab shows for a metrics snapshot and fills the users card and the
 * request-kind rows. adminMetricsCards only returns an ordered list of card names, while
 * AdminUsersCardModel::of and adminKindRows produce display-ready values. They read the metrics
 * without changing them, so they can be called independently.
 */
#include "features/admin/application/admin_usage_cards.h"

#include "features/admin/application/admin_format.h"

#include <algorithm>

std::optional<AdminUsersCardModel> AdminUsersCardModel::of(const AdminMetrics &metrics, qint64 hours)
{
    if (!metrics.users) {
        return std::nullopt;
    }
    const AdminUserCounts &accounts = *metrics.users;
    const QString window = formatWindowLabel(hours);
    AdminUsersCardModel card;
    // The presence of device counts settles the mode for the whole card: the figures, the note,
    // and which platform list and count the chips use.
    card.deviceMode = metrics.devices.has_value();
    card.platformsLabel = QStringLiteral("DEVICE OS · ") + window;
    // Stays 0 in device mode, so the "not recorded" chip can appear only when the card counts
    // accounts.
    qint64 withoutDevice = 0;
    if (card.deviceMode) {
        const AdminDeviceCounts &devices = *metrics.devices;
        card.figures = {
            {QString::number(devices.total), QStringLiteral("devices")},
            {QStringLiteral("+") + QString::number(devices.newCount), QStringLiteral("new · ") + window},
            {QString::number(devices.active), QStringLiteral("active · ") + window},
        };
        if (devices.guests > 0) {
            card.guestFigures = {
                {QStringLiteral("+") + QString::number(devices.newGuests), QStringLiteral("new guests · ") + window},
                {QString::number(devices.guests), QStringLiteral("guests, all time")},
                {QString::number(devices.activeGuests), QStringLiteral("guests active · ") + window},
            };
        }
        card.note = QStringLiteral("Every install seen, by device id — a guest is one no account has claimed. Accounts: ")
            + QString::number(accounts.total) + QStringLiteral(" · +") + QString::number(accounts.newCount) + QStringLiteral(" new · ")
            + QString::number(accounts.active) + QStringLiteral(" signed in · ") + window;
    } else {
        card.figures = {
            {QString::number(accounts.total), QStringLiteral("accounts")},
            {QStringLiteral("+") + QString::number(accounts.newCount), QStringLiteral("new · ") + window},
            {QString::number(accounts.active), QStringLiteral("signed in · ") + window},
        };
        // The backend's own count is preferred. Without it the number is the accounts left after
        // those with a device: 10 in total and 7 with a device give 3. The floor of 0 covers a
        // `withDevice` larger than the total.
        withoutDevice = accounts.noDevice ? *accounts.noDevice : std::max<qint64>(0, accounts.total - accounts.withDevice);
    }
    // The list and the count read from each entry must switch together: device platforms with
    // `devices`, account platforms with `users`.
    const QList<PlatformShare> &platforms = card.deviceMode ? metrics.devicePlatforms : metrics.platforms;
    for (const PlatformShare &platform : platforms) {
        card.platformChips.append({platform.label(), card.deviceMode ? platform.devices : platform.users});
    }
    // Added after the loop, so this chip comes last whatever its count.
    if (withoutDevice > 0) {
        card.platformChips.append({QStringLiteral("not recorded"), withoutDevice});
    }
    return card;
}

AdminKindRowModel adminKindRow(const KindUsage &kind, qint64 maxRequests)
{
    AdminKindRowModel row;
    row.label = kind.label();
    row.requests = kind.requests;
    row.fraction = adminBarFraction(kind.requests, maxRequests);
    row.detail = kind.ownersLabel() + QStringLiteral(" · ") + formatUnits(kind.tokens) + QStringLiteral(" tokens · ") + formatUsd(kind.usd);
    return row;
}

QList<AdminKindRowModel> adminKindRows(const AdminMetrics &metrics)
{
    QList<AdminKindRowModel> rows;
    // Needed before first() below, which requires a list with at least one entry.
    if (metrics.kinds.isEmpty()) {
        return rows;
    }
    // The backend sends the most-used kind first; its requests fill a whole bar.
    const qint64 full = metrics.kinds.first().requests;
    rows.reserve(metrics.kinds.size());
    for (const KindUsage &kind : metrics.kinds) {
        rows.append(adminKindRow(kind, full));
    }
    return rows;
}

QString adminKindsTotal(const AdminMetrics &metrics)
{
    return QString::number(metrics.totalRequests()) + QStringLiteral(" total");
}

QList<AdminMetricsCard> adminMetricsCards(const AdminMetrics &metrics)
{
    // The order of the checks below is the order of the cards, so moving a block moves its card.
    QList<AdminMetricsCard> cards;
    if (!metrics.kinds.isEmpty()) {
        cards.append(AdminMetricsCard::kinds);
    }
    // For onboarding and devotional the presence of the record is enough, even if its counts are
    // zero. Paths, features, Bible, Insights and themes must also have something to show.
    if (metrics.onboarding) {
        cards.append(AdminMetricsCard::onboarding);
    }
    if (metrics.devotional) {
        cards.append(AdminMetricsCard::devotional);
    }
    // Either count is enough: a record with opens but no users still gets its card, and one with
    // both at 0 does not.
    if (metrics.paths && (metrics.paths->users != 0 || metrics.paths->opens != 0)) {
        cards.append(AdminMetricsCard::paths);
    }
    // One test adds two cards, because the quizzes card depends on the same features record as the
    // screens card.
    if (metrics.features && !metrics.features->isEmpty()) {
        cards.append(AdminMetricsCard::features);
        cards.append(AdminMetricsCard::quizzes);
    }
    if (metrics.bible && !metrics.bible->isEmpty()) {
        cards.append(AdminMetricsCard::bible);
    }
    if (metrics.insights && !metrics.insights->isEmpty()) {
        cards.append(AdminMetricsCard::insights);
    }
    if (metrics.themes && !metrics.themes->isEmpty()) {
        cards.append(AdminMetricsCard::themes);
    }
    if (!metrics.topUsers.isEmpty()) {
        cards.append(AdminMetricsCard::topUsers);
    }
    return cards;
}

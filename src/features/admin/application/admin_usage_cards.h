#pragma once

#include "features/admin/application/admin_billing_service.h"

#include <QList>
#include <QString>

#include <optional>

// What the usage tab's own cards show of a snapshot's metrics, GUI-free.

// One figure: its value above its label.
struct AdminStatFigure
{
    QString value;
    QString label;

    friend bool operator==(const AdminStatFigure &, const AdminStatFigure &) = default;
};

// One operating system's chip: the count in bold, then the label.
struct AdminPlatformChipModel
{
    QString label;
    qint64 count = 0;

    friend bool operator==(const AdminPlatformChipModel &, const AdminPlatformChipModel &) = default;
};

// The users card: installs and guests when the backend counts devices, accounts otherwise,
// then the operating systems.
struct AdminUsersCardModel
{
    bool deviceMode = false;
    QList<AdminStatFigure> figures;
    // Device mode with guests above 0 only.
    QList<AdminStatFigure> guestFigures;
    // Device mode only: the muted note with the account figures.
    QString note;
    // "DEVICE OS · " and the window; shown with the chips when there is any chip.
    QString platformsLabel;
    QList<AdminPlatformChipModel> platformChips;

    bool showsPlatforms() const { return !platformChips.isEmpty(); }

    // None when the metrics carry no account counts (the card is not shown then).
    static std::optional<AdminUsersCardModel> of(const AdminMetrics &metrics, qint64 hours);
};

// One row of the "Most-used requests" card.
struct AdminKindRowModel
{
    QString label;
    qint64 requests = 0;
    // Of the first entry's requests, which fill a whole bar.
    double fraction = 0;
    // "1 account · 2 devices · 1.2k tokens · $0.0312".
    QString detail;
};

// A row per kind, in reply order, every full bar the first entry's requests.
QList<AdminKindRowModel> adminKindRows(const AdminMetrics &metrics);
// "12 total".
QString adminKindsTotal(const AdminMetrics &metrics);
// The kit's kind row for one kind against the requests of a full bar.
AdminKindRowModel adminKindRow(const KindUsage &kind, qint64 maxRequests);

// The cards of the metrics section's two-column area, in the section's order, each only
// when its condition holds: the request kinds when there are any; the onboarding funnel
// when the metrics carry one; the devotional section when the metrics carry its record;
// the Paths section when its record counts people or opens; the screens and the
// quizzes when the features record has a screen; the Bible page, Insights and colour
// themes when their record is there and not empty; the heaviest users when there are any.
// The sections between them join with their own records.
enum class AdminMetricsCard { kinds, onboarding, devotional, paths, features, quizzes, bible, insights, themes, topUsers };
QList<AdminMetricsCard> adminMetricsCards(const AdminMetrics &metrics);

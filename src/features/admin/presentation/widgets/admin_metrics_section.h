#pragma once

#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_usage_cards.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_devotional_section.h"
#include "features/admin/presentation/widgets/admin_onboarding_section.h"
#include "features/admin/presentation/widgets/admin_paths_section.h"

#include <QList>
#include <QWidget>

class AdminColumns;
class QLabel;

// The operating systems of the users card: "DEVICE OS · " and the window, then a wrapping
// row of chips (the count in bold, then the label) in the order received.
class AdminPlatformBreakdown : public QWidget
{
    Q_OBJECT

public:
    AdminPlatformBreakdown(const QString &label, const QList<AdminPlatformChipModel> &chips, QWidget *parent = nullptr);

    QList<AdminPlatformChipModel> chips() const { return m_chips; }

private:
    QList<AdminPlatformChipModel> m_chips;
};

// Who uses the app: installs and guests when the backend counts devices, accounts
// otherwise, then the operating systems.
class AdminUsersCard : public AdminCardFrame
{
    Q_OBJECT

public:
    AdminUsersCard(const AdminUsersCardModel &model, QWidget *parent = nullptr);

    const AdminUsersCardModel &model() const { return m_model; }
    AdminPlatformBreakdown *breakdown() const { return m_breakdown; }

private:
    AdminUsersCardModel m_model;
    AdminPlatformBreakdown *m_breakdown = nullptr;
};

// "Most-used requests": the total, then a row per kind.
class AdminKindsCard : public AdminCardFrame
{
    Q_OBJECT

public:
    explicit AdminKindsCard(const AdminMetrics &metrics, QWidget *parent = nullptr);

    QList<AdminKindRow *> rows() const { return m_rows; }

private:
    QList<AdminKindRow *> m_rows;
};

// "Heaviest users": a row per short account or device id with its requests.
class AdminTopUsersCard : public AdminCardFrame
{
    Q_OBJECT

public:
    explicit AdminTopUsersCard(const QList<TopUserUsage> &users, QWidget *parent = nullptr);

    int rowCount() const { return m_rows; }

private:
    int m_rows = 0;
};

// What the usage tab's sections with their own reports are given besides their records.
struct AdminUsageSectionsDeps
{
    AdminUsageSectionsDeps() = default;
    // The onboarding section's; the app's for the others.
    AdminUsageSectionsDeps(AdminOnboardingSectionDeps onboarding)
        : onboarding(onboarding)
    { }
    AdminUsageSectionsDeps(AdminOnboardingSectionDeps onboarding, AdminDevotionalSectionDeps devotional, AdminPathsSectionDeps paths)
        : onboarding(onboarding)
        , devotional(devotional)
        , paths(paths)
    { }

    AdminOnboardingSectionDeps onboarding = {};
    AdminDevotionalSectionDeps devotional = {};
    AdminPathsSectionDeps paths = {};
};

// The usage tab's figures for one snapshot's metrics, labelled with the window the
// snapshot reports: only the backend's reason when the metrics carry an error; otherwise
// the users card, then the cards of the section in two columns on a wide window.
class AdminMetricsSection : public QWidget
{
    Q_OBJECT

public:
    // `sections`: what the sections with their own reports are given besides their records.
    AdminMetricsSection(const AdminMetrics &metrics, qint64 hours, AdminUsageSectionsDeps sections = {}, QWidget *parent = nullptr);

    // Null when not shown.
    AdminUsersCard *usersCard() const { return m_users; }
    AdminColumns *columns() const { return m_columns; }
    AdminOnboardingSection *onboardingSection() const { return m_onboarding; }
    AdminDevotionalSection *devotionalSection() const { return m_devotional; }
    AdminPathsSection *pathsSection() const { return m_paths; }
    QLabel *warning() const { return m_warning; }

private:
    AdminUsersCard *m_users = nullptr;
    AdminColumns *m_columns = nullptr;
    AdminOnboardingSection *m_onboarding = nullptr;
    AdminDevotionalSection *m_devotional = nullptr;
    AdminPathsSection *m_paths = nullptr;
    QLabel *m_warning = nullptr;
};

#pragma once

#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_dashboard_state.h"
#include "features/admin/application/admin_eval_provider.h"
#include "features/admin/presentation/widgets/admin_metrics_section.h"
#include "features/admin/presentation/widgets/admin_onboarding_section.h"
#include "utils/queued_rebuild.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class AdminTabBar;
class AdminWindowPicker;
class LinearProgressBar;
class PullToRefreshArea;
class QScrollArea;
class QVBoxLayout;
class ScreenFactory;
class TickerProvider;

struct AdminBillingScreenDeps
{
    // The app's family (AppStores) when left out.
    AdminBillingFamily *snapshots = nullptr;
    // The AI quality tab's reports; the app's when left out.
    AdminEvalsFamily *evals = nullptr;
    TickerProvider *ticker = nullptr;
    // The onboarding section's family and switch; the app's when left out.
    AdminOnboardingSectionDeps onboarding = {};
    // The devotional and Paths sections' families and switches; the app's when left out.
    AdminDevotionalSectionDeps devotional = {};
    AdminPathsSectionDeps paths = {};
};

// The operator's dashboard: the tab bar, the window picker and the selected tab for the
// snapshot of the selected window. It checks nobody: the backend decides, and a refused
// account sees the refusal. Every visit starts at 24 hours on the usage tab; the snapshot
// is held while the screen is open and let go when it closes.
class AdminBillingScreen : public QWidget
{
    Q_OBJECT

public:
    explicit AdminBillingScreen(AdminBillingScreenDeps deps = {}, QWidget *parent = nullptr);
    ~AdminBillingScreen() override;

    AdminTab tab() const { return m_tab; }
    int hours() const { return m_hours; }
    AdminTabContent content() const { return m_shownContent; }
    bool refreshStripShown() const;

    void selectTab(AdminTab tab);
    void selectWindow(int hours);
    // The refresh button and the pull: the selected window's snapshot and evaluation
    // report load again.
    void reload();

    AdminTabBar *tabBar() const { return m_tabBar; }
    AdminWindowPicker *windowPicker() const { return m_picker; }
    QWidget *contentView() const { return m_contentView; }
    QWidget *refreshButton() const { return m_refresh; }
    PullToRefreshArea *pullArea() const { return m_pull; }
    QScrollArea *scrollArea() const { return m_scroll; }

private:
    void hold();
    void markNeedsBuild();
    void build();
    QWidget *makeContent(AdminTabContent content);
    QWidget *makeErrorPanel();
    QWidget *makeUsage(const AdminBillingSnapshot &snapshot);

    AdminBillingFamily &m_snapshots;
    // Taken from the app when the AI quality tab first shows; none before, when no report is held.
    AdminEvalsFamily *m_evals;
    AdminUsageSectionsDeps m_sections;
    TickerProvider *m_ticker;
    int m_hours = kAdminStartWindowHours;
    AdminTab m_tab = AdminTab::usage;
    std::shared_ptr<AdminBillingFamily::Member> m_member;
    QMetaObject::Connection m_memberConnection;
    QueuedRebuild m_buildQueue{this, [this] {
                                   m_buildQueue.ran();
                                   build();
                               }};

    AdminTabBar *m_tabBar;
    AdminWindowPicker *m_picker;
    QWidget *m_refresh;
    QWidget *m_stripBox;
    LinearProgressBar *m_strip;
    QScrollArea *m_scroll;
    PullToRefreshArea *m_pull;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_contentView;
    // The usage tab's content, kept while another tab shows the same snapshot.
    QPointer<QWidget> m_usageView;
    const AdminAsyncMemberBase *m_usageMember = nullptr;
    int m_usageRevision = -1;
    AdminTabContent m_shownContent = AdminTabContent::loading;
    // What the shown content was built from: a new value, tab or state kind rebuilds it.
    int m_shownRevision = -1;
    int m_shownHours = -1;
    bool m_shownOnce = false;
};

void registerAdminScreens(ScreenFactory &screens);

/*
 * Keeps the snapshot member of the selected window and turns its state into the one content widget
 * shown under the tab bar and the window picker. A window change runs hold() to swap the member
 * and then build(); a tab change runs build() alone. The member's changed signal reaches the same
 * build() through the build queue. build() compares the content kind, a revision and the window
 * with what is on show and returns early when none of them differs. A reload only invalidates the
 * families, and the screen follows by way of that signal.
 */
#include "features/admin/presentation/screens/admin_billing_screen.h"

#include "features/admin/presentation/widgets/admin_ai_quality_tab.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_metrics_section.h"
#include "features/admin/presentation/widgets/admin_spend_tab.h"
#include "features/admin/presentation/widgets/admin_tab_bar.h"
#include "features/admin/presentation/widgets/admin_window_picker.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/asset_pack_progress_card.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/pull_to_refresh_area.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/screen_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A cap, not a fixed width. In a content widget 1600 wide the side margins of 16 leave 1568, so
// the 1240 column sits in the middle with 164 spare on either side.
constexpr int kAdminContentMaxWidth = 1240;
constexpr int kAdminStripHeight = 3;

// A large muted icon drawn from the Material font.
class AdminPanelIcon : public QWidget
{
public:
    AdminPanelIcon(QString icon, QWidget *parent)
        : QWidget(parent)
        , m_icon(std::move(icon))
    {
        setFixedSize(48, 48);
        setAccessibleName(m_icon);
    }

protected:
    // The colour is asked for at each paint and not stored, so a repaint is enough to pick up a
    // changed palette.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        MaterialIcons::paint(painter, QRectF(rect()), m_icon, toQColor(AppColors::textMuted()), 44);
    }

private:
    QString m_icon;
};

} // namespace

// The snapshot family is settled here because m_snapshots is a reference and must be bound at
// once; a null deps.evals stays null until makeContent() first builds the AI quality tab. The tab
// bar and the picker are created from the starting m_tab and m_hours, so they agree with the first
// build.
AdminBillingScreen::AdminBillingScreen(AdminBillingScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_snapshots(deps.snapshots ? *deps.snapshots : AppStores::instance().adminBilling())
    , m_evals(deps.evals)
    , m_sections{deps.onboarding, deps.devotional, deps.paths}
    , m_ticker(deps.ticker)
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    m_refresh = new RoundIconButton(QStringLiteral("refresh"), QStringLiteral("Refresh"), 22, AppColors::text(), [this] { reload(); });
    m_refresh->setAccessibleName(QStringLiteral("Refresh"));
    auto *header = new PageHeader(QStringLiteral("Admin Dashboard"), 22, m_refresh, nullptr, this);
    auto *headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(12, 8, 12, 4);
    headerRow->addWidget(header);
    page->addLayout(headerRow);

    // The strip keeps its room, so the page does not jump when a refresh starts.
    m_stripBox = new QWidget(this);
    m_stripBox->setFixedHeight(kAdminStripHeight);
    auto *stripLayout = new QVBoxLayout(m_stripBox);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    m_strip = new LinearProgressBar(m_stripBox, m_ticker);
    m_strip->setFixedHeight(kAdminStripHeight);
    stripLayout->addWidget(m_strip);
    m_strip->hide();
    page->addWidget(m_stripBox);

    m_scroll = plainScrollArea(this);
    auto *content = new QWidget;
    auto *centre = new QHBoxLayout(content);
    centre->setContentsMargins(16, 12, 16, 32);
    auto *column = new QWidget(content);
    column->setMaximumWidth(kAdminContentMaxWidth);
    centre->addWidget(column);
    m_column = new QVBoxLayout(column);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(14);
    m_tabBar = new AdminTabBar(
        m_tab, [this](AdminTab tab) { selectTab(tab); }, column, m_ticker);
    m_picker = new AdminWindowPicker(
        m_hours, adminWindowChoices(), [this](int hours) { selectWindow(hours); }, column);
    m_column->addWidget(m_tabBar);
    m_column->addWidget(m_picker);
    // Takes the spare height under short content. Content is inserted before it, so it must stay
    // the last item.
    m_column->addStretch(1);
    setPlainScrollContent(m_scroll, content);
    m_pull = new PullToRefreshArea(
        m_scroll, [this] { reload(); }, this);
    page->addWidget(m_pull, 1);

    // hold() comes first because build() reads m_member without a null check.
    hold();
    build();
}

AdminBillingScreen::~AdminBillingScreen()
{
    // The fields are destroyed before QObject's own destructor cuts connections. Without this line
    // a signal sent while m_member is let go could reach a screen that is already partly torn
    // down.
    disconnect(m_memberConnection);
}

bool AdminBillingScreen::refreshStripShown() const
{
    // Asks for the strip's own hidden flag. isVisible() would also be false whenever the screen
    // itself is not on show.
    return !m_strip->isHidden();
}

void AdminBillingScreen::hold()
{
    // On the first call the connection is still empty and this does nothing. Later it stops the
    // old window's member from asking for builds of a window no longer selected.
    disconnect(m_memberConnection);
    // The previous window's member goes unless another view holds it.
    m_member = m_snapshots.member(m_hours);
    m_memberConnection = connect(m_member.get(), &AdminAsyncMemberBase::changed, this, &AdminBillingScreen::markNeedsBuild);
}

// Builds at once instead of through the queue, so contentView() is already the new tab's widget
// when this returns. Selecting the current tab does nothing.
void AdminBillingScreen::selectTab(AdminTab tab)
{
    if (tab == m_tab) {
        return;
    }
    m_tab = tab;
    m_tabBar->setSelected(tab);
    build();
}

void AdminBillingScreen::selectWindow(int hours)
{
    if (hours == m_hours) {
        return;
    }
    // Must be set before hold(), which fetches the member for m_hours, and before build(), which
    // records it as the shown window.
    m_hours = hours;
    m_picker->setSelected(hours);
    hold();
    build();
}

void AdminBillingScreen::reload()
{
    // Only the selected window is invalidated; other windows of the family are left as they are.
    m_snapshots.invalidate(m_hours);
    // Nothing for a window whose report no tab holds.
    if (m_evals) {
        m_evals->invalidate(m_hours);
    }
}

void AdminBillingScreen::markNeedsBuild()
{
    m_buildQueue.request();
}

// Brings the column in line with m_tab, m_hours and the member's state. It may be called at any
// time after hold(), as often as wanted, because an unchanged state costs only the comparison
// below.
void AdminBillingScreen::build()
{
    const AdminSnapshotStatus status{m_member->isLoading(), m_member->value().has_value(), m_member->hasError()};
    // Set before the early return, since loading can start or end while the content underneath
    // stays the same.
    m_strip->setVisible(adminShowsRefreshStrip(status));
    const AdminTabContent content = adminTabContent(m_tab, status);
    // The AI quality tab follows the snapshot itself: only a new window rebuilds it.
    const int revision = content == AdminTabContent::error ? -2 - m_member->run()
        : content == AdminTabContent::aiQuality            ? -1
                                                           : m_member->valueRevision();
    if (m_shownOnce && content == m_shownContent && revision == m_shownRevision && m_hours == m_shownHours) {
        return;
    }
    m_shownOnce = true;
    m_shownContent = content;
    m_shownRevision = revision;
    m_shownHours = m_hours;
    // The usage tab's cards are many; a visit to another tab keeps them, hidden, for as
    // long as the snapshot they show is the one on screen.
    const bool usageStillShown = m_usageView && m_usageMember == m_member.get() && m_usageRevision == m_member->valueRevision();
    // A stale usage view that is on display right now is hidden by the next step, because
    // m_contentView still points to it and m_usageView is null by then. One that is not on display
    // was hidden when its tab was left.
    if (m_usageView && !usageStillShown) {
        m_column->removeWidget(m_usageView);
        m_usageView->deleteLater();
        m_usageView = nullptr;
    }
    // Deletion waits for the event loop, so the widget is hidden first to keep it from being drawn
    // beside its successor. The kept usage view is the one exception to being thrown away.
    if (m_contentView && m_contentView != m_usageView) {
        m_column->removeWidget(m_contentView);
        m_contentView->hide();
        m_contentView->deleteLater();
    }
    if (m_usageView && content != AdminTabContent::usage) {
        m_usageView->hide();
    }
    // Coming back to the usage tab with the same snapshot ends here: the kept view is shown again
    // and nothing is created.
    if (content == AdminTabContent::usage && m_usageView) {
        m_contentView = m_usageView;
        m_usageView->show();
        return;
    }
    QWidget *next = makeContent(content);
    if (content == AdminTabContent::usage) {
        m_usageView = next;
        // Revision and member together identify the snapshot, as two windows may have equal
        // revision numbers. m_usageMember is only compared by address, never followed.
        m_usageRevision = m_member->valueRevision();
        m_usageMember = m_member.get();
    }
    // Index 2 is the place after the tab bar (0) and the picker (1). A hidden usage view that is
    // still in the column moves down to 3, ahead of the stretch.
    m_contentView = next;
    // Above the stretch that keeps the column at the top.
    m_column->insertWidget(2, next);
}

// Returns a widget without a parent; inserting it into the column gives it one, so the caller must
// insert it or delete it.
QWidget *AdminBillingScreen::makeContent(AdminTabContent content)
{
    switch (content) {
    case AdminTabContent::loading: {
        auto *box = new QWidget;
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 24, 0, 24);
        row->addStretch(1);
        row->addWidget(new CircularProgress(36, 3, box, m_ticker));
        row->addStretch(1);
        return box;
    }
    case AdminTabContent::error:
        return makeErrorPanel();
    case AdminTabContent::usage:
        // The value is read unchecked here and for the spend tab, so adminTabContent() may answer
        // these two kinds only for a status that has a value.
        return makeUsage(*m_member->value());
    case AdminTabContent::spend:
        return new AdminSpendTab(*m_member->value());
    case AdminTabContent::aiQuality:
        // Once taken, the family stays set after the tab is left, and from then on reload()
        // invalidates the evaluation report as well.
        if (!m_evals) {
            m_evals = &AppStores::instance().adminEvals();
        }
        // The tab gets the member itself, not a copy of its value, and listens to it on its own.
        // That is why build() can leave it alone when the snapshot changes.
        return new AdminAiQualityTab(m_member, m_hours, AdminAiQualityTabDeps{m_evals, m_ticker});
    }
    return new QWidget;
}

QWidget *AdminBillingScreen::makeErrorPanel()
{
    const std::exception_ptr error = m_member->error();
    const bool forbidden = isAdminForbidden(error);
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 32, 0, 32);
    column->setSpacing(12);
    auto *icon = new AdminPanelIcon(forbidden ? QStringLiteral("lock") : QStringLiteral("error_outline"), panel);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    const QString text
        = forbidden ? adminForbiddenSentence() : QStringLiteral("Could not load billing.\n") + adminFailureDescription(error);
    QLabel *label = plainTextLabel(text, fontPx(15), AppColors::textSecondary(), panel, true);
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
    // A refused account gets the refusal without a button. Retry invalidates the snapshot only,
    // unlike reload(), which also covers the evaluation report.
    if (!forbidden) {
        auto *retry = new AdminOutlinedButton(
            QStringLiteral("Retry"), [this] { m_snapshots.invalidate(m_hours); }, panel);
        column->addWidget(retry, 0, Qt::AlignHCenter);
    }
    return panel;
}

QWidget *AdminBillingScreen::makeUsage(const AdminBillingSnapshot &snapshot)
{
    // A snapshot can arrive without metrics; the tab then shows one sentence in place of the
    // section.
    if (!snapshot.metrics) {
        return plainTextLabel(
            QStringLiteral("Usage figures are unavailable in this report."), fontPx(14), AppColors::textSecondary(), nullptr, true);
    }
    // Labelled with the window the backend reports, not the one picked.
    return new AdminMetricsSection(*snapshot.metrics, snapshot.hours, m_sections);
}

void registerAdminScreens(ScreenFactory &screens)
{
    // Each call creates a new screen with default dependencies, so it works on the app's own
    // stores. The route and the router are not used.
    screens.registerScreen(
        QStringLiteral("AdminBillingScreen"), [](const RouteMatch &, AppRouter &) -> QWidget * { return new AdminBillingScreen; });
}

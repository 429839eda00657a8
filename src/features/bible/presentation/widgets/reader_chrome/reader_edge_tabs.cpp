/*
 * Keeps a column of tab views in step with the tab store and animates the tabs that leave it.
 * Store, reading mode, navigation and input changes run rebuild(), which matches m_slots to the
 * store, creates or drops the views and ends in place(), where geometry and the pointer mask are
 * set. A close starts at a view: closeTab() notes the pull distance and may freeze the page before
 * the close callback runs, and leave() turns those notes into an exit during the next rebuild.
 * Exit ticks run place(), and exitDone() removes the finished slot. Tabs and buttons stay hidden
 * until setInputs() is first called.
 */
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_tabs.h"

#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/reader_chrome/reader_tab_store.h"
#include "features/bible/domain/reader_chrome/reader_tab_label.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_buttons.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_tab.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_page_leave.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/flag_store.h"
#include "shared/widgets/shell_window.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/log.h"
#include "utils/ticker.h"

#include <QRegion>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The button's rectangle in its window's coordinates: what the passage picker zooms out
// of (the window's place on the screen is not its business).
std::optional<QRect> edgeButtonWindowRect(const QWidget *view)
{
    if (!view || !view->isVisible()) {
        return std::nullopt;
    }
    return QRect(view->mapTo(view->window(), QPoint(0, 0)), view->size());
}

} // namespace

// Shares ownership of the exit, so its controller and tab data stay valid for as long as this view
// exists, even after the slot is gone.
ReaderEdgeTabGone::ReaderEdgeTabGone(std::shared_ptr<ReaderEdgeTabExit> exit, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_exit(std::move(exit))
    , m_tab(new ReaderEdgeTab(ticker, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    m_tab->setAccessibleName(QString());
}

void ReaderEdgeTabGone::setLook(const QString &spokenName, bool tucked, bool onLeft)
{
    m_onLeft = onLeft;
    const bool pulled = m_exit->pulled > 0;
    // A pulled tab was drawn at full width under the pointer (see buildTab), so it leaves untucked
    // too; otherwise it would jump to a sliver as it let go.
    m_tab->setLook(ReaderEdgeTab::Look{
        readerTabLabel(m_exit->tab.bookId, m_exit->tab.chapter), spokenName, m_exit->current, tucked && !pulled, onLeft});
    follow();
}

// Derives position and opacity from the exit's progress, so it can run at any time without keeping
// state of its own. It has to run again whenever the progress, the side or the width changes.
void ReaderEdgeTabGone::follow()
{
    const double away = m_exit->away();
    const double s = m_onLeft ? 1.0 : -1.0;
    const double pulled = m_exit->pulled;
    // The sign s points toward the page. A tab pulled 60 on the left edge stands at x = 60 when
    // away is 0 and at 100 when away is 1; one that was not pulled slides 30 the other way, past
    // the edge.
    const double dx = pulled > 0 ? (pulled + 40 * away) * s : -30 * away * s;
    // A tab pulled at least as far as the close offset starts its fade at 0.45 instead of full
    // opacity.
    const double from = pulled >= ReaderEdgePull::kCloseOffset ? 0.45 : 1.0;
    m_tab->setDrawOpacity(from * (1.0 - away));
    const int tapWidth = ReaderEdgeTab::tapWidth(m_tab->look().tucked);
    const int x = int(std::lround((m_onLeft ? 0 : width() - tapWidth) + dx));
    m_tab->setGeometry(x, 0, tapWidth, height());
}

void ReaderEdgeTabGone::resizeEvent(QResizeEvent *)
{
    follow();
}

ReaderEdgeTabs::ReaderEdgeTabs(ReaderEdgeTabsDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_store(*m_deps.tabs)
    , m_allTabs(new ReaderEdgeAllTabs(m_deps.ticker, this))
    , m_newTab(new ReaderEdgeNewTab(m_deps.ticker, this))
{
    Q_ASSERT(m_deps.tabs);
    setAttribute(Qt::WA_NoSystemBackground);
    // The leaving and pulled tabs repaint only the column, never the page beneath.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    connect(&m_store, &ReaderTabStore::changed, this, [this] { rebuild(); });
    if (m_deps.readingMode) {
        connect(m_deps.readingMode, &ReadingModeStore::changed, this, [this] { rebuild(); });
    }
    if (m_deps.bottomNav) {
        connect(m_deps.bottomNav, &BottomNavVisibilityStore::changed, this, [this] { rebuild(); });
    }
    // place() leaves a button out of the mask once it has all but faded, so each opacity step has
    // to refresh the mask.
    for (ReaderEdgeButton *button : {static_cast<ReaderEdgeButton *>(m_allTabs), static_cast<ReaderEdgeButton *>(m_newTab)}) {
        connect(button, &ReaderEdgeButton::opacityChanged, this, [this] { place(); });
    }
    m_allTabs->setAction([this] { fireAndForget(showAll(), QStringLiteral("ReaderEdgeTabs")); });
    m_newTab->setAction([this] {
        if (m_inputs.newTab) {
            fireAndForget(m_inputs.newTab(edgeButtonWindowRect(m_newTab)), QStringLiteral("ReaderEdgeTabs"));
        }
    });
    rebuild();
}

// The leaving views are child widgets that hold the exits too, and QWidget destroys them only
// after this body has run. Stopping the controllers here keeps them from ticking in between.
ReaderEdgeTabs::~ReaderEdgeTabs()
{
    // Exits outlive their views only until this frame ends.
    for (ReaderEdgeSlot &slot : m_slots) {
        if (slot.exit) {
            slot.exit->controller->stop();
        }
    }
}

void ReaderEdgeTabs::setInputs(Inputs inputs)
{
    m_inputs = std::move(inputs);
    m_hasInputs = true;
    rebuild();
}

QList<ReaderEdgeTab *> ReaderEdgeTabs::tabViews() const
{
    QList<ReaderEdgeTab *> views;
    for (const ReaderEdgeSlot &slot : m_slots) {
        if (!slot.leaving()) {
            if (ReaderEdgeTabPull *pull = m_pulls.value(slot.id)) {
                views.append(pull->tab());
            }
        }
    }
    return views;
}

QList<ReaderEdgeTabGone *> ReaderEdgeTabs::leavingViews() const
{
    QList<ReaderEdgeTabGone *> views;
    for (const ReaderEdgeSlot &slot : m_slots) {
        if (slot.leaving()) {
            if (ReaderEdgeTabGone *gone = m_gone.value(slot.exit.get())) {
                views.append(gone);
            }
        }
    }
    return views;
}

ReaderEdgeNewTab *ReaderEdgeTabs::newTabButton() const
{
    return m_newTab->isVisibleTo(this) ? m_newTab : nullptr;
}

ReaderEdgeAllTabs *ReaderEdgeTabs::allTabsButton() const
{
    return m_allTabs->isVisibleTo(this) ? m_allTabs : nullptr;
}

// Compares view pointers among the live tabs only, so the view of a leaving tab gives no result.
std::optional<ReaderTab> ReaderEdgeTabs::tabOf(const ReaderEdgeTab *view) const
{
    for (auto it = m_pulls.cbegin(); it != m_pulls.cend(); ++it) {
        if (it.value()->tab() == view) {
            return liveTab(it.key());
        }
    }
    return std::nullopt;
}

std::optional<ReaderTab> ReaderEdgeTabs::liveTab(const QString &id) const
{
    for (const ReaderTab &tab : m_tabs) {
        if (tab.id == id) {
            return tab;
        }
    }
    return std::nullopt;
}

QString ReaderEdgeTabs::spokenName(const ReaderTab &tab) const
{
    return (m_inputs.bookName ? m_inputs.bookName(tab.bookId) : tab.bookId) + QLatin1Char(' ') + QString::number(tab.chapter);
}

bool ReaderEdgeTabs::currentIs(const QString &id) const
{
    return m_currentId && *m_currentId == id;
}

// Gives no rectangle for an unknown id or a hidden view. closeTab() then skips freezing and
// folding the page, as it has nowhere to fold it to.
std::optional<QRect> ReaderEdgeTabs::tapArea(const QString &id) const
{
    const ReaderEdgeTabPull *pull = m_pulls.value(id);
    if (!pull || !pull->isVisible() || !pull->tab()->isVisible()) {
        return std::nullopt;
    }
    return QRect(pull->tab()->mapToGlobal(QPoint(0, 0)), pull->tab()->size());
}

void ReaderEdgeTabs::closeTab(const ReaderTab &tab, std::optional<QRect> rect, double pulled)
{
    if (!m_inputs.close) {
        return;
    }
    // Has to be stored before the close callback: if the store reports the change during that
    // call, rebuild() reaches leave(), which takes this distance.
    m_pulledOffsets.insert(tab.id, pulled);
    // The page on screen freezes before the store lets the tab go (the page switches to
    // the next tab on that notice), then folds into the closed tab's body.
    QPointer<ReaderPageLeave> leave;
    const std::optional<ReaderTab> here = m_store.tabAt(m_inputs.bookId, m_inputs.chapter);
    // Only the tab showing the reader's present place freezes the page; closing another tab leaves
    // the page alone. If hold() refuses, m_heldId stays unset and the tab leaves without waiting
    // for a fold.
    if (here && here->id == tab.id && rect) {
        leave = ReaderPageLeave::maybeOf(this);
        if (leave && leave->hold()) {
            m_heldId = tab.id;
        } else {
            leave = nullptr;
        }
    }
    const QPointer<ReaderEdgeTabs> self(this);
    // The side and the callback are copied because the call below can lead back into setInputs(),
    // which replaces m_inputs while the callback is still running.
    const bool onLeft = m_inputs.onLeft;
    const auto close = m_inputs.close;
    const std::optional<ReaderTab> next = close(tab);
    if (!leave) {
        return;
    }
    // Without a next tab there is no new page to reveal, so the frozen one is dropped instead of
    // folded.
    if (next && rect) {
        leave->fold(readerEdgeDrawnIn(QRectF(*rect), onLeft));
    } else {
        leave->drop();
    }
    Q_UNUSED(self);
}

// Opens the overview and acts on what was picked there. m_overviewOpen turns away a second call
// while the first still waits, and it is cleared as soon as the wait ends, before the pick is
// handled.
Task<> ReaderEdgeTabs::showAll()
{
    if (m_overviewOpen) {
        co_return;
    }
    if (m_deps.telemetry) {
        m_deps.telemetry->action(QStringLiteral("tab_list"));
    }
    ReaderTabsOverviewDeps deps = m_deps.overview;
    deps.tabs = &m_store;
    if (!deps.telemetry) {
        deps.telemetry = m_deps.telemetry;
    }
    if (!deps.ticker) {
        deps.ticker = m_deps.ticker;
    }
    ReaderTabsOverviewInputs inputs{m_inputs.translationId, m_currentId, m_inputs.bookName, m_inputs.close, m_inputs.newTab};
    // Copied before the wait, so a pick goes to the callbacks that were set when the overview
    // opened, even if setInputs() has replaced them since.
    const auto select = m_inputs.select;
    const auto openPlace = m_inputs.openPlace;
    const QPointer<ReaderEdgeTabs> self(this);
    m_overviewOpen = true;
    const std::optional<ReaderTabsPick> pick = co_await showReaderTabsOverview(this, std::move(deps), std::move(inputs));
    // The column may be destroyed while the overview is open; no member may be touched before this
    // check.
    if (!self) {
        co_return;
    }
    m_overviewOpen = false;
    if (!pick) {
        co_return;
    }
    if (const auto *open = std::get_if<ReaderTabsOpen>(&*pick)) {
        if (select) {
            select(open->tab);
        }
    } else if (const auto *bookmark = std::get_if<ReaderTabsBookmark>(&*pick)) {
        if (openPlace) {
            openPlace(bookmark->bookId, bookmark->chapter, bookmark->verse);
        }
    }
}

// Builds the exit for a tab that dropped out of the store. It runs inside rebuild() while
// m_lastTabs and m_currentId still describe the state before the change, which is how it knows the
// tab's last data and whether it was current. With animations off, or for an id not in that
// snapshot, it clears the notes for the id and returns null.
std::shared_ptr<ReaderEdgeTabExit> ReaderEdgeTabs::leave(const QString &id)
{
    if (!MotionPolicy::animationsEnabled() || !m_lastTabs.contains(id)) {
        m_pulledOffsets.remove(id);
        if (m_heldId == id) {
            m_heldId.reset();
        }
        return nullptr;
    }
    const bool waits = m_heldId == id;
    if (waits) {
        m_heldId.reset();
    }
    const double pulled = m_pulledOffsets.take(id);
    // A tab the page folds into starts its exit after kFoldWait, from its resting place and not
    // drawn as current. Any other tab starts at once from where the pull left it: a pull of 60
    // gives pulled 60 and no delay.
    auto exit = std::make_shared<ReaderEdgeTabExit>(m_lastTabs.value(id), !waits && currentIs(id), waits ? 0.0 : pulled,
        waits ? ReaderEdgeTabExit::kFoldWait : std::chrono::milliseconds(0), m_deps.ticker ? *m_deps.ticker : TickerProvider::system());
    exit->controller->forward();
    return exit;
}

// Called from the exit's own status signal. It drops the slot and its view, then rebuilds so that
// the others settle without it.
void ReaderEdgeTabs::exitDone(const ReaderEdgeTabExit *exit)
{
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].exit.get() != exit) {
            continue;
        }
        // Its controller is the one signalling: it goes after this event.
        std::shared_ptr<ReaderEdgeTabExit> keep = m_slots[i].exit;
        m_slots.removeAt(i);
        // The timer's lambda holds a reference until control is back in the event loop, so the
        // controller is not destroyed inside its own signal.
        QTimer::singleShot(0, this, [keep] { Q_UNUSED(keep); });
        if (ReaderEdgeTabGone *gone = m_gone.take(exit)) {
            gone->hide();
            gone->deleteLater();
        }
        break;
    }
    rebuild();
}

// The callbacks capture the id and not the tab, so they act on the tab's data at the time of the
// tap and do nothing once it is gone.
void ReaderEdgeTabs::buildTab(ReaderEdgeTab &view, const ReaderTab &tab, bool pulled)
{
    view.setLook(ReaderEdgeTab::Look{
        readerTabLabel(tab.bookId, tab.chapter), spokenName(tab), currentIs(tab.id), m_tucked && !pulled, m_inputs.onLeft});
    const QString id = tab.id;
    view.setOnTap([this, id] {
        if (const std::optional<ReaderTab> t = liveTab(id); t && m_inputs.select) {
            // Called through a copy, as selecting a tab can bring new inputs that replace the
            // stored function during the call.
            const auto select = m_inputs.select;
            select(*t);
        }
    });
    view.setOnClose([this, id] {
        if (const std::optional<ReaderTab> t = liveTab(id)) {
            closeTab(*t, tapArea(id));
        }
    });
}

// Brings slots, views and buttons in line with the store and the inputs. The order matters: slots
// are arranged first, because leave() reads the previous m_lastTabs and m_currentId, and those are
// refreshed only afterwards.
void ReaderEdgeTabs::rebuild()
{
    // Until the reader says where it is, no tab could be drawn as the current one.
    if (!m_hasInputs) {
        m_allTabs->hide();
        m_newTab->hide();
        return;
    }
    m_tabs = m_store.showsTabs() ? m_store.tabs() : QList<ReaderTab>();
    m_slots = arrangeReaderEdgeSlots(m_slots, m_tabs, [this](const QString &id) { return leave(id); });
    m_lastTabs.clear();
    for (const ReaderTab &tab : std::as_const(m_tabs)) {
        m_lastTabs.insert(tab.id, tab);
        // A tab that is still in the store was not closed after all, so a pull distance or page
        // hold noted for it must not carry over to a later exit.
        m_pulledOffsets.remove(tab.id);
        if (m_heldId == tab.id) {
            m_heldId.reset();
        }
    }
    const std::optional<ReaderTab> current = m_store.tabAt(m_inputs.bookId, m_inputs.chapter);
    m_currentId = current ? std::optional<QString>(current->id) : std::nullopt;
    m_tucked = tuckedNow();

    // Live tabs keep their views (and a pull under way) through reorders.
    QSet<QString> live;
    for (const ReaderEdgeSlot &slot : std::as_const(m_slots)) {
        if (slot.leaving()) {
            continue;
        }
        live.insert(slot.id);
        ReaderEdgeTabPull *pull = m_pulls.value(slot.id);
        const QString id = slot.id;
        if (!pull) {
            pull = new ReaderEdgeTabPull(m_inputs.onLeft, {}, {}, m_deps.ticker, m_deps.clock, this);
            // A pulled tab changes the shape of the mask, so every move has to place the column
            // again.
            connect(pull, &ReaderEdgeTabPull::moved, this, [this] { place(); });
            m_pulls.insert(id, pull);
        }
        pull->setOnLeft(m_inputs.onLeft);
        pull->setBuilder([this, id](ReaderEdgeTab &view, bool pulled) {
            if (const std::optional<ReaderTab> tab = liveTab(id)) {
                buildTab(view, *tab, pulled);
            }
        });
        pull->setPulledClose([this, id](double distance) {
            if (const std::optional<ReaderTab> tab = liveTab(id)) {
                closeTab(*tab, tapArea(id), distance);
            }
        });
        pull->build();
        pull->show();
    }
    for (auto it = m_pulls.begin(); it != m_pulls.end();) {
        if (live.contains(it.key())) {
            ++it;
            continue;
        }
        // A tap or a pull may be what removed it: it goes once its event is done.
        it.value()->hide();
        it.value()->deleteLater();
        it = m_pulls.erase(it);
    }
    for (const ReaderEdgeSlot &slot : std::as_const(m_slots)) {
        if (!slot.leaving()) {
            continue;
        }
        // Keyed by the exit and not by the tab's id, so a tab that comes back while its old view
        // is still leaving gets a live view beside it.
        ReaderEdgeTabGone *gone = m_gone.value(slot.exit.get());
        if (!gone) {
            gone = new ReaderEdgeTabGone(slot.exit, m_deps.ticker, this);
            // A raw pointer, used only to find the slot. The exit owns the controller, and the
            // controller keeps this connection's lambda, so capturing the shared pointer would
            // make a cycle that keeps both alive.
            const ReaderEdgeTabExit *exit = slot.exit.get();
            connect(slot.exit->controller.get(), &AnimationController::valueChanged, gone, [this] { place(); });
            connect(slot.exit->controller.get(), &AnimationController::statusChanged, this, [this, exit](AnimationStatus status) {
                if (status == AnimationStatus::Completed) {
                    exitDone(exit);
                }
            });
            m_gone.insert(exit, gone);
        }
        gone->setLook(spokenName(slot.exit->tab), m_tucked, m_inputs.onLeft);
        gone->show();
    }

    // The first placement shows the buttons as they are; later changes fade.
    const bool fades = m_placedOnce && MotionPolicy::animationsEnabled();
    m_placedOnce = true;
    m_allTabs->setOnLeftEdge(m_inputs.onLeft);
    // With no live tabs the button fades, but it stays visible while slots are still leaving, so
    // it goes together with the last of them.
    m_allTabs->setHiddenOnEdge(m_tabs.isEmpty() || m_tucked, fades);
    m_allTabs->setVisible(!m_slots.isEmpty());
    m_newTab->setOnLeftEdge(m_inputs.onLeft);
    m_newTab->setHiddenOnEdge(m_tucked, fades);
    m_newTab->setVisible(m_store.canOpen());
    place();
}

double ReaderEdgeTabs::allTabsRoom() const
{
    if (m_slots.isEmpty()) {
        return 0;
    }
    const double full = ReaderEdgeButton::kHeight + kGap;
    if (!m_tabs.isEmpty()) {
        return full;
    }
    // The last tabs leaving: the button's room goes with the one that runs longest.
    const ReaderEdgeTabExit *longest = nullptr;
    for (const ReaderEdgeSlot &slot : m_slots) {
        if (slot.exit && (!longest || slot.exit->total() > longest->total())) {
            longest = slot.exit.get();
        }
    }
    // If the longest exit has given up a quarter of its room, the button still takes three
    // quarters of its full height and gap.
    return longest ? full * (1.0 - longest->room()) : full;
}

bool ReaderEdgeTabs::tuckedNow() const
{
    return readerEdgeTabsTucked(m_deps.readingMode && m_deps.readingMode->readingMode(), useDesktopShell(this),
        !m_deps.bottomNav || m_deps.bottomNav->visible());
}

void ReaderEdgeTabs::resizeEvent(QResizeEvent *)
{
    // Built before it reached its window, the column may have guessed the shell wrong.
    if (m_hasInputs && tuckedNow() != m_tucked) {
        // rebuild() ends in place(), so the new size is covered there as well.
        rebuild();
        return;
    }
    place();
}

void ReaderEdgeTabs::showEvent(QShowEvent *)
{
    if (m_hasInputs && tuckedNow() != m_tucked) {
        rebuild();
    }
}

// Stacks the buttons and slots from top to bottom, then cuts the mask to what can be touched. It
// reads the exits' progress afresh on each call, so it can run on every animation tick, but
// m_slots and the view maps must already agree.
void ReaderEdgeTabs::place()
{
    const double available = height();
    const bool newTabShown = m_store.canOpen();
    const bool allTabsShown = !m_slots.isEmpty();
    m_slotHeight = readerEdgeSlotHeight(available, int(m_slots.size()), newTabShown, allTabsShown);

    // Each entry's room (its height and the gap below it), top to bottom.
    QList<double> rooms;
    double total = allTabsRoom();
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        const bool last = i == m_slots.size() - 1;
        // The gap belongs to the entry above it, so the last slot has one only when the button
        // follows below.
        const double gap = last && !newTabShown ? 0 : kGap;
        // A leaving slot gives up its height and gap together: with slot height 36, gap 5 and
        // room() at 0.25 it still takes 41 * 0.75 = 30.75.
        const double share = m_slots[i].exit ? 1.0 - m_slots[i].exit->room() : 1.0;
        rooms.append((m_slotHeight + gap) * share);
        total += rooms.last();
    }
    if (newTabShown) {
        total += ReaderEdgeButton::kHeight;
    }
    // Taller than the room: everything shrinks alike.
    const double scale = total > available && total > 0 ? available / total : 1.0;
    double y = std::max(0.0, (available - total * scale) * 0.35);
    const int buttonX = m_inputs.onLeft ? 0 : width() - ReaderEdgeButton::kWidth;
    const int buttonHeight = int(std::lround(ReaderEdgeButton::kHeight * scale));
    if (allTabsShown) {
        const double room = allTabsRoom() * scale;
        // Collapsing, it slides up under the tab above.
        m_allTabs->setGeometry(buttonX, int(std::lround(y + room - (ReaderEdgeButton::kHeight + kGap) * scale)), ReaderEdgeButton::kWidth, buttonHeight);
        y += room;
    }
    const double slot = m_slotHeight * scale;
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        const ReaderEdgeSlot &entry = m_slots[i];
        if (entry.exit) {
            if (ReaderEdgeTabGone *gone = m_gone.value(entry.exit.get())) {
                const double share = 1.0 - entry.exit->room();
                gone->setGeometry(0, int(std::lround(y)), width(), std::max(0, int(std::lround(slot * share))));
                // Called explicitly because setGeometry() brings a resize event only when the size
                // changes, while the slide and fade go on with each tick.
                gone->follow();
            }
        } else if (ReaderEdgeTabPull *pull = m_pulls.value(entry.id)) {
            const QRect box(0, int(std::lround(y)), width(), int(std::lround(slot)));
            if (pull->geometry() != box) {
                // Blocked so that a moved signal raised by this very placement cannot run place()
                // again from inside itself.
                const QSignalBlocker quiet(pull);
                pull->setGeometry(box);
            }
        }
        // y stays unrounded and each edge is rounded from it, so rounding errors do not add up
        // down the column.
        y += rooms[i] * scale;
    }
    if (newTabShown) {
        m_newTab->setGeometry(buttonX, int(std::lround(y)), ReaderEdgeButton::kWidth, buttonHeight);
    }

    // Between the tabs the reading surface beneath takes the pointer (wheel, drags).
    QRegion region;
    for (ReaderEdgeTabPull *pull : std::as_const(m_pulls)) {
        if (pull->isVisibleTo(this)) {
            region += pull->tab()->geometry().translated(pull->pos());
        }
    }
    for (ReaderEdgeTabGone *gone : std::as_const(m_gone)) {
        region += gone->tab()->geometry().translated(gone->pos());
    }
    for (ReaderEdgeButton *button : {static_cast<ReaderEdgeButton *>(m_allTabs), static_cast<ReaderEdgeButton *>(m_newTab)}) {
        if (button->isVisibleTo(this) && button->opacity() > 0.01) {
            region += button->geometry();
        }
    }
    if (region.isEmpty()) {
        // Qt treats an empty mask as no mask, which would let the whole column catch the pointer.
        // One pixel in the corner keeps the rest open.
        region = QRegion(0, 0, 1, 1);
    }
    setMask(region);
    if (parentWidget()) {
        // The parent would otherwise still take the pointer between the tabs. The mask clips the
        // whole parent, so anything else it draws outside this region does not show.
        parentWidget()->setMask(region.translated(pos()));
    }
}

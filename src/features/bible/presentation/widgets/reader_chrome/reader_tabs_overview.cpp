/*
 * Shows the open reader tabs as cards, or the bookmarks in their place, and reports what the user
 * picked. The visible state is derived in rebuild() from the stores, the inputs and a few members,
 * so handlers change those and call it again. Every way out goes through leave(), which reports
 * once, and showReaderTabsOverview turns that report into the popup's result. addTab() is a
 * coroutine that spans frames, animations and the new-tab callback, with m_pendingCount marking it
 * as under way.
 */
#include "features/bible/presentation/widgets/reader_chrome/reader_tabs_overview.h"

#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/marks/verse_bookmark_store.h"
#include "features/bible/application/reader_chrome/reader_tab_store.h"
#include "features/bible/presentation/widgets/passage_picker/bible_places_view.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_tabs_overview_views.h"
#include "services/bible/bible_text_source.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr auto kOverviewTransition = std::chrono::milliseconds(220);

// Completes when the controller comes to rest.
Task<> overviewControllerSettled(AnimationController &controller)
{
    // A controller at rest would send no further status change to wait for, so the caller must
    // start it before awaiting this.
    if (!controller.isAnimating()) {
        co_return;
    }
    Promise<void> promise;
    SharedFuture<void> settled = promise.future();
    // The handler has to disconnect itself, but the connection exists only after connect returns;
    // the shared pointer lets the lambda see it then.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        &controller, &AnimationController::statusChanged, &controller, [promise, connection](AnimationStatus status) mutable {
            if (status == AnimationStatus::Completed || status == AnimationStatus::Dismissed) {
                // Disconnected first, so a later run of the same controller cannot complete the
                // promise twice.
                QObject::disconnect(*connection);
                promise.setValue();
            }
        });
    co_await settled;
}

// The route's content: the overview over the whole window, fading in and growing from
// 0.96 with the route's animation.
class OverviewFrame : public QWidget
{
public:
    OverviewFrame(ReaderTabsOverview *overview, PopupRoute &route)
        : m_route(route)
        , m_effect(new TransformEffect(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // Adding the overview to the layout makes it a child of this frame, which owns it from
        // then on.
        layout->addWidget(overview);
        setGraphicsEffect(m_effect);
    }

    void place(const QSize &area)
    {
        setGeometry(QRect(QPoint(0, 0), area));
        // A route without an animation is shown at full size and opacity.
        const double t = m_route.animation() ? std::clamp(m_route.animation()->value(), 0.0, 1.0) : 1.0;
        const double shown = Curves::easeOutCubic().transform(t);
        m_effect->setOpacity(shown);
        // With shown at 0.5 the overview is half opaque at scale 0.98; at 1 it reaches full size.
        m_effect->setScale(0.96 + 0.04 * shown);
    }

private:
    PopupRoute &m_route;
    TransformEffect *m_effect;
};

} // namespace

// The arguments are moved into members first, so the code below reads m_deps and m_inputs. The tab
// store is required; bookmarks, telemetry and the refresh callback may be absent and are checked
// where used.
ReaderTabsOverview::ReaderTabsOverview(ReaderTabsOverviewDeps deps, ReaderTabsOverviewInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_inputs(std::move(inputs))
    , m_onId(m_inputs.currentId)
    , m_flight(std::make_unique<AnimationController>(m_deps.ticker ? *m_deps.ticker : TickerProvider::system(), kFlightDuration))
{
    Q_ASSERT(m_deps.tabs);
    if (!m_deps.text) {
        m_deps.text = &BibleTextSource::app();
    }
    setAttribute(Qt::WA_NoSystemBackground);
    m_body = new QWidget(this);
    m_body->setAttribute(Qt::WA_NoSystemBackground);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_grid = new ReaderTabsOverviewGrid(m_body);
    // The panel the bookmarks show in.
    m_bookmarksPanel = new OutlinedPanel(AppColors::surface, 18, m_body);
    m_bookmarksPanel->hide();
    // The callbacks hold a guarded pointer, so a call that arrives after the overview is gone does
    // nothing.
    const QPointer<ReaderTabsOverview> self(this);
    m_bar = new ReaderTabsOverviewBar(
        [self] {
            if (self) {
                fireAndForget(self->addTab(), QStringLiteral("ReaderTabsOverview"));
            }
        },
        [self](bool bookmarks) {
            if (self) {
                self->showBookmarks(bookmarks);
            }
        },
        [self] {
            if (self) {
                self->leave();
            }
        },
        m_body);
    // Grid and panel have the same stretch, and rebuild() shows one of them at a time, so the
    // visible one fills the space above the bar.
    column->addWidget(m_grid, 1);
    column->addWidget(m_bookmarksPanel, 1);
    column->addWidget(m_bar);
    // A child of the overview and not of the body, since it is laid over the whole widget and its
    // rectangles are in the overview's coordinates.
    m_flightView = new ReaderNewTabFlight(*m_flight, this);
    m_flightView->hide();

    connect(m_deps.tabs, &ReaderTabStore::changed, this, [this] {
        // Closing tabs can bring the store to a state where it shows none; the overview then
        // leaves instead of showing an empty grid.
        if (!m_deps.tabs->showsTabs()) {
            leave();
            return;
        }
        rebuild();
    });
    if (m_deps.bookmarks) {
        connect(m_deps.bookmarks, &VerseBookmarkStore::changed, this, [this] { rebuild(); });
    }
    rebuild();
}

ReaderTabsOverview::~ReaderTabsOverview() = default;

BiblePlacesView *ReaderTabsOverview::places() const
{
    return m_places;
}

QList<ReaderTab> ReaderTabsOverview::shownTabs() const
{
    return m_deps.tabs->showsTabs() ? m_deps.tabs->tabs() : QList<ReaderTab>();
}

int ReaderTabsOverview::bookmarkCount() const
{
    return m_deps.bookmarks ? m_deps.bookmarks->count() : 0;
}

// Needs at least one bookmark, so removing the last one brings the grid back even though the flag
// is still set.
bool ReaderTabsOverview::showingBookmarks() const
{
    return m_showingBookmarks && bookmarkCount() > 0;
}

// Brings the bar, the grid or bookmarks, and the flight view in line with the current state. It
// runs on store changes and between the steps of addTab(), so existing widgets are kept and
// updated.
void ReaderTabsOverview::rebuild()
{
    const QList<ReaderTab> tabs = shownTabs();
    const bool bookmarksMode = showingBookmarks();
    // The placeholder card stands for a tab not yet in the store. If adding began with 3 tabs it
    // shows while the count is 3 and goes once the store holds 4.
    const bool waiting = m_pendingCount && *m_pendingCount == tabs.size();

    ReaderTabsOverviewBar::State bar;
    bar.tabCount = int(tabs.size());
    bar.bookmarkCount = bookmarkCount();
    bar.bookmarksMode = bookmarksMode;
    bar.offersNewTab = m_deps.tabs->canOpen();
    m_bar->setState(bar);

    if (bookmarksMode) {
        // Built the first time bookmarks are shown and kept afterwards. If the Bible was not
        // loaded at that moment, the view keeps an empty book order.
        if (!m_places) {
            const auto bookName = m_inputs.bookName;
            QStringList order;
            if (m_deps.text->isBibleLoaded(m_inputs.translationId)) {
                order = readerTabsBookOrder(m_deps.text->getBibleIndex(m_inputs.translationId));
            }
            const QPointer<ReaderTabsOverview> self(this);
            m_places = new BiblePlacesView(
                m_inputs.translationId, [bookName](const QString &id) { return bookName ? bookName(id) : id; }, order, {}, nullptr,
                [self](const QString &bookId, int chapter, int verse) {
                    if (self) {
                        self->openBookmark(bookId, chapter, verse);
                    }
                },
                BiblePlacesViewDeps{m_deps.bookmarks, nullptr, m_deps.reading, {}}, m_bookmarksPanel);
            auto *fill = new QVBoxLayout(m_bookmarksPanel);
            fill->setContentsMargins(8, 12, 8, 8);
            fill->addWidget(m_places);
        }
        m_grid->hide();
        m_bookmarksPanel->show();
    } else {
        m_bookmarksPanel->hide();
        m_grid->show();
        QList<ReaderTabCard *> cards;
        for (const ReaderTab &tab : tabs) {
            const QString name = m_inputs.bookName ? m_inputs.bookName(tab.bookId) : tab.bookId;
            // Cards are matched by tab id, so a tab that stays open keeps its card and preview
            // across rebuilds.
            ReaderTabCard *card = m_grid->cardFor(tab.id);
            if (card) {
                card->setTab(tab, name);
            } else {
                auto *preview = new ReaderTabPreview(*m_deps.text, m_deps.reading);
                const QString id = tab.id;
                const QPointer<ReaderTabsOverview> self(this);
                // Looks the tab up by id when the card is used, because the copy captured at
                // creation may be out of date by then. A tab closed in the meantime yields none
                // and the press is ignored.
                const auto find = [self, id]() -> std::optional<ReaderTab> {
                    if (!self) {
                        return std::nullopt;
                    }
                    for (const ReaderTab &t : self->m_deps.tabs->tabs()) {
                        if (t.id == id) {
                            return t;
                        }
                    }
                    return std::nullopt;
                };
                card = new ReaderTabCard(
                    tab, name, preview,
                    [self, find] {
                        if (const std::optional<ReaderTab> t = find(); t && self) {
                            self->openTab(*t);
                        }
                    },
                    [self, find] {
                        if (const std::optional<ReaderTab> t = find(); t && self) {
                            self->closeTab(*t);
                        }
                    });
            }
            // Set for reused cards too, since a tab may have moved to another passage.
            card->preview()->setPlace(m_inputs.translationId, tab.bookId, tab.chapter, tab.verse);
            card->setCurrent(m_onId && *m_onId == tab.id);
            cards.append(card);
        }
        // Keeps the placeholder already in the grid if there is one; a null card tells the grid to
        // show none.
        ReaderNewTabCard *newCard = waiting ? (m_grid->newCard() ? m_grid->newCard() : new ReaderNewTabCard) : nullptr;
        if (newCard) {
            newCard->setFilled(m_newCardFilled);
        }
        m_grid->setCards(cards, newCard);
    }
    // No pointer reaches the cards while a tab is being added.
    m_body->setEnabled(!m_pendingCount);
    // While no tab is pending the flight view gets no rectangles, even if old ones are still
    // stored.
    m_flightView->setRects(waiting ? m_flightRects : std::nullopt);
    m_flightView->raise();
}

void ReaderTabsOverview::resizeEvent(QResizeEvent *)
{
    layoutBody();
}

void ReaderTabsOverview::layoutBody()
{
    const QMarginsF insets = safeAreaInsets(this);
    const QRectF safe = QRectF(rect()).marginsRemoved(insets);
    const double width = std::min<double>(kMaxWidth, safe.width());
    // The body is centred in the safe area, at most kMaxWidth wide, with the spare width split
    // evenly between both sides.
    m_body->setGeometry(QRectF(safe.left() + (safe.width() - width) / 2, safe.top(), width, safe.height()).toAlignedRect());
    m_flightView->setGeometry(rect());
}

void ReaderTabsOverview::mousePressEvent(QMouseEvent *event)
{
    // Beside the body is the backdrop: a press there dismisses the overview.
    if (!m_body->geometry().contains(event->position().toPoint())) {
        leave();
    }
    event->accept();
}

void ReaderTabsOverview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Only the body gets a background; the area beside it lets what lies beneath show through.
    painter.fillRect(m_body->geometry(), toQColor(AppColors::background()));
}

// Reports at most once: the flag is set before the callback runs, so a nested or later call
// returns early. Without a pick it means the overview was simply closed.
void ReaderTabsOverview::leave(std::optional<ReaderTabsPick> pick)
{
    if (m_leaving) {
        return;
    }
    m_leaving = true;
    if (m_onLeave) {
        // Called through a copy, which stays valid even if the call destroys this overview.
        const auto onLeave = m_onLeave;
        onLeave(std::move(pick));
    }
}

void ReaderTabsOverview::showBookmarks(bool bookmarks)
{
    if (bookmarks == m_showingBookmarks) {
        return;
    }
    // The refresh is requested before the rebuild, and only on the way into the bookmarks, not
    // back to the tabs.
    if (bookmarks) {
        if (m_deps.telemetry) {
            m_deps.telemetry->action(QStringLiteral("places_open"));
        }
        if (m_deps.refreshPlaces) {
            m_deps.refreshPlaces();
        }
    }
    m_showingBookmarks = bookmarks;
    rebuild();
}

void ReaderTabsOverview::openTab(const ReaderTab &tab)
{
    leave(ReaderTabsPick(ReaderTabsOpen{tab}));
}

void ReaderTabsOverview::openBookmark(const QString &bookId, int chapter, int verse)
{
    leave(ReaderTabsPick(ReaderTabsBookmark{bookId, chapter, verse}));
}

void ReaderTabsOverview::closeTab(const ReaderTab &tab)
{
    if (!m_inputs.close || m_leaving) {
        return;
    }
    const QPointer<ReaderTabsOverview> self(this);
    const auto close = m_inputs.close;
    const std::optional<ReaderTab> next = close(tab);
    // Closing runs outside code that may change the store and so make the overview leave, or
    // destroy it; the pointer is tested before any member is read.
    if (!self || m_leaving) {
        return;
    }
    // The returned tab becomes the highlighted one; with none, the highlight stays on the old id.
    if (next) {
        m_onId = next->id;
    }
    rebuild();
}

std::optional<std::pair<QRectF, QRectF>> ReaderTabsOverview::flightRects() const
{
    QWidget *button = m_bar->newTabButton();
    ReaderNewTabCard *card = m_grid->newCard();
    // Both ends must be visible and the card laid out, or the flight would start or land at a
    // meaningless place. Without rectangles the caller skips the flight.
    if (!button || !card || !button->isVisible() || !card->isVisible() || card->size().isEmpty()) {
        return std::nullopt;
    }
    const QRectF start(button->mapTo(this, QPoint(0, 0)), QSizeF(button->size()));
    const QRectF face = card->faceRect().translated(QPointF(card->mapTo(this, QPoint(0, 0))));
    return std::make_pair(start, face);
}

Task<> ReaderTabsOverview::runFlight(bool forward)
{
    if (forward) {
        // Both directions name their starting value, so a flight does not depend on where the last
        // one stopped.
        m_flight->forward(0.0);
    } else {
        m_flight->reverse(1.0);
    }
    co_await overviewControllerSettled(*m_flight);
}

Task<> ReaderTabsOverview::addTab()
{
    // A pending count doubles as the busy flag, so a second press while a tab is being added does
    // nothing.
    if (m_pendingCount || m_leaving || !m_inputs.newTab) {
        co_return;
    }
    const bool reduced = !MotionPolicy::animationsEnabled();
    const QPointer<ReaderTabsOverview> self(this);
    m_showingBookmarks = false;
    // Recorded before the rebuild, which needs it to put the placeholder in the grid and to
    // disable the body.
    m_pendingCount = int(shownTabs().size());
    m_newCardFilled = false;
    rebuild();

    // The new card has no geometry until the grid has been laid out, so a frame passes before it
    // is revealed and another before it is measured.
    co_await awaitNextFrame();
    // Repeated after each wait, as the overview may have been closed or destroyed meanwhile. The
    // pointer is tested first because m_leaving is itself a member.
    if (!self || m_leaving) {
        co_return;
    }
    if (m_grid->newCard()) {
        m_grid->revealNewCard();
        co_await awaitNextFrame();
        if (!self || m_leaving) {
            co_return;
        }
    }
    if (const auto rects = flightRects(); rects && !reduced) {
        m_flightRects = rects;
        m_flightView->setRects(rects);
        m_flightView->raise();
        co_await runFlight(true);
        if (!self || m_leaving) {
            co_return;
        }
    }
    // Dropping the rectangles ends the flight view's part, and the filled card takes over where it
    // landed. With motion off this step comes straight away.
    m_flightRects.reset();
    m_newCardFilled = true;
    rebuild();

    // The copy lives in the coroutine, so the callback outlasts the overview if that is destroyed
    // while the choice is pending.
    std::function<Task<bool>(std::optional<QRect>)> newTab = m_inputs.newTab;
    Task<bool> picked = newTab(std::nullopt);
    const bool opened = co_await picked;
    if (!self || m_leaving) {
        co_return;
    }
    if (opened) {
        if (!reduced) {
            // The controller serves as a timer on the same ticker as the flight, and holds the
            // result in view for kConfirmWait before the overview leaves.
            AnimationController wait(m_deps.ticker ? *m_deps.ticker : TickerProvider::system(), kConfirmWait);
            wait.forward();
            co_await overviewControllerSettled(wait);
            if (!self || m_leaving) {
                co_return;
            }
        }
        leave();
        co_return;
    }
    // Nothing was opened, so the flight runs backwards to the button. The rectangles are measured
    // again because the layout may have changed during the wait.
    if (const auto rects = flightRects(); rects && !reduced) {
        m_flightRects = rects;
        m_newCardFilled = false;
        rebuild();
        m_flightView->setRects(rects);
        co_await runFlight(false);
        if (!self || m_leaving) {
            co_return;
        }
    }
    m_flightRects.reset();
    m_newCardFilled = false;
    // Clearing the count lets the rebuild remove the placeholder and enable the body again.
    m_pendingCount.reset();
    rebuild();
}

Task<std::optional<ReaderTabsPick>> showReaderTabsOverview(
    QWidget *context, ReaderTabsOverviewDeps deps, ReaderTabsOverviewInputs inputs)
{
    Navigator *navigator = context ? popupNavigator(context) : nullptr;
    // Without a context or a navigator nothing is shown, and the result is the same as closing
    // without a pick.
    if (!navigator) {
        co_return std::nullopt;
    }
    PopupRoute::Options options = modalPopupOptions(kOverviewTransition);
    options.barrierLabel = QStringLiteral("Close tabs");
    auto *overview = new ReaderTabsOverview(std::move(deps), std::move(inputs));
    const QPointer<ReaderTabsOverview> guard(overview);
    overview->setOnLeave([guard](std::optional<ReaderTabsPick> pick) {
        if (guard) {
            // An empty variant stands for no pick; a real one is carried to the await at the end.
            closePopup(guard, pick ? QVariant::fromValue(*pick) : QVariant());
        }
    });
    auto *route = new PopupRoute([overview](PopupRoute &route) { return new OverviewFrame(overview, route); }, withMotion(options));
    // The cast holds because the builder above creates this route's content as an OverviewFrame.
    route->setPlacement([](PopupRoute &, QWidget *frame, const QSize &area) { static_cast<OverviewFrame *>(frame)->place(area); });
    navigator->push(route);
    co_return co_await awaitPopup<ReaderTabsPick>(route);
}

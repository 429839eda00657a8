/*
 * Shows the letters room as one of three stacked pages: loading, install required, or browsing
 * with a search field, a filter button and a changing body. User input goes to the
 * LettersRoomController, and its changed signal leads to rebuild, which picks the page, derives
 * the letters to show and passes them to showBody. showBody updates the body in place where it can
 * and replaces it otherwise. The All list is made once and kept for the life of the screen, while
 * the other bodies are created when needed and deleted when replaced. Callbacks given to child
 * widgets hold the screen through a QPointer.
 */
#include "features/letters/presentation/screens/room/drawer_letters_screen.h"

#include "features/letters/presentation/screens/room/all_letters_view.h"
#include "features/letters/presentation/screens/room/letters_authors_view.h"
#include "features/letters/presentation/screens/room/letters_filters_sheet.h"
#include "features/letters/presentation/screens/room/letters_landing.h"
#include "features/letters/presentation/screens/room/letters_timeline_view.h"
#include "features/letters/presentation/widgets/letters_view_kit.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/shell_layout.h"
#include "shared/widgets/bare_line_edit.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/hideable_header.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/settings_switch_row.h"
#include "theme/color_conversion.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

const QString kLettersCatalogLocation = QStringLiteral("/letters/catalog");
const QString kLettersInstallMessage
    = QStringLiteral("Open the Library to download letter collections — Cyprian of Carthage, Athanasius, Basil the Great, "
                     "Leo the Great and more — for offline reading.");

// The room's own scroller around a view that does not scroll by itself, inside the shell's
// content padding (20 px at the sides, 12 above and below).
QScrollArea *lettersRoomScroller(QWidget *view, double windowWidth)
{
    // The scroller has no parent yet; the caller puts it into a layout, which gives it one. The
    // padding is worked out from the window width at this moment.
    auto *scroll = plainScrollArea(nullptr);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(shellContentPadding(windowWidth, 0, 20, 12, 20, 12).toMargins());
    layout->addWidget(view);
    layout->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

DrawerLettersScreen::DrawerLettersScreen(DrawerLettersScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
    , m_room(new LettersRoomController(deps.room, this))
{
    setObjectName(QStringLiteral("DrawerLettersScreen"));
    // The page header and the search area below are given the same store, so the two follow one
    // visibility state. Without one in the dependencies, the app's own store is used.
    BottomNavVisibilityStore &bottomNav = m_deps.bottomNav ? *m_deps.bottomNav : AppStores::instance().bottomNav();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new HideableHeader(new PageHeader(QStringLiteral("Letters"), 28), bottomNav));
    auto *pages = new QWidget(this);
    m_pages = new QStackedLayout(pages);
    column->addWidget(pages, 1);

    m_loadingPage = lettersCentredRing(false);
    m_loadingPage->setObjectName(QStringLiteral("LettersRoomLoading"));
    m_pages->addWidget(m_loadingPage);
    // The callbacks below outlive this constructor inside other widgets, so they test this pointer
    // before they touch the screen.
    QPointer<DrawerLettersScreen> self(this);
    m_installPage = new InstallRequiredEmptyState(
        QStringLiteral("mail"), QStringLiteral("No letters installed"), kLettersInstallMessage, QStringLiteral("Open Library"), [self] {
            if (AppRouter *router = self ? routerOf(self) : nullptr) {
                router->push(kLettersCatalogLocation);
            }
        });
    m_installPage->setObjectName(QStringLiteral("LettersRoomInstallRequired"));
    m_pages->addWidget(m_installPage);

    m_browsePage = new QWidget;
    auto *browse = new QVBoxLayout(m_browsePage);
    browse->setContentsMargins(0, 0, 0, 0);
    browse->setSpacing(0);
    auto *searchArea = new QWidget;
    auto *searchColumn = new QVBoxLayout(searchArea);
    searchColumn->setContentsMargins(0, 0, 0, 0);
    searchColumn->setSpacing(0);
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(20, 8, 20, 10);
    searchRow->setSpacing(10);
    // The search field's rounded box behind the bare field.
    auto *box = new OutlinedPanel([] { return AppColors::surface(); }, 14);
    box->setFixedHeight(46);
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(14, 0, 10, 0);
    boxRow->setSpacing(8);
    boxRow->addWidget(new MaterialGlyph(QStringLiteral("search"), AppColors::textMuted(), 20, box), 0, Qt::AlignVCenter);
    m_field = new QLineEdit(box);
    m_field->setObjectName(QStringLiteral("LettersSearchField"));
    makeBareLineEdit(m_field);
    m_field->setPlaceholderText(kSearchHint);
    m_field->setAccessibleName(kSearchHint);
    m_field->setFont(fontPx(15));
    boxRow->addWidget(m_field, 1);
    // The clear button shows only while there is text; after clearing, the field lets go of
    // the focus.
    boxRow->addWidget(new SearchClearButton(m_field,
                          [self] {
                              if (self) {
                                  self->m_field->clearFocus();
                              }
                          }),
        0, Qt::AlignVCenter);
    searchRow->addWidget(box, 1);
    m_filterButton = new LettersFilterButton([self] {
        if (self) {
            self->openFilters();
        }
    });
    searchRow->addWidget(m_filterButton, 0, Qt::AlignVCenter);
    searchColumn->addLayout(searchRow);
    auto *divider = new QWidget;
    divider->setFixedHeight(1);
    fillBackground(divider, AppColors::border());
    searchColumn->addWidget(divider);
    browse->addWidget(new HideableHeader(searchArea, bottomNav));
    auto *bodyArea = new QWidget;
    m_bodyLayout = new QVBoxLayout(bodyArea);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    browse->addWidget(bodyArea, 1);
    m_pages->addWidget(m_browsePage);

    // The list reports its offset and furthest offset, and the room's paging decides from them
    // whether more letters are to be shown.
    m_allView = new AllLettersView([self](double offset, double maxExtent) {
        if (self) {
            self->m_room->allPaging().onScroll(ScrollPaging::ScrollPosition{offset, maxExtent});
        }
    });
    // Stays in the body layout for good and is hidden while another body shows; showBody relies on
    // this and never adds it again.
    m_allView->hide();
    m_bodyLayout->addWidget(m_allView);

    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) { m_room->onSearchTextChanged(text); });
    // QLineEdit has no signal for gaining or losing the focus in general, so the events themselves
    // are watched in eventFilter.
    m_field->installEventFilter(this);
    connect(m_room, &LettersRoomController::changed, this, &DrawerLettersScreen::rebuild);
    // Started once the pages, the field and the All list exist, because a change signalled from
    // here runs rebuild, which uses them.
    m_room->start();
    // Shows the present state even if start() signalled no change.
    rebuild();
}

DrawerLettersScreen::~DrawerLettersScreen()
{
    // The field is a descendant that the QWidget destructor deletes later; without the filter,
    // focus events during that teardown no longer come to this screen.
    m_field->removeEventFilter(this);
}

void DrawerLettersScreen::registerScreen(ScreenFactory &screens)
{
    screens.registerScreen(
        QStringLiteral("DrawerLettersScreen"), [](const RouteMatch &, AppRouter &) -> QWidget * { return new DrawerLettersScreen; });
}

AllLettersView *DrawerLettersScreen::allLettersView() const
{
    // The view exists even while another body shows, so it is handed out just when it is the
    // current one.
    return m_body == m_allView ? m_allView : nullptr;
}

bool DrawerLettersScreen::showsInstallRequired() const
{
    return m_pages->currentWidget() == m_installPage;
}

bool DrawerLettersScreen::showsLoading() const
{
    return m_pages->currentWidget() == m_loadingPage;
}

void DrawerLettersScreen::openFilters()
{
    // Passes on the traditions and counts kept by the last rebuild that reached the browse page,
    // the page the filter button is on.
    openLettersFilters(this, *m_room, m_traditions, m_traditionCounts);
}

bool DrawerLettersScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_room->onSearchFocusChanged(event->type() == QEvent::FocusIn);
    }
    // The event is watched, not consumed: the field still gets its focus change.
    return QWidget::eventFilter(watched, event);
}

// Runs on each change of the room. The order of the tests matters: loading comes first, then the
// install page, and the library is dereferenced only once both are ruled out.
void DrawerLettersScreen::rebuild()
{
    if (m_room->loading()) {
        m_pages->setCurrentWidget(m_loadingPage);
        return;
    }
    if (m_room->installRequired()) {
        m_pages->setCurrentWidget(m_installPage);
        return;
    }
    m_pages->setCurrentWidget(m_browsePage);
    const LetterLibrary &library = *m_room->library();
    const LettersRoomState &state = m_room->state();
    LettersRoomDerived derived = m_room->derive();
    // Kept for openFilters, which runs later, when `derived` is gone.
    m_traditions = derived.orderedTraditions;
    m_traditionCounts = derived.traditionCounts;
    m_filterButton->setCount(lettersFilterCount(state));
    const bool landing = lettersLandingFlag(state, int(library.letters.size()));
    showBody(lettersRoomBody(state, int(derived.shown.size()), landing), derived);
}

LettersTimelineView::Input DrawerLettersScreen::timelineInput(const LettersRoomDerived &derived) const
{
    const LetterLibrary &library = *m_room->library();
    LettersTimelineView::Input input;
    input.letters = derived.shown;
    input.topicsByLetter = library.topicsByLetter;
    input.portraitsByLetter = library.portraitsByLetter;
    // A search opens the groups of the timeline, so that matches do not stay hidden in closed
    // ones.
    input.expandAll = !m_room->state().query.isEmpty();
    return input;
}

QString DrawerLettersScreen::landingSignature() const
{
    // What the landing shows: the day's letter, the recent or featured letters, the library.
    const LettersLanding values = m_room->landing();
    // With letter "a" of the day, recent letters "b" and "c", a library of 120 and the desktop
    // shell, the parts are a, r, 120, 1, b, c. Empty parts are kept, so each of the first four
    // holds its place. The shell flag is included because the header is built for one shell mode.
    QStringList parts{values.letterOfTheDay ? values.letterOfTheDay->id : QString(), values.hasRecent ? QStringLiteral("r") : QString(),
        QString::number(m_room->library()->letters.size()), QString::number(useDesktopShell(window()->width()))};
    for (const Letter &letter : values.recentOrFeatured) {
        parts << letter.id;
    }
    return parts.join(QLatin1Char('\n'));
}

QWidget *DrawerLettersScreen::buildLanding()
{
    // Recorded together with the build, so that showBody can later tell whether the landing on
    // screen is still current.
    m_landingSignature = landingSignature();
    const LettersLanding values = m_room->landing();
    LettersLandingInput input;
    input.library = *m_room->library();
    input.letterOfTheDay = values.letterOfTheDay;
    input.hasRecent = values.hasRecent;
    input.recentOrFeatured = values.recentOrFeatured;
    input.desktopShell = useDesktopShell(window()->width());
    QPointer<DrawerLettersScreen> self(this);
    auto *header = new LettersLandingHeader(
        std::move(input),
        [self](const QString &topicId) {
            if (self) {
                self->m_room->perform(LettersRoomOp::FocusTopic{topicId});
            }
        },
        [self](const QString &tradition) {
            if (self) {
                self->m_room->perform(LettersRoomOp::ToggleTradition{tradition});
            }
        });
    m_landing = header;
    auto *scroll = plainScrollArea(nullptr);
    scroll->setObjectName(QStringLiteral("LettersLandingScroller"));
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(shellContentPadding(window()->width(), 0, 0, 12, 0, 12).toMargins());
    layout->addWidget(header);
    layout->addStretch(1);
    scroll->setWidget(content);
    // The landing scrolls on the All list's paging, as the room's one list would.
    QScrollBar *bar = scroll->verticalScrollBar();
    // The scroller is the context object, so the connection ends with the landing it belongs to.
    connect(bar, &QScrollBar::valueChanged, scroll, [self, bar](int value) {
        if (self) {
            self->m_room->allPaging().onScroll(ScrollPaging::ScrollPosition{double(value), double(bar->maximum())});
        }
    });
    return scroll;
}

LettersFocusedTopicList::Input DrawerLettersScreen::focusedInput(const LettersRoomDerived &derived) const
{
    const LetterLibrary &library = *m_room->library();
    // Without a focused topic the id is empty; the list is then built for an empty id instead of
    // failing here.
    const QString topicId = m_room->state().focusedTopicId.value_or(QString());
    LettersFocusedTopicList::Input input;
    input.topicId = topicId;
    // Picks from the letters already derived for the room, not from the whole library, so the list
    // never holds a letter that the current search or filters left out of `shown`.
    input.letters = lettersForTopic(derived.shown, library.topicsByLetter, topicId);
    input.portraitsByLetter = library.portraitsByLetter;
    input.visible = m_room->state().focusedVisible;
    return input;
}

// There are three ways through: the body stays as it is, the same view takes new data, or a new
// body replaces the old one. Keeping the view where possible preserves what the user sees, such as
// the scroll position, while each change of the room passes through here.
void DrawerLettersScreen::showBody(LettersRoomBody kind, const LettersRoomDerived &derived)
{
    const bool allList = kind == LettersRoomBody::allList;
    if (allList) {
        const LetterLibrary &library = *m_room->library();
        AllLettersView::Rows rows;
        rows.letters = derived.shown;
        rows.topicsByLetter = library.topicsByLetter;
        rows.portraitsByLetter = library.portraitsByLetter;
        // Rows expects a count within the letters. With a limit of 30 and 12 letters shown this
        // gives 12, and the view then has no loading row.
        rows.visibleCount = std::clamp(m_room->state().allVisible, 0, int(derived.shown.size()));
        // Comes before the early return below, so a list already on screen still gets its new
        // rows; one about to be shown is filled while hidden.
        m_allView->setRows(std::move(rows));
    }
    // The searching ring and the no-match text hold no data that could change, and the All list
    // has just been updated, so nothing is left to do for these three.
    if (kind == m_bodyKind && m_body && (allList || kind == LettersRoomBody::searching || kind == LettersRoomBody::noMatch)) {
        return;
    }
    // The same view again: it takes the new letters and keeps what it holds (the timeline
    // its open centuries and its limit).
    if (kind == m_bodyKind && m_body) {
        if (kind == LettersRoomBody::authors && m_authorsView) {
            m_authorsView->setLetters(derived.shown, derived.orderedTraditions);
            return;
        }
        if (kind == LettersRoomBody::timeline && m_timelineView) {
            m_timelineView->setInput(timelineInput(derived));
            return;
        }
        // An unchanged landing is left alone. With a different signature it falls through and is
        // built again, as it has no way here to take new data.
        if (kind == LettersRoomBody::landing && landingSignature() == m_landingSignature) {
            return;
        }
        if (kind == LettersRoomBody::topics && m_topicsView) {
            m_topicsView->setLetters(derived.shown);
            return;
        }
        if (kind == LettersRoomBody::focusedTopic && m_focusedList) {
            m_focusedList->setInput(focusedInput(derived));
            return;
        }
    }
    // A landing made again (the letter just read joins the recent ones) opens where the
    // reader left the one it replaces.
    std::optional<int> landingScroll;
    // m_bodyKind still names the old body at this point, so this has to be read before it is
    // overwritten below.
    if (kind == LettersRoomBody::landing && m_bodyKind == LettersRoomBody::landing) {
        if (auto *old = qobject_cast<QScrollArea *>(m_body.data())) {
            landingScroll = old->verticalScrollBar()->value();
        }
    }
    m_bodyKind = kind;
    const LetterLibrary &library = *m_room->library();
    QWidget *next = nullptr;
    switch (kind) {
    case LettersRoomBody::searching:
        next = lettersCentredRing(true);
        next->setObjectName(QStringLiteral("LettersSearchPending"));
        break;
    case LettersRoomBody::noMatch: {
        next = new QWidget;
        next->setObjectName(QStringLiteral("LettersNoMatch"));
        auto *layout = new QVBoxLayout(next);
        layout->setContentsMargins(20, 20, 20, 20);
        layout->addWidget(new DrawerUtilityEmptyState(kNoMatch), 0, Qt::AlignTop);
        layout->addStretch(1);
        break;
    }
    case LettersRoomBody::landing:
        next = buildLanding();
        break;
    case LettersRoomBody::allList:
        next = m_allView;
        break;
    case LettersRoomBody::focusedTopic: {
        QPointer<DrawerLettersScreen> self(this);
        auto *list = new LettersFocusedTopicList(
            focusedInput(derived),
            [self](double offset, double maxExtent) {
                if (self) {
                    self->m_room->focusedPaging().onScroll(ScrollPaging::ScrollPosition{offset, maxExtent});
                }
            },
            [self] {
                if (self) {
                    self->m_room->perform(LettersRoomOp::ClearFocusedTopicToLanding{});
                }
            });
        m_focusedList = list;
        next = list;
        break;
    }
    case LettersRoomBody::timeline: {
        // Goes into the body as it is, whereas the authors and topics views are wrapped in a
        // scroller. For those two, m_body is the scroller and the separate member points to the
        // view inside it.
        auto *view = new LettersTimelineView(timelineInput(derived), m_deps.room.scheduler);
        m_timelineView = view;
        next = view;
        break;
    }
    case LettersRoomBody::authors: {
        auto *view = new LettersAuthorsView(derived.shown, derived.orderedTraditions);
        // Kept so that the next change can reach the view through its scroller and call setLetters
        // on it.
        m_authorsView = view;
        next = lettersRoomScroller(view, window()->width());
        next->setObjectName(QStringLiteral("LettersAuthorsScroller"));
        break;
    }
    case LettersRoomBody::topics: {
        QPointer<DrawerLettersScreen> self(this);
        // A chosen topic goes to the room as an operation; this screen does not switch the body
        // itself but waits for the room's changed signal.
        auto *view = new LettersTopicsView(derived.shown, library.topicsByLetter, [self](const QString &topicId) {
            if (self) {
                self->m_room->perform(LettersRoomOp::SetFocusedTopic{topicId});
            }
        });
        m_topicsView = view;
        next = lettersRoomScroller(view, window()->width());
        next->setObjectName(QStringLiteral("LettersTopicsScroller"));
        break;
    }
    }
    // The replacement may have been set off by a callback of the old body, such as a tap on a
    // topic, so the old one is hidden now and deleted from the event loop. The All list is exempt:
    // deleting it would leave m_allView dangling.
    if (m_body && m_body != m_allView) {
        m_body->hide();
        m_body->deleteLater();
    }
    // The All list is in the layout already; a new body has to be added, and the list must be
    // hidden so that the two do not share the space.
    if (next != m_allView) {
        m_allView->hide();
        m_bodyLayout->addWidget(next);
    }
    m_body = next;
    next->show();
    // A new landing starts at 0, so an old offset of 0 needs no work. The offset is set just for a
    // landing that replaces a landing, and buildLanding returns a QScrollArea, which is what the
    // cast below relies on. A scroll bar limits a value to its range, so 640 set before the layout
    // could be cut short.
    if (landingScroll && *landingScroll > 0) {
        // Once laid out, when its scroll range reaches that far.
        QScrollBar *bar = static_cast<QScrollArea *>(next)->verticalScrollBar();
        FrameScheduler::instance().postFrame(bar, [bar, value = *landingScroll] { bar->setValue(value); });
    }
}

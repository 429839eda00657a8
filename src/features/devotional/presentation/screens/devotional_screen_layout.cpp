// The home's layout: the page header, then one scrolling list (narrow and medium windows)
// or the list beside the calendar rail (wide windows), the content centred at a reading
// width.

#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "features/devotional/domain/devotional_kind_stats.h"
#include "features/devotional/presentation/screens/devotional_screen_state.h"
#include "features/devotional/presentation/widgets/devotional_by_step_section.h"
#include "features/devotional/presentation/widgets/devotional_calendars.h"
#include "features/devotional/presentation/widgets/devotional_header_actions.h"
#include "features/devotional/presentation/widgets/devotional_progress_header.h"
#include "features/devotional/presentation/widgets/devotional_stats_sheet.h"
#include "features/devotional/presentation/widgets/devotional_streak_chips.h"
#include "models/feature_tour.h"
#include "shared/providers/app_stores.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/feature_tour_button.h"
#include "shared/widgets/hideable_header.h"
#include "shared/widgets/ink_pressable.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/pull_to_refresh_area.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/stained_glass_band.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The rail is fixed and the list takes the rest: a body 1000 wide gives 360 to the rail, 24 to the
// gap and 616 to the list.
constexpr int kHomeRailWidth = 360;
constexpr int kHomeRailGap = 24;
constexpr double kCalendarTapRadius = 12;
constexpr double kRailCardRadius = 18;
constexpr double kHomePullRingStroke = 2.5;

// The calendar block of the list: the whole block opens the streak report, with an ink
// tint under the pointer and while pressed.
class HomeCalendarTapBox : public InkPressable
{
public:
    HomeCalendarTapBox(std::function<void()> onTap, QWidget *parent)
        : InkPressable(kCalendarTapRadius, parent)
    {
        setObjectName(QStringLiteral("DevotionalCalendarBlock"));
        setOnTap(std::move(onTap));
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(0);
    }

    // _updateCalendars puts the calendar in here, so it lies inside the pressable block.
    QVBoxLayout *column() const { return m_column; }

private:
    QVBoxLayout *m_column;
};

// Stands in for the pull when the state has already gone: a task that finishes at once, so that
// the pull area still gets something to await.
Task<> homePullDone()
{
    co_return;
}

// Gives `host` a column without margins or gaps. The host owns the layout, and a widget added to
// it becomes the host's child, which is why a slot's parentWidget() can serve as the parent of the
// next view.
QVBoxLayout *homeSlotIn(QWidget *host)
{
    auto *slot = new QVBoxLayout(host);
    slot->setContentsMargins(0, 0, 0, 0);
    slot->setSpacing(0);
    return slot;
}

// Swaps what a slot holds for `next` (or empties it).
void replaceHomeSlot(QVBoxLayout *slot, QWidget *next)
{
    // takeAt hands over the layout item but not the widget, so the two are disposed of apart. The
    // old view is hidden at once, yet deleted only when control is back in the event loop, so a
    // handler of that view still on the stack stays valid.
    while (QLayoutItem *item = slot->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    if (next) {
        slot->addWidget(next);
    }
}

} // namespace

// Last step of a build, with the shape and the language already set. Composing has to come first,
// since it makes the slots, chips and progress header that the steps below write to. When the page
// still fits, its views stay and only what they show is brought up to date.
void DevotionalScreenState::_devotionalBody(int done, int total)
{
    // A change of language gets here too: build() then clears m_composed, which brings a new page
    // even at the same shape.
    if (!m_composed || m_composedShape != m_shape) {
        _compose();
    }
    _updatePadding();
    _updateStreakBlock(done, total);
    _updateCalendars(done, total);
    _stepsOrReadingGate();
}

// Makes the page anew for the current shape and language, with the calendar slots left empty for
// _updateCalendars. The gate box is carried over from the old page to the new one, and with it a
// walk whose language still holds.
void DevotionalScreenState::_compose()
{
    ++m_composeCount;
    m_composed = true;
    m_composedShape = m_shape;
    // The screen deletes this state before its views, so a view can still call a handler
    // afterwards. The handlers therefore hold a guarded pointer and test it.
    QPointer<DevotionalScreenState> self(this);

    // The gate and its step list outlive the page they stand in.
    if (!m_gateBox) {
        m_gateBox = new QWidget(&m_screen);
        m_gateColumn = homeSlotIn(m_gateBox);
        m_stepSlot = new QWidget(m_gateBox);
        m_stepColumn = homeSlotIn(m_stepSlot);
        m_gateColumn->addWidget(m_stepSlot);
    } else {
        // Taken out of the old content before that is marked for deletion; a box left inside would
        // be deleted along with its parent, and the walk with it.
        m_gateBox->setParent(&m_screen);
    }
    if (m_walk && m_walkLanguage != m_language) {
        // Its labels follow the language it was made in.
        m_stepColumn->removeWidget(m_walk);
        delete m_walk;
        m_walk = nullptr;
    }
    // Dropped at every composing, whatever the language, unlike the walk above.
    if (m_skeleton) {
        m_stepColumn->removeWidget(m_skeleton);
        delete m_skeleton;
        m_skeleton = nullptr;
    }
    m_walkLanguage = m_language;
    // Texts of the gate's cards follow the language too.
    m_gateShown = false;

    // The layout the screen's constructor installed before it made this state.
    QLayout *root = m_screen.layout();
    if (m_content) {
        root->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    // These pointers led into the page that is going. A null m_rail or m_calendarSlot also tells
    // _updateCalendars which calendars the new shape has, so neither may keep an old value. The
    // remembered marks and inputs are cleared because they describe views that no longer stand.
    m_chips = nullptr;
    m_actions = nullptr;
    m_progress = nullptr;
    m_calendarBlock = nullptr;
    m_calendarSlot = nullptr;
    m_calendarMarks.clear();
    m_calendar = nullptr;
    m_rail = nullptr;
    m_railCalendarSlot = m_railStatsSlot = m_railByStepSlot = nullptr;
    m_railCalendar = nullptr;
    m_railStats = nullptr;
    m_railByStep = nullptr;
    m_railInputs.clear();
    m_railMarks.clear();
    m_railKinds.clear();

    m_content = new QWidget(&m_screen);
    m_content->setObjectName(QStringLiteral("DevotionalHomeContent"));
    auto *centre = new QHBoxLayout(m_content);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    auto *column = new QWidget(m_content);
    // The limit on the row's one widget is what centres the page: in a wider window the spare
    // width falls evenly on both sides of it.
    column->setMaximumWidth(m_shape.maxContentWidth);
    centre->addWidget(column, 1);
    auto *page = new QVBoxLayout(column);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto *headerBox = new QWidget(column);
    auto *headerPad = new QVBoxLayout(headerBox);
    headerPad->setContentsMargins(20, 8, 20, 0);
    const bool spanish = m_language == StudyLanguage::es;
    m_pageHeader = new PageHeader(spanish ? QStringLiteral("Devocional") : QStringLiteral("Devotional"), 28, nullptr,
        new FeatureTourButton(FeatureTour::devotional), headerBox);
    headerPad->addWidget(m_pageHeader);
    BottomNavVisibilityStore &bottomNav = m_deps.bottomNav ? *m_deps.bottomNav : AppStores::instance().bottomNav();
    m_headerHolder = m_deps.ticker ? new HideableHeader(headerBox, bottomNav, false, *m_deps.ticker, column)
                                   : new HideableHeader(headerBox, bottomNav, false, column);
    page->addWidget(m_headerHolder);

    auto *body = new QWidget(column);
    auto *bodyRow = new QHBoxLayout(body);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->setSpacing(kHomeRailGap);
    // Only the body stretches, so it gets the height that the header leaves.
    page->addWidget(body, 1);

    m_listScroll = plainScrollArea(nullptr);
    auto *listContent = new QWidget;
    m_list = new QVBoxLayout(listContent);
    // The margins are left to _updatePadding, which sets them on every build.
    m_list->setSpacing(0);
    setPlainScrollContent(m_listScroll, listContent);
    m_pull = new PullToRefreshArea(m_listScroll, {}, body);
    m_pull->setRingStroke(kHomePullRingStroke);
    m_pull->setAwaitedRefresh([self]() -> Task<> { return self ? self->_pull() : homePullDone(); });
    bodyRow->addWidget(m_pull, 1);

    m_headerRow = _streakBlock();
    m_list->addWidget(m_headerRow);
    // The calendar stands either in this list or in the rail, so without a rail the list needs a
    // slot for it, and with one m_calendarSlot stays null.
    if (!m_shape.rail) {
        m_list->addSpacing(14);
        // The shape decides whether the block opens the report; if not, it gets an empty handler.
        auto *tap = new HomeCalendarTapBox(m_shape.calendarTap ? std::function<void()>([self] {
            if (self) {
                self->_openStats();
            }
        })
                                                               : std::function<void()>(),
            listContent);
        m_calendarBlock = tap;
        m_calendarSlot = tap->column();
        m_list->addWidget(tap);
        m_list->addSpacing(18);
    } else {
        m_list->addSpacing(18);
    }
    // These first numbers stand only until _updateStreakBlock sets the real ones later in the same
    // build.
    m_progress = new DevotionalProgressHeader(0, 1, listContent, m_deps.ticker);
    m_list->addWidget(m_progress);
    m_list->addSpacing(14);
    m_gateBox->setParent(listContent);
    m_list->addWidget(m_gateBox);
    // Changing its parent hides a widget in Qt, so the box has to be shown again explicitly.
    m_gateBox->show();
    // Takes up the spare height, so that a short page keeps to the top.
    m_list->addStretch(1);

    if (m_shape.rail) {
        m_rail = _calendarRail();
        m_rail->setParent(body);
        bodyRow->addWidget(m_rail, 0);
    }
    root->addWidget(m_content);
}

// Needs m_list to be installed on its content already, because the row takes that content as its
// parent.
QWidget *DevotionalScreenState::_streakBlock()
{
    QPointer<DevotionalScreenState> self(this);
    auto *row = new QWidget(m_list->parentWidget());
    row->setObjectName(QStringLiteral("DevotionalHeaderRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    m_chips = new DevotionalStreakChips(streak().currentStreak(), 60, row);
    line->addWidget(m_chips, 0, Qt::AlignVCenter);
    line->addStretch(1);
    std::function<void()> onStreak;
    if (m_shape.streakPill) {
        onStreak = [self] {
            if (self) {
                self->_openStats();
            }
        };
    }
    m_actions = new DevotionalHeaderActions(
        onStreak,
        [self] {
            if (self) {
                self->_openSettings();
            }
        },
        row);
    line->addWidget(m_actions, 0, Qt::AlignVCenter);
    return row;
}

// Sets new numbers on the standing views, whereas _updateCalendars replaces its views when their
// data changes.
void DevotionalScreenState::_updateStreakBlock(int done, int total)
{
    m_chips->setCount(streak().currentStreak());
    m_progress->setProgress(done, total);
}

// Makes the three cards with empty slots; _updateCalendars fills them later in the same build,
// once m_rail is set.
QWidget *DevotionalScreenState::_calendarRail()
{
    auto *scroll = plainScrollArea(nullptr);
    scroll->setObjectName(QStringLiteral("DevotionalCalendarRail"));
    scroll->setFixedWidth(kHomeRailWidth);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // There is no left margin because the row's gap already parts the rail from the list.
    column->setContentsMargins(0, 8, 20, 24);
    column->setSpacing(16);
    setPlainScrollContent(scroll, content);
    // The holder stays in its card for as long as the rail stands, so a view can be swapped in the
    // slot without touching the card around it.
    const auto card = [this, content, column] {
        auto *holder = new QWidget(content);
        QVBoxLayout *slot = homeSlotIn(holder);
        column->addWidget(_railCard(holder));
        return slot;
    };
    m_railCalendarSlot = card();
    m_railStatsSlot = card();
    m_railByStepSlot = card();
    column->addStretch(1);
    return scroll;
}

// `child` must come with a parent: the card is made under that parent first, and only then does
// the child move into the card.
QWidget *DevotionalScreenState::_railCard(QWidget *child)
{
    auto *box = new DecoratedBox(stainedGlassSurfaceDecoration(kRailCardRadius), child->parentWidget());
    auto *inside = new QVBoxLayout(box);
    inside->setContentsMargins(16, 16, 16, 20);
    inside->setSpacing(0);
    child->setParent(box);
    inside->addWidget(child);
    return box;
}

// The list's calendar is held as a plain widget, since the shape decides its kind, and the cast
// finds out which one stands. The answer is null while the list has no calendar, as beside the
// rail.
DevotionalWeekStrip *DevotionalScreenState::weekStrip() const
{
    return qobject_cast<DevotionalWeekStrip *>(m_calendar.data());
}

DevotionalMonthCalendar *DevotionalScreenState::listMonthCalendar() const
{
    return qobject_cast<DevotionalMonthCalendar *>(m_calendar.data());
}

// A view is replaced only when what it shows has changed, so builds for other reasons leave the
// calendars alone.
void DevotionalScreenState::_updateCalendars(int done, int total)
{
    const DevotionalStreakStore &streaks = streak();
    if (m_calendarSlot) {
        const QList<DevotionalDayMark> marks = m_shape.monthCalendarInList ? streaks.monthMarks() : streaks.weekMarks();
        // The second test is for an empty list of marks: it equals the cleared m_calendarMarks,
        // yet the new slot still needs its calendar.
        if (marks != m_calendarMarks || m_calendarSlot->isEmpty()) {
            m_calendarMarks = marks;
            QWidget *host = m_calendarSlot->parentWidget();
            QWidget *calendar = m_shape.monthCalendarInList ? static_cast<QWidget *>(new DevotionalMonthCalendar(marks, host))
                                                            : static_cast<QWidget *>(new DevotionalWeekStrip(marks, host));
            replaceHomeSlot(m_calendarSlot, calendar);
            m_calendar = calendar;
        }
    }
    if (!m_rail) {
        return;
    }
    // Read once, so that the day, the month's count and the step kinds cannot fall on two sides of
    // midnight.
    const QDateTime moment = streaks.now();
    const QDate today = devotionalLocalDate(moment);
    const QSet<QString> banked = streaks.bankedDays();
    // The order matters, as the first four are handed to DevotionalStreakStats by index. A streak
    // of 3, a longest of 9, 12 days banked and the 15th with 2 of 5 steps give {3, 9, 12, 15, 2,
    // 5}. One more step makes the fifth number 3, the lists differ, and both cards below are made
    // again.
    const QList<int> inputs{
        streaks.currentStreak(), devotionalLongestStreak(banked), devotionalDaysBankedInMonth(banked, today), today.day(), done, total};
    const QList<DevotionalDayMark> marks = streaks.monthMarks();
    const QList<DevotionalKindStat> kinds = devotionalKindStats(streaks.dayStepIds(), moment);
    if (marks != m_railMarks || !m_railCalendar) {
        m_railMarks = marks;
        m_railCalendar = new DevotionalMonthCalendar(marks, m_railCalendarSlot->parentWidget());
        replaceHomeSlot(m_railCalendarSlot, m_railCalendar);
    }
    if (inputs != m_railInputs || kinds != m_railKinds || !m_railStats) {
        m_railInputs = inputs;
        m_railKinds = kinds;
        m_railStats = new DevotionalStreakStats(inputs[0], inputs[1], inputs[2], inputs[3], m_railStatsSlot->parentWidget());
        replaceHomeSlot(m_railStatsSlot, m_railStats);
        m_railByStep = new DevotionalByStepSection(kinds, done, total, m_railByStepSlot->parentWidget());
        replaceHomeSlot(m_railByStepSlot, m_railByStep);
    }
}

// Runs on every build, because a resize within one width class composes nothing and has only this
// step to follow it.
void DevotionalScreenState::_updatePadding()
{
    if (m_list) {
        m_list->setContentsMargins(shellContentPadding(&m_screen, 20, 8, 20, 24).toMargins());
    }
}

/*
 * Works out where the thumb of the tab grid stands while the current tab changes.
 * JournalTabController keeps the index, the previous index and a continuous value that comes from
 * a running jump or from a drag. journalTabTravel reduces that state to two tabs and a share of
 * the way, and journalTabFrame turns those into a rectangle, a scale, a hue and the tiles'
 * emphasis. The functions outside the controller keep no changing state, so a frame follows from
 * the numbers passed in.
 */
#include "features/journal/application/journal_tab_travel.h"

#include "utils/animation_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr std::chrono::milliseconds kJumpDuration{300};

// Keeps the value in 0..3, so that its floor and ceil are both valid indexes into the tab table.
double clampValue(double value)
{
    return std::clamp(value, 0.0, double(JournalTabController::kLength - 1));
}

} // namespace

const std::array<JournalTabInfo, 4> &journalTabTable()
{
    static const std::array<JournalTabInfo, 4> table = {{
        {Color::rgb(0x8E72E8), QStringLiteral("auto_awesome"), QStringLiteral("Summary")},
        {Color::rgb(0x1E9E91), QStringLiteral("graphic_eq"), QStringLiteral("Transcript")},
        {Color::rgb(0xC98516), QStringLiteral("menu_book"), QStringLiteral("References")},
        {Color::rgb(0xDB5A78), QStringLiteral("quiz"), QStringLiteral("Quiz")},
    }};
    return table;
}

// ---- JournalTabController ----

JournalTabController::JournalTabController(TickerProvider &ticker, QObject *parent)
    : QObject(parent)
    , m_animation(std::make_unique<AnimationController>(
          ticker, kJumpDuration, AnimationController::Options{.lowerBound = 0, .upperBound = double(kLength - 1), .value = 0}))
{
    connect(m_animation.get(), &AnimationController::valueChanged, this, &JournalTabController::ticked);
    connect(m_animation.get(), &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        // A jump ends on its page: Completed going up the tabs, Dismissed going down.
        if (m_changing && (status == AnimationStatus::Completed || status == AnimationStatus::Dismissed)) {
            // Cleared before the tick, so a listener that reads value() in it gets the whole index
            // and not the animation's value.
            m_changing = false;
            Q_EMIT ticked();
        }
    });
}

// Defined here because the header only forward-declares AnimationController, and unique_ptr needs
// the complete type to delete it.
JournalTabController::~JournalTabController() = default;

double JournalTabController::value() const
{
    if (m_dragValue) {
        return *m_dragValue;
    }
    return m_changing ? m_animation->value() : double(m_index);
}

void JournalTabController::animateTo(int index)
{
    index = std::clamp(index, 0, kLength - 1);
    // During a drag a tap on the current tab still counts: with index 1 and a drag at 1.4 the
    // value runs back to 1.
    if (index == m_index && !m_dragValue) {
        return;
    }
    // Read before the drag value and the index change, because value() depends on both; the jump
    // then starts from where the value stands, even in the middle of another jump.
    const double from = value();
    m_dragValue.reset();
    m_animation->setValue(from);
    m_previous = m_index;
    m_index = index;
    m_changing = true;
    if (index >= from) {
        m_animation->animateTo(index, kJumpDuration, Curves::easeInOut());
    } else {
        m_animation->animateBack(index, kJumpDuration, Curves::easeInOut());
    }
    // Emitted once the jump's state is complete: a page view that starts moving in answer finds
    // m_changing set, and its reports are ignored.
    Q_EMIT indexChanged(m_index);
    Q_EMIT ticked();
}

void JournalTabController::setOffsetValue(double value)
{
    value = clampValue(value);
    if (m_changing) {
        // A page view settling on the jump's page reports the same travel: the jump leads.
        return;
    }
    const double whole = std::round(value);
    // A position within a millionth of a page counts as resting, so 1.9999999 selects tab 2, while
    // 1.5 is only kept as the drag value and leaves the index alone.
    if (std::abs(value - whole) < 1e-6) {
        m_dragValue.reset();
        const int index = int(whole);
        if (index != m_index) {
            m_previous = m_index;
            m_index = index;
            Q_EMIT indexChanged(m_index);
        }
    } else {
        m_dragValue = value;
    }
    Q_EMIT ticked();
}

// ---- the travel ----

JournalTabTravel journalTabTravel(double value, int index, int previousIndex, bool indexIsChanging)
{
    const double v = clampValue(value);
    if (indexIsChanging) {
        // Both are equal after a tap on the current tab during a drag; the share below would
        // divide by zero, so the thumb stands on the tab.
        if (index == previousIndex) {
            return {previousIndex, 1, index};
        }
        // A jump from 0 to 2 at value 0.5 gives 0.25. The clamp matters when a jump starts outside
        // its two tabs: one from 0 to 2, redirected to 3 at 1.2, has previous index 2, and −0.8
        // becomes 0.
        const double t = std::clamp((v - previousIndex) / double(index - previousIndex), 0.0, 1.0);
        return {previousIndex, t, index};
    }
    // At 1.25 this gives tabs 1 and 2 with t 0.25; at exactly 2 both ends are 2 and t is 0.
    const double low = std::floor(v);
    return {int(low), v - low, int(std::ceil(v))};
}

JournalTabTravel journalTabTravel(const JournalTabController &controller)
{
    return journalTabTravel(controller.value(), controller.index(), controller.previousIndex(), controller.indexIsChanging());
}

QRectF JournalTabGridGeometry::cell(int index) const
{
    const double w = cellWidth();
    // Remainder gives the column, integer division the row: at width 206 a cell is 100 wide and
    // index 3 starts at (106, 50).
    return QRectF((index % 2) * (w + kGap), (index / 2) * (kCellHeight + kGap), w, kCellHeight);
}

JournalTabFrame journalTabFrame(const JournalTabTravel &travel, const JournalTabGridGeometry &geometry)
{
    const auto &table = journalTabTable();
    JournalTabFrame frame;
    frame.hue = lerpColor(table[size_t(travel.from)].hue, table[size_t(travel.to)].hue, travel.t);
    const QRectF from = geometry.cell(travel.from);
    const QRectF to = geometry.cell(travel.to);
    const QPointF corner = from.topLeft() + (to.topLeft() - from.topLeft()) * travel.t;
    frame.thumb = QRectF(corner, from.size());
    // The thumb shrinks to 0.95 halfway and is back at full size at both ends.
    frame.thumbScale = travel.from != travel.to ? 1 - 0.05 * std::sin(std::numbers::pi * travel.t) : 1.0;
    for (int i = 0; i < 4; ++i) {
        // The two shares add up to 1: t 0.25 from tab 1 to 2 gives 0.75 and 0.25. When both ends
        // are the same tab, it gets the full 1.
        frame.emphasis[size_t(i)] = (i == travel.from ? 1 - travel.t : 0.0) + (i == travel.to ? travel.t : 0.0);
    }
    return frame;
}

Color journalTabThumbFill(Color hue, bool dark, Color lightSurface)
{
    return compositeOver(hue.withOpacity(dark ? 0.22 : 0.16), lightSurface);
}

Color journalTabThumbGradientTop(Color fill)
{
    return lerpColor(fill, Color::rgb(0xFFFFFF), 0.10);
}

double journalTabContentWidth(double widestLabel)
{
    return std::ceil(widestLabel) + 37;
}

/*
 * Turns window metrics and a fold state into layout answers: where a page beyond a fold starts,
 * and how far side controls must keep from covered areas. FoldableState first narrows its regions
 * to the folds or occlusions that count, and the shell queries then measure those rectangles
 * against the window. shellSideColumn() gates the side-panel queries, and shellPageBeyondHinge()
 * tries shellPageBeyondFold() before relying on that pose. Apart from the process-wide notifier,
 * these functions keep no state and work from their arguments.
 */
#include "shared/state/foldable_state.h"

#include <QHash>

#include <algorithm>

namespace {

// A fold or hinge spans the window when it reaches both edges within a pixel.
constexpr double kSpanTolerance = 1.0;
// Each side of a fold must leave room for a page.
constexpr double kMinPageSpan = 300.0;
constexpr double kMinHingeWidth = 16.0;
constexpr double kSidePanelMinWidth = 800.0;
constexpr double kClearanceMargin = 10.0;
constexpr double kDefaultTopClearance = 180.0;

bool spansHeight(const QRectF &rect, double height)
{
    return rect.top() <= kSpanTolerance && rect.bottom() >= height - kSpanTolerance;
}

double usableLeft(const ShellWindowMetrics &metrics)
{
    return metrics.viewInsets.left();
}

double usableRight(const ShellWindowMetrics &metrics)
{
    return metrics.size.width() - metrics.viewInsets.right();
}

// Takes the first division that spans the height, whether or not it is active. Without one it
// returns a zero-width line down the middle of the window, so callers always have a centre to work
// from.
QRectF hingeRect(const ShellWindowMetrics &metrics, const FoldableState &state)
{
    for (const FoldableRegion &region : state.regions) {
        if (region.kind == FoldableRegionKind::Division && spansHeight(region.rect, metrics.size.height())) {
            return region.rect;
        }
    }
    return QRectF(metrics.size.width() / 2.0, 0, 0, metrics.size.height());
}

double sideInset(const ShellWindowMetrics &metrics, ShellSideColumn side)
{
    return side == ShellSideColumn::Left ? metrics.viewInsets.left() : metrics.viewInsets.right();
}

} // namespace

QList<QRectF> FoldableState::activeFolds() const
{
    QList<QRectF> folds;
    if (hinge == FoldableHinge::FullyOpen) {
        return folds;
    }
    for (const FoldableRegion &region : regions) {
        // A partially open hinge makes the active flag irrelevant; with no hinge the flag alone
        // decides, which lets a hingeless flexible display still report a fold.
        if (region.kind == FoldableRegionKind::Division && (hinge == FoldableHinge::PartiallyOpen || region.active)) {
            folds.append(region.rect);
        }
    }
    return folds;
}

QList<QRectF> FoldableState::activeOcclusions() const
{
    QList<QRectF> occlusions;
    for (const FoldableRegion &region : regions) {
        if (region.kind == FoldableRegionKind::Occlusion && region.active) {
            occlusions.append(region.rect);
        }
    }
    return occlusions;
}

size_t qHash(const FoldableState &state, size_t seed)
{
    seed = qHashMulti(seed, state.settled, int(state.hinge));
    // Regions are mixed in one after another, so their order affects the hash just as it affects
    // list equality.
    for (const FoldableRegion &region : state.regions) {
        const QRectF &r = region.rect;
        seed = qHashMulti(seed, int(region.kind), r.x(), r.y(), r.width(), r.height(), region.active);
    }
    return seed;
}

FoldableStateNotifier &FoldableStateNotifier::instance()
{
    static FoldableStateNotifier *notifier = new FoldableStateNotifier;
    return *notifier;
}

void FoldableStateNotifier::setValue(const FoldableState &state)
{
    // The comparison covers the settled flag, the hinge and the regions, so a change in settled
    // alone is still announced.
    if (state == m_value) {
        return;
    }
    m_value = state;
    Q_EMIT changed();
}

void refreshFoldableState()
{ }

std::optional<ShellSideColumn> shellSideColumn(const ShellWindowMetrics &)
{
    // An empty answer here makes shellSidePanelPose() false. As a result shellDuoTwoPages() is
    // false, shellHingeCentre() is empty, and shellPageBeyondHinge() can answer only from an
    // active fold.
    return std::nullopt;
}

bool shellSidePanelPose(const ShellWindowMetrics &metrics)
{
    return shellSideColumn(metrics).has_value() && metrics.size.width() >= kSidePanelMinWidth;
}

bool shellDuoTwoPages(const ShellWindowMetrics &metrics)
{
    return !metrics.desktopShell && shellSidePanelPose(metrics);
}

std::optional<ShellPageBeyond> shellPageBeyondFold(const ShellWindowMetrics &metrics, const FoldableState &state)
{
    const double left = usableLeft(metrics);
    const double right = usableRight(metrics);
    for (const QRectF &fold : state.activeFolds()) {
        // Both sides are measured inside the insets. In a 1000 px window without insets, a fold
        // from 490 to 510 leaves 490 on each side and passes; the gutter is 20 and the page width
        // 1000 - 490 = 510, gutter included.
        if (spansHeight(fold, metrics.size.height()) && fold.left() - left >= kMinPageSpan && right - fold.right() >= kMinPageSpan) {
            return ShellPageBeyond{fold.width(), right - fold.left()};
        }
    }
    return std::nullopt;
}

std::optional<ShellPageBeyond> shellPageBeyondHinge(const ShellWindowMetrics &metrics, const FoldableState &state)
{
    // An active fold with room on both sides takes precedence over the hinge estimate, and needs
    // no side column.
    if (const auto beyondFold = shellPageBeyondFold(metrics, state)) {
        return beyondFold;
    }
    if (!shellSidePanelPose(metrics)) {
        return std::nullopt;
    }
    const QRectF hinge = hingeRect(metrics, state);
    // A narrow or zero-width hinge is widened evenly about its centre. With no division in a 1000
    // px window the centre is 500, so the gutter runs from 492 to 508 and the page width is 508.
    const double width = std::max(hinge.width(), kMinHingeWidth);
    const double hingeLeft = hinge.center().x() - width / 2.0;
    const double left = usableLeft(metrics);
    const double right = usableRight(metrics);
    if (hingeLeft - left >= kMinPageSpan && right - (hingeLeft + width) >= kMinPageSpan) {
        return ShellPageBeyond{width, right - hingeLeft};
    }
    return std::nullopt;
}

std::optional<double> shellHingeCentre(const ShellWindowMetrics &metrics, const FoldableState &state)
{
    if (!shellSidePanelPose(metrics)) {
        return std::nullopt;
    }
    return hingeRect(metrics, state).center().x();
}

ShellSideColumnClearance shellSideColumnClearance(const ShellWindowMetrics &metrics, const FoldableState &state, ShellSideColumn side)
{
    const double width = metrics.size.width();
    const double height = metrics.size.height();
    const double inset = sideInset(metrics, side);
    // The band is the strip of side inset where the column sits: for a right inset of 60 in a 1000
    // px window it runs from 940 to 1000.
    const double bandLeft = side == ShellSideColumn::Left ? 0.0 : width - inset;
    const double bandRight = side == ShellSideColumn::Left ? inset : width;

    std::optional<QRectF> enclosing;
    for (const QRectF &occlusion : state.activeOcclusions()) {
        // The comparisons are strict, so an occlusion that merely touches the band's edge does not
        // count.
        const bool overlapsBand = occlusion.left() < bandRight && occlusion.right() > bandLeft;
        const bool overlapsWindow = occlusion.top() < height && occlusion.bottom() > 0;
        if (overlapsBand && overlapsWindow) {
            // Several occlusions merge into one bounding rectangle, so the clearance covers all of
            // them and any gap between them.
            enclosing = enclosing ? enclosing->united(occlusion) : occlusion;
        }
    }
    if (!enclosing) {
        return ShellSideColumnClearance{0.0, kDefaultTopClearance};
    }
    // The centre decides which end to clear, and the other end stays 0. At height 800, an
    // occlusion from 700 to 760 gives bottom 800 - 700 + 10 = 110, and one from 20 to 60 gives top
    // 70.
    if (enclosing->center().y() > height / 2.0) {
        return ShellSideColumnClearance{height - enclosing->top() + kClearanceMargin, 0.0};
    }
    return ShellSideColumnClearance{0.0, enclosing->bottom() + kClearanceMargin};
}

double shellSideColumnActionTop(const ShellWindowMetrics &metrics, const FoldableState &state, ShellSideColumn side)
{
    const ShellSideColumnClearance clearance = shellSideColumnClearance(metrics, state, side);
    const double belowInset = metrics.viewInsets.top() + 8.0;
    // A positive bottom clearance means the obstacle lies in the lower half, so the action can sit
    // just under the top inset. Otherwise, with a top inset of 24 and the default clearance of
    // 180, the result is max(32, 164) = 164.
    if (clearance.bottom > 0) {
        return belowInset;
    }
    return std::max(belowInset, clearance.top - 16.0);
}

double shellSideColumnGlyphAxis(const ShellWindowMetrics &metrics, ShellSideColumn side)
{
    return sideInset(metrics, side) / 2.0 + 6.0;
}

bool isFoldingIPhone(const ShellWindowMetrics &metrics, const FoldableState &state)
{
    return state.hinge != FoldableHinge::None || shellSideColumn(metrics).has_value();
}

bool duoSplitSheet(const ShellWindowMetrics &metrics, const FoldableState &state)
{
    // True for a folding device in a pose without the side panel, including one whose side column
    // exists but whose window is narrower than 800.
    return isFoldingIPhone(metrics, state) && !shellSidePanelPose(metrics);
}

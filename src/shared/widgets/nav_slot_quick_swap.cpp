/*
 * Swaps a slot's option in place: the slot is measured, a popover of chips opens above it, and a
 * pick closes the popover, sends a ghost card from the chip to the slot and runs the caller's
 * commit when the ghost lands. Rectangles pass between these steps in global coordinates, since
 * chip, slot and overlay layer are different widgets; the popover and the flight each map them
 * into their own space. When no flight can be shown, the commit runs at once instead. The
 * placement arithmetic is kept apart from the widgets and depends on its arguments alone.
 */
#include "shared/widgets/nav_slot_quick_swap.h"

#include "shared/state/app_colors.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/nav_slot_glyph.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/popover_caret.h"
#include "theme/color_conversion.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr double kInset = 12.0;
constexpr double kCaretWidth = 20.0;
constexpr double kCaretHeight = 10.0;
constexpr double kSwapCardRadius = 20.0;
constexpr int kCardPadding = 10;

QFont labelFont(double px, int weight)
{
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace

// Works in the window's own coordinates and puts the card's bottom edge 8 px above the anchor. For
// a window 400 wide, an anchor centred at x = 100 and a card 200 wide, the card's left comes out
// at about 53.2 and the caret's offset within it at about 36.8, which puts the caret's middle back
// at 100.
QuickSwapPlacement quickSwapPlacement(const QSizeF &window, const QRectF &anchor, const QSizeF &card)
{
    const double w = window.width();
    QuickSwapPlacement placement;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires: a window 40 wide gives the range 24 to 24.
    placement.anchorX = std::clamp(anchor.center().x(), 24.0, std::max(24.0, w - 24.0));
    const double u = std::max(w - 2 * kInset, 1.0);
    // Maps the anchor's place in the inset span to -1 (left end) through 0 (middle) to 1 (right
    // end). With x = 100 in a span of 376 this is 88 / 376 × 2 - 1, about -0.53.
    placement.alignment = std::clamp(((placement.anchorX - kInset) / u) * 2.0 - 1.0, -1.0, 1.0);
    // Scaled down when it does not fit the span.
    const double c = std::min(card.width(), u);
    // The room the card leaves free is split in the anchor's proportion, so the card slides
    // towards the anchor yet stays inside the insets. Here 176 px are free and 23.4 % of them,
    // about 41, go to the left.
    const double s = std::max(u - c, 0.0);
    const double left = s * (placement.alignment + 1.0) / 2.0 + kInset;
    const double bottom = anchor.top() - 8.0;
    placement.card = QRectF(left, bottom - card.height(), c, card.height());
    const double m = std::max(c - kCaretWidth, 0.0);
    // Keeps the caret 20 px away from the card's ends, clear of the rounded corners. On a card too
    // narrow for that, both limits meet: 30 px wide leaves m = 10, so lo and hi are both 10.
    const double lo = std::min(m, 20.0);
    const double hi = std::max(lo, m - 20.0);
    placement.caretLeft = std::clamp(placement.anchorX - left - kCaretWidth / 2.0, lo, hi);
    return placement;
}

// --- Chips -------------------------------------------------------------------------

NavSlotSwapChip::NavSlotSwapChip(NavSlotOption option, QWidget *parent)
    : QAbstractButton(parent)
    , m_option(std::move(option))
{
    setText(m_option.label);
    setAccessibleName(m_option.label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(labelFont(11.5, 700));
}

QSize NavSlotSwapChip::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Until a cell width is set, the hint is the chip's natural width, glyph or label plus 6 px
    // each side. The grid depends on this when it looks for the widest chip.
    const double width = m_cellWidth > 0 ? m_cellWidth : std::max(kGlyph, metrics.horizontalAdvance(m_option.label)) + 2 * 6;
    // These terms mirror the offsets in paintEvent (9 above the glyph, 5 between glyph and label);
    // change both together or the label is cut off.
    const double height = 9 + kGlyph + 5 + metrics.height() + 9;
    return QSizeF(width, height).toSize();
}

void NavSlotSwapChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel so that a 1 px pen, which straddles its path, falls inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(hasFocus() ? AppColors::primary() : AppColors::borderLight()), hasFocus() ? 1.5 : 1.0));
    painter.setBrush(toQColor(isDown() ? AppColors::surfaceLight() : AppColors::background()));
    painter.drawRoundedRect(box, 14, 14);
    const QColor text = toQColor(AppColors::text());
    paintNavSlotGlyph(painter, QRectF(0, 9, width(), kGlyph), m_option, text, kGlyph);
    painter.setFont(font());
    painter.setPen(text);
    const QRectF label(6, 9 + kGlyph + 5, width() - 12, QFontMetricsF(font()).height());
    painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
        QFontMetricsF(font()).elidedText(m_option.label, Qt::ElideRight, label.width()));
}

NavSlotSwapChipGrid::NavSlotSwapChipGrid(const QList<NavSlotOption> &options, Pick pick, QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    const int count = int(options.size());
    // Up to six chips stay in one row; beyond that there are two, the first taking the odd one:
    // seven split as 4 + 3, nine as 5 + 4.
    const int firstRow = count <= 6 ? count : (count + 1) / 2;
    int cell = 0;
    for (const NavSlotOption &option : options) {
        auto *chip = new NavSlotSwapChip(option, this);
        m_chips << chip;
        // The widest hint is known only after every chip exists, so fixing the widths and filling
        // the grid wait for a second loop.
        cell = std::max(cell, chip->sizeHint().width());
    }
    for (int i = 0; i < count; ++i) {
        NavSlotSwapChip *chip = m_chips[i];
        // Equal cells as wide as the widest chip wants, narrower when the window is
        // narrower (the labels then elide).
        chip->setFixedCellWidth(cell);
        chip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        const int row = firstRow > 0 ? i / firstRow : 0;
        grid->addWidget(chip, row, firstRow > 0 ? i % firstRow : 0);
        if (m_rows.size() <= row) {
            m_rows.append(QStringList());
        }
        m_rows[row] << chip->option().label;
        // The chip's rectangle is measured before `pick` runs, because `pick` may close the
        // popover and a hidden chip would give an empty rectangle.
        connect(chip, &QAbstractButton::clicked, this, [chip, pick] {
            if (pick) {
                pick(chip->option(), globalRectOf(chip));
            }
        });
    }
    for (int column = 0; column < firstRow; ++column) {
        grid->setColumnStretch(column, 1);
    }
}

QList<QStringList> NavSlotSwapChipGrid::rows() const
{
    return m_rows;
}

// --- The popover -------------------------------------------------------------------

namespace {

class QuickSwapCard : public QWidget
{
public:
    // Adding the grid to the layout makes it a child of the card, which then owns it.
    explicit QuickSwapCard(NavSlotSwapChipGrid *grid)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
        layout->addWidget(grid);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), kSwapCardRadius);
    }
};

// Fills the popover's route: the card placed above the anchor with its shadow and the
// caret under it, fading in and growing with the route's animation.
class QuickSwapPopover : public QWidget
{
public:
    // The route is kept by reference and read at each place(), so it must outlive this widget.
    QuickSwapPopover(PopupRoute &route, const QRectF &anchorGlobal, NavSlotSwapChipGrid *grid)
        : m_route(route)
        , m_anchorGlobal(anchorGlobal)
        , m_card(new QuickSwapCard(grid))
        , m_fade(new QGraphicsOpacityEffect(this))
    {
        setAttribute(Qt::WA_NoSystemBackground);
        m_card->setParent(this);
        m_card->setGraphicsEffect(m_fade);
    }

    QWidget *card() const { return m_card; }
    QuickSwapPlacement placement() const
    {
        // Mapped afresh on each call, so the result follows this widget's present position and
        // size.
        const QRectF anchor(mapFromGlobal(m_anchorGlobal.topLeft()), m_anchorGlobal.size());
        return quickSwapPlacement(QSizeF(size()), anchor, QSizeF(m_card->sizeHint()));
    }

    void place()
    {
        // A route without an animation counts as fully shown.
        const double v = m_route.animation() ? m_route.animation()->value() : 1.0;
        m_opacity = std::clamp(v, 0.0, 1.0);
        m_fade->setOpacity(m_opacity);
        // The effect costs a redirected paint; only while fading.
        m_fade->setEnabled(m_opacity < 1.0);
        m_placement = placement();
        // Grows from 0.94 about the point at the card's alignment on its bottom edge.
        const double scale = 0.94 + 0.06 * Curves::easeOutBack().transform(m_opacity);
        const QRectF full = m_placement.card;
        // For windows at least 48 px wide this x works out to the clamped anchor x, so the card
        // seems to grow out of the slot: in the example above, 53.2 + 200 × 0.234 is 100.
        const QPointF origin(full.left() + full.width() * (m_placement.alignment + 1.0) / 2.0, full.bottom());
        const QRectF grown(origin + (full.topLeft() - origin) * scale, full.size() * scale);
        m_card->setGeometry(grown.toRect());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The opacity effect covers only the card. The shadow and caret are painted by this widget
        // and need the same opacity here to fade in step.
        painter.setOpacity(m_opacity);
        const QRectF card = m_card->geometry();
        paintSoftShadow(painter, card, kSwapCardRadius, QColor(0, 0, 0, 42), QPointF(0, 10), 22);
        // The caret hangs under the card's bottom edge (overlapping its border by 1 px).
        painter.translate(card.left() + m_placement.caretLeft, card.bottom() - 1);
        PopoverCaretDown::paintCaret(painter, QSizeF(kCaretWidth, kCaretHeight + 1), toQColor(AppColors::surface()));
    }
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    PopupRoute &m_route;
    QRectF m_anchorGlobal;
    QuickSwapCard *m_card;
    QGraphicsOpacityEffect *m_fade;
    QuickSwapPlacement m_placement;
    double m_opacity = 0;
};

} // namespace

SharedFuture<QVariant> showNavSlotQuickSwap(
    const QRectF &anchorGlobal, QWidget *context, NavSlotSwapChipGrid::Pick pick, const QList<NavSlotOption> &options)
{
    Navigator *navigator = Navigator::rootOf(context);
    if (!navigator) {
        // Without a navigator the caller still gets a future, already completed with an invalid
        // QVariant, so nothing waits forever; `pick` is not called.
        Promise<QVariant> none;
        none.setValue(QVariant());
        return none.future();
    }
    PopupRoute::Options popup;
    popup.barrierColor = QColor::fromRgbF(0, 0, 0, 0.18);
    popup.barrierLabel = QStringLiteral("Swap quick link");
    popup.barrierDismissible = false;
    popup.transitionDuration = 160ms;
    auto *route = new PopupRoute(
        [anchorGlobal, pick, options](PopupRoute &r) -> QWidget * {
            // Clicks come long after this builder has returned, so the route is held weakly. The
            // isCurrent() test below keeps the pop from closing some other route that lies on top.
            QPointer<PopupRoute> self(&r);
            auto *grid = new NavSlotSwapChipGrid(options, [self, pick](const NavSlotOption &option, const QRectF &chip) {
                // Closed first, so that the flight starts over the page.
                if (self && self->navigator() && self->isCurrent()) {
                    self->navigator()->pop();
                }
                if (pick) {
                    pick(option, chip);
                }
            });
            return new QuickSwapPopover(r, anchorGlobal, grid);
        },
        popup);
    route->setPlacement([](PopupRoute &, QWidget *content, const QSize &area) {
        // A resize event reaches place() only when the size changes; the explicit call below also
        // picks up a new animation value at an unchanged size. The cast relies on the builder
        // above returning a QuickSwapPopover.
        content->setGeometry(QRect(QPoint(), area));
        static_cast<QuickSwapPopover *>(content)->place();
    });
    return navigator->push(route);
}

// --- The flight --------------------------------------------------------------------

namespace {

// The card that travels from chip to slot. It starts itself on construction, deletes itself on
// completion, and hands control back through `done`, which it runs once at most.
class FlightGhost : public QWidget
{
public:
    static constexpr QSizeF kSize{96, 56};

    FlightGhost(
        QWidget *layer, TickerProvider &ticker, const QRectF &start, const QRectF &end, NavSlotOption option, std::function<void()> done)
        : QWidget(layer)
        , m_start(start)
        , m_end(end)
        , m_option(std::move(option))
        , m_done(std::move(done))
        , m_run(new AnimationController(ticker, 340ms, this))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFont(labelFont(11, 700));
        connect(m_run, &AnimationController::valueChanged, this, [this] { place(); });
        connect(m_run, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
            if (status == AnimationStatus::Completed) {
                finish();
                deleteLater();
            }
        });
        // Placed before it is shown, so it first appears over the chip. The animation must already
        // exist here, since place() reads its value.
        place();
        show();
        raise();
        m_run->forward();
    }
    // If the layer is destroyed in mid-flight, the callback still runs from here, so the picked
    // option is not lost.
    ~FlightGhost() override { finish(); }

private:
    void finish()
    {
        // The callback is taken out before it is called; the destructor that follows a completed
        // flight, or a nested call, then finds nothing to run.
        if (auto done = std::exchange(m_done, nullptr)) {
            done();
        }
    }

    double eased() const { return Curves::easeInOutCubic().transform(m_run->value()); }

    void place()
    {
        const double e = eased();
        // The centre moves in a straight line; only its pace is eased. The geometry below is 116 ×
        // 82: the 96 × 56 card with 10 px around it and 6 more at the bottom for the lowered
        // shadow. Its offset of (58, 38) is the card's centre within the widget.
        const QPointF centre = m_start.center() + (m_end.center() - m_start.center()) * e;
        // The widget keeps the full size; the card is painted scaled about its centre.
        setGeometry(QRectF(centre - QPointF(kSize.width() / 2 + 10, kSize.height() / 2 + 10), kSize + QSizeF(20, 26)).toRect());
        update();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Shrinks as it travels, to 0.82 where the curve reaches 1: the card lands at about 79 ×
        // 46.
        const double scale = 1.0 - 0.18 * eased();
        const QRectF card(10, 10, kSize.width(), kSize.height());
        painter.translate(card.center());
        painter.scale(scale, scale);
        painter.translate(-card.center());
        paintSoftShadow(painter, card, 14, QColor(0, 0, 0, 51), QPointF(0, 6), 16);
        const QColor accent = toQColor(AppColors::primary());
        painter.setPen(QPen(accent, 1.5));
        painter.setBrush(toQColor(AppColors::surface()));
        painter.drawRoundedRect(card.adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
        const QFontMetricsF metrics(font());
        // Glyph, a gap of 4 and one line of text, centred as a block; the label's `top + 24` below
        // is the same 20 + 4.
        const double contentHeight = 20 + 4 + metrics.height();
        const double top = card.top() + (card.height() - contentHeight) / 2;
        paintNavSlotGlyph(painter, QRectF(card.left(), top, card.width(), 20), m_option, accent, 20);
        painter.setPen(accent);
        const QRectF label(card.left() + 6, top + 24, card.width() - 12, metrics.height());
        painter.drawText(label, Qt::AlignHCenter | Qt::TextSingleLine, metrics.elidedText(m_option.label, Qt::ElideRight, label.width()));
    }

    QRectF m_start;
    QRectF m_end;
    NavSlotOption m_option;
    std::function<void()> m_done;
    AnimationController *m_run;
};

} // namespace

void runNavSlotFlight(
    QWidget *context, const QRectF &startGlobal, std::function<void()> done, const NavSlotOption &option, const QRectF &endGlobal)
{
    Navigator *navigator = Navigator::rootOf(context);
    if (!navigator) {
        // With nowhere to draw the flight, the callback runs straight away, so callers can rely on
        // it in both cases.
        if (done) {
            done();
        }
        return;
    }
    QWidget *layer = navigator->overlayLayer();
    const QRectF start(layer->mapFromGlobal(startGlobal.topLeft()), startGlobal.size());
    const QRectF end(layer->mapFromGlobal(endGlobal.topLeft()), endGlobal.size());
    // No pointer is kept: the layer is the ghost's parent, and the ghost deletes itself when the
    // run completes.
    new FlightGhost(layer, navigator->ticker(), start, end, option, std::move(done));
}

// --- The caller's steps ------------------------------------------------------------

QList<NavSlotOption> navSlotOffered(const TabConfigStore &store)
{
    // An option is left out when its tab is already in use or the store does not offer it; the
    // rest keep the order of navSlotOptions().
    const std::set<int> used = store.usedTabs();
    QList<NavSlotOption> offered;
    for (const NavSlotOption &option : navSlotOptions()) {
        if (!used.contains(option.tab) && TabConfigStore::isOffered(option.tab)) {
            offered << option;
        }
    }
    return offered;
}

QRectF globalRectOf(const QWidget *view)
{
    // An empty rectangle means there is nothing on screen to measure, which also covers a null
    // view. The quick swap tests for it before opening and again before flying.
    if (!view || !view->isVisible() || view->width() <= 0 || view->height() <= 0) {
        return {};
    }
    return QRectF(view->mapToGlobal(QPointF(0, 0)), QSizeF(view->size()));
}

void runNavSlotQuickSwap(
    QWidget *slotView, std::function<bool()> shown, std::function<void(const NavSlotOption &)> commit, const QList<NavSlotOption> &options)
{
    // Measured once, at the start: the popover's anchor and the flight's landing place are this
    // same rectangle.
    const QRectF slot = globalRectOf(slotView);
    if (slot.isEmpty() || options.isEmpty()) {
        return;
    }
    QPointer<QWidget> context(slotView);
    Navigator *navigator = Navigator::rootOf(slotView);
    // The flight starts from the navigator rather than the slot view, so it does not depend on
    // that view still existing when a chip is picked.
    QPointer<QWidget> flightContext(navigator);
    showNavSlotQuickSwap(
        slot, slotView,
        [slot, shown, commit, flightContext](const NavSlotOption &option, const QRectF &chip) {
            // Asked at pick time, since the page may have changed while the popover was open; a
            // missing `shown` counts as yes. `commit` has no such fallback and must be callable.
            // It runs now if the flight is skipped, otherwise when the ghost finishes.
            const bool stillShown = shown ? shown() : true;
            if (chip.isEmpty() || !stillShown || !flightContext) {
                commit(option);
                return;
            }
            runNavSlotFlight(
                flightContext, chip, [commit, option] { commit(option); }, option, slot);
        },
        options);
}

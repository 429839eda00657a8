/*
 * Draws the filter pills, arranges them, and turns taps and menu choices into new filters for the
 * owner. A plain pill asks ConfessionFacetPills for the next filters, while a menu pill opens a
 * popup whose rows already carry theirs. Both ways end in hand(), which calls the owner's action
 * and leaves the stored filters alone. The new state comes back through setFilters(), which
 * refreshes the pills and places them again. One routine both measures and places, so the height
 * asked for fits the arrangement.
 */
#include "features/confessions/presentation/widgets/confessions_filter_pills.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_menu_row.h"
#include "shared/widgets/popup_fit.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/tinted_svg.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidgetAction>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr auto kFacetPillMotion = 200ms;
constexpr double kFacetPillPadX = 8;
constexpr double kFacetPillIconGap = 5;
constexpr double kFacetPillArrow = 14;
constexpr double kFacetPillArrowGap = 1;
constexpr int kFacetMenuSide = 16;
constexpr int kFacetMenuMinWidth = 180;

QFont facetPillFont()
{
    return fontPx(12, QFont::DemiBold);
}

QFont facetMenuFont(bool chosen)
{
    return fontPx(14, chosen ? QFont::Bold : QFont::Normal);
}

// One row of a facet menu: its label, bold in the primary colour when it is the chosen
// option, on a light band while it is the menu's active row. A release triggers it.
class ConfessionFacetMenuRow : public PaintedMenuRow
{
public:
    // Reads the action's text to find its width, so the text must be set before the row is made.
    // It measures in the font the row is painted with, since bold is wider. A label 120 wide needs
    // 152 and gets the minimum of 180; one 200 wide gets 232.
    ConfessionFacetMenuRow(QMenu *menu, QAction *action, bool chosen)
        : PaintedMenuRow(menu, action)
        , m_chosen(chosen)
    {
        const int label = QFontMetrics(facetMenuFont(chosen)).horizontalAdvance(action->text());
        setMinimumSize(std::max(kFacetMenuMinWidth, label + 2 * kFacetMenuSide), ConfessionsFilterPills::kMenuRowHeight);
        setFixedHeight(ConfessionsFilterPills::kMenuRowHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (active()) {
            QColor band = toQColor(AppColors::primary());
            band.setAlphaF(0.08);
            painter.fillRect(rect(), band);
        }
        const QFont font = facetMenuFont(m_chosen);
        painter.setFont(font);
        painter.setPen(toQColor(m_chosen ? AppColors::primary() : AppColors::text()));
        const QRect box = rect().adjusted(kFacetMenuSide, 0, -kFacetMenuSide, 0);
        painter.drawText(
            box, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font).elidedText(action()->text(), Qt::ElideRight, box.width()));
    }

private:
    bool m_chosen;
};

} // namespace

// ---- One pill ------------------------------------------------------------------------

ConfessionFacetPill::ConfessionFacetPill(const ConfessionFacetPills::Pill &pill, QWidget *parent, TickerProvider *ticker)
    : QAbstractButton(parent)
    , m_pill(pill)
    , m_motion(new AnimationController(ticker ? *ticker : TickerProvider::system(), kFacetPillMotion, this))
{
    setObjectName(QStringLiteral("ConfessionFacetPill"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Set directly and before the signal is connected, so a pill that starts active appears that
    // way without an animation. The setPill() call below then finds no change of state and just
    // applies the button's properties.
    m_motion->setValue(pill.active ? 1 : 0);
    connect(m_motion, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setPill(pill);
}

ConfessionFacetPill::~ConfessionFacetPill() = default;

void ConfessionFacetPill::setPill(const ConfessionFacetPills::Pill &pill)
{
    // Both comparisons need the old look, so they come before it is overwritten.
    const bool moved = pill.active != m_pill.active;
    const bool resized = pill.label != m_pill.label;
    m_pill = pill;
    setAccessibleName(pill.label);
    // Must come before setChecked(), which has no effect on a button that is not checkable.
    setCheckable(!pill.menu);
    // A checkable button flips its own state when clicked; this puts it back in line with the
    // filters.
    setChecked(!pill.menu && pill.active);
    setToolTip(pill.menu ? pill.label : QString());
    if (moved) {
        MotionPolicy::animate(*m_motion, pill.active ? 1 : 0, kFacetPillMotion, Curves::easeInOut());
    }
    if (resized) {
        updateGeometry();
    }
    update();
}

int ConfessionFacetPill::labelLimit() const
{
    return m_pill.menu ? kMenuLabelWidth : kLabelWidth;
}

namespace {

// The label whole when its advance fits `room`, else cut with an ellipsis: the eliding
// measure can come out a pixel wider than the advance the pill was sized by.
QString facetPillLabel(const QFontMetrics &metrics, const QString &label, int room)
{
    return metrics.horizontalAdvance(label) <= room ? label : metrics.elidedText(label, Qt::ElideRight, room);
}

} // namespace

QString ConfessionFacetPill::shownLabel() const
{
    return facetPillLabel(QFontMetrics(facetPillFont()), m_pill.label, labelLimit());
}

// Progress from inactive to active, held within 0 and 1 so that the colours and border width
// derived from it stay in range.
double ConfessionFacetPill::activeness() const
{
    return std::clamp(m_motion->value(), 0.0, 1.0);
}

QColor ConfessionFacetPill::borderColor() const
{
    return toQColor(lerpColor(AppColors::border(), AppColors::primary(), activeness()));
}

QColor ConfessionFacetPill::contentColor() const
{
    return toQColor(lerpColor(AppColors::textSecondary(), AppColors::primary(), activeness()));
}

// Runs from 1.0 to 1.4; halfway through the animation it is 1.2.
double ConfessionFacetPill::borderWidth() const
{
    return 1.0 + 0.4 * activeness();
}

// A label 60 wide needs 16 + 5 + 60 = 81 plus the icon, and a menu pill 15 more for the arrow and
// its gap. The label is measured as shown, after the cut to its limit.
QSize ConfessionFacetPill::sizeHint() const
{
    const double label = QFontMetrics(facetPillFont()).horizontalAdvance(shownLabel());
    double width = 2 * kFacetPillPadX + kIconSize + kFacetPillIconGap + label;
    if (m_pill.menu) {
        width += kFacetPillArrowGap + kFacetPillArrow;
    }
    return {int(std::ceil(width)), kHeight};
}

// Leaves out the label, since painting can cut it to whatever room remains.
QSize ConfessionFacetPill::minimumSizeHint() const
{
    return {int(2 * kFacetPillPadX + kIconSize), kHeight};
}

void ConfessionFacetPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = activeness();
    const double stroke = borderWidth();
    // Inset by half the stroke, so the outline stays inside the widget as it thickens.
    const QRectF shape = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    const double radius = shape.height() / 2;
    // A fully active pill is the surface colour with 12 percent of the primary mixed in; halfway
    // there it is about 6 percent.
    const Color fill = lerpColor(AppColors::surface(), lerpColor(AppColors::surface(), AppColors::primary(), 0.12), t);
    painter.setBrush(toQColor(fill));
    painter.setPen(QPen(borderColor(), stroke));
    painter.drawRoundedRect(shape, radius, radius);
    if (isDown()) {
        QColor ink = toQColor(AppColors::primary());
        ink.setAlphaF(0.10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawRoundedRect(shape, radius, radius);
    }

    // The content centred in whatever width the layout gave, the label cut to fit it.
    const QFont font = facetPillFont();
    const QFontMetrics metrics(font);
    const double extras = kIconSize + kFacetPillIconGap + (m_pill.menu ? kFacetPillArrowGap + kFacetPillArrow : 0);
    // The label gets the smaller of its own limit and what the given width leaves after padding,
    // icon and arrow. It does not drop below 0 in a very narrow pill.
    const int room = int(std::max(0.0, std::min<double>(labelLimit(), width() - 2 * kFacetPillPadX - extras)));
    const QString label = facetPillLabel(metrics, m_pill.label, room);
    const double content = extras + metrics.horizontalAdvance(label);
    // Centres the content but never starts left of the padding, so when space runs out the icon
    // stays visible.
    double x = std::max(kFacetPillPadX, (width() - content) / 2);
    const QColor ink = contentColor();
    const QRectF icon(x, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
    // An icon is either the path of a bundled SVG, known by its prefix, or the name of a Material
    // icon.
    if (m_pill.icon.startsWith(QStringLiteral("assets/"))) {
        paintTintedSvgAsset(painter, icon, m_pill.icon, ink);
    } else {
        MaterialIcons::paint(painter, icon, m_pill.icon, ink, kIconSize);
    }
    x += kIconSize + kFacetPillIconGap;
    painter.setFont(font);
    painter.setPen(ink);
    const double labelWidth = metrics.horizontalAdvance(label);
    painter.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    if (m_pill.menu) {
        x += labelWidth + kFacetPillArrowGap;
        MaterialIcons::paint(painter, QRectF(x, (height() - kFacetPillArrow) / 2.0, kFacetPillArrow, kFacetPillArrow),
            QStringLiteral("expand_more"), ink, kFacetPillArrow);
    }
}

// ---- The six pills -------------------------------------------------------------------

ConfessionsFilterPills::ConfessionsFilterPills(ConfessionsFilterPillsSpec spec, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::current(390), parent)
    , m_spec(std::move(spec))
{
    setObjectName(QStringLiteral("ConfessionsFilterPills"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Without this flag a layout would not ask for heightForWidth(), and wrapped rows would not
    // get their height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const ConfessionFacetPills::Pill &look : ConfessionFacetPills::pills(m_spec.filters)) {
        auto *pill = new ConfessionFacetPill(look, this, m_spec.ticker);
        const ConfessionFacetPills::Facet facet = look.facet;
        connect(pill, &QAbstractButton::clicked, this, [this, pill, facet] {
            // Read at the time of the click, so a look set later by setPill() counts.
            if (pill->pill().menu) {
                openMenu(pill);
            } else {
                tap(facet);
            }
        });
        m_pills.append(pill);
    }
}

// Does not call the owner's action, so the owner can call this in answer to a change without
// starting a loop.
void ConfessionsFilterPills::setFilters(const ConfessionFilters &filters, const QStringList &traditions, const QList<int> &centuries)
{
    m_spec.filters = filters;
    m_spec.traditions = traditions;
    m_spec.centuries = centuries;
    const QList<ConfessionFacetPills::Pill> looks = ConfessionFacetPills::pills(filters);
    // Looks and pills are matched by position, which relies on pills() returning the facets in the
    // same order as at construction.
    for (qsizetype i = 0; i < looks.size() && i < m_pills.size(); ++i) {
        m_pills.at(i)->setPill(looks.at(i));
    }
    updateGeometry();
    // Placed here directly, because new labels can change the wrapping while the widget's size
    // stays the same and no resize event comes.
    arrange(width(), true);
}

ConfessionFacetPill *ConfessionsFilterPills::pill(ConfessionFacetPills::Facet facet) const
{
    for (ConfessionFacetPill *pill : m_pills) {
        if (pill->pill().facet == facet) {
            return pill;
        }
    }
    return nullptr;
}

void ConfessionsFilterPills::hand(const ConfessionFilters &next)
{
    if (m_spec.onChange) {
        // The action may rebuild the page around the pills.
        const auto onChange = m_spec.onChange;
        onChange(next);
    }
}

void ConfessionsFilterPills::tap(ConfessionFacetPills::Facet facet)
{
    hand(ConfessionFacetPills::tapped(m_spec.filters, facet));
}

// Gives null for a facet without a menu, which openMenu() tests for. Each row carries complete
// filters worked out when the menu is built. The rows hold a guarded pointer, so a choice does
// nothing once the pills are gone.
QMenu *ConfessionsFilterPills::buildMenu(ConfessionFacetPills::Facet facet)
{
    QList<ConfessionFacetPills::MenuItem> items;
    if (facet == ConfessionFacetPills::Facet::tradition) {
        items = ConfessionFacetPills::traditionMenu(m_spec.filters, m_spec.traditions);
    } else if (facet == ConfessionFacetPills::Facet::century) {
        items = ConfessionFacetPills::centuryMenu(m_spec.filters, m_spec.centuries);
    } else {
        return nullptr;
    }
    const QPointer<ConfessionsFilterPills> self(this);
    QList<ConfessionChoiceMenuItem> choices;
    for (const ConfessionFacetPills::MenuItem &item : items) {
        const ConfessionFilters next = item.next;
        choices.append({item.label, item.chosen, [self, next] {
                            if (self) {
                                self->hand(next);
                            }
                        }});
    }
    return confessionChoiceMenu(this, choices, QStringLiteral("ConfessionFacetMenu"));
}

// Builds the menu without showing it. It deletes itself after closing, so a caller must not keep
// the pointer beyond that.
QMenu *confessionChoiceMenu(QWidget *owner, const QList<ConfessionChoiceMenuItem> &items, const QString &objectName)
{
    auto *menu = new QMenu(owner);
    menu->setObjectName(objectName);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setWindowFlags(menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu->setStyleSheet(
        QStringLiteral("QMenu { background: %1; border: 1px solid %2; border-radius: 12px; padding: 6px 0; }")
            .arg(toQColor(AppColors::surface()).name(QColor::HexArgb), toQColor(AppColors::border()).name(QColor::HexArgb)));
    // Opaque and clipped to its rounded card: without a compositor a translucent popup
    // shows black corners.
    QPalette corners = menu->palette();
    corners.setColor(QPalette::Window, toQColor(AppColors::surface()));
    menu->setPalette(corners);
    // The radius must match the border-radius in the style sheet above, or the clip and the drawn
    // border would part at the corners.
    clipPopupToRoundedShape(menu, 12);
    for (const ConfessionChoiceMenuItem &item : items) {
        auto *action = new QWidgetAction(menu);
        action->setText(item.label);
        action->setCheckable(true);
        action->setChecked(item.chosen);
        action->setDefaultWidget(new ConfessionFacetMenuRow(menu, action, item.chosen));
        // Copied because the item belongs to the caller's list, which may be gone when the row is
        // chosen.
        const std::function<void()> choose = item.onChoose;
        QObject::connect(action, &QAction::triggered, menu, [menu, choose] {
            // The popup closes before the choice runs, since the choice may rebuild the page
            // beneath it. Deletion on close is deferred to the event loop, so the menu is not
            // destroyed by this call.
            menu->close();
            if (choose) {
                choose();
            }
        });
        menu->addAction(action);
    }
    return menu;
}

void ConfessionsFilterPills::openMenu(ConfessionFacetPill *pill)
{
    if (QMenu *menu = buildMenu(pill->pill().facet)) {
        // Opens 4 pixels below the pill, with the left edges aligned.
        menu->popup(pill->mapToGlobal(QPoint(0, pill->height() + 4)));
    }
}

bool ConfessionsFilterPills::wraps() const
{
    return useDesktopShell(this);
}

// Returns the height needed at the given width and moves the pills only when place is true.
// Measuring and placing must follow the same steps, or the reserved height would not fit the rows.
int ConfessionsFilterPills::arrange(int width, bool place) const
{
    if (m_pills.isEmpty()) {
        return 0;
    }
    const int pillHeight = ConfessionFacetPill::kHeight;
    if (!wraps()) {
        // Two rows of three, each pill a third of the row.
        const double cell = std::max(0.0, (width - 2.0 * kGap) / 3.0);
        for (qsizetype i = 0; place && i < m_pills.size(); ++i) {
            const int column = int(i % 3);
            const int row = int(i / 3);
            // Left and right edges are rounded separately and the width taken from their
            // difference. Rounding the cell's width instead would add up across the row; this way
            // the third pill ends exactly at the full width.
            const int left = int(std::round(column * (cell + kGap)));
            const int right = int(std::round(column * (cell + kGap) + cell));
            m_pills.at(i)->setGeometry(left, row * (pillHeight + kGap), right - left, pillHeight);
        }
        // Rounds up to whole rows: six pills give 8 / 3 = 2 rows, and a seventh would give 3.
        const int rows = int((m_pills.size() + 2) / 3);
        return rows * pillHeight + (rows - 1) * kGap;
    }
    int x = 0;
    int y = 0;
    for (ConfessionFacetPill *pill : m_pills) {
        // A pill wider than the line is cut to the line's width, and its label is elided when
        // painted.
        const int w = std::min(pill->sizeHint().width(), std::max(1, width));
        // The first pill on a line never wraps, otherwise a pill as wide as the line could leave
        // an empty row above it.
        if (x > 0 && x + w > width) {
            x = 0;
            y += pillHeight + kGap;
        }
        if (place) {
            pill->setGeometry(x, y, w, pillHeight);
        }
        x += w + kGap;
    }
    // At the end y is the top of the last line, so adding one pill's height gives the total
    // without a trailing gap.
    return y + pillHeight;
}

int ConfessionsFilterPills::heightForWidth(int width) const
{
    return arrange(width, false);
}

// Before the widget has a width, the height is estimated for 390, the same width the constructor
// passes to its base.
QSize ConfessionsFilterPills::minimumSizeHint() const
{
    return {0, heightForWidth(width() > 0 ? width() : 390)};
}

void ConfessionsFilterPills::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int height = arrange(width(), true);
    // A window crossing the desktop shell's width changes the arrangement, and with it
    // the height the pills ask for.
    if (height != this->height()) {
        updateGeometry();
    }
}

void ConfessionsFilterPills::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The shell is known once the pills are in their window.
    updateGeometry();
    // Places the pills again even if no resize follows, since the arrangement made before showing
    // may have been for the other shell.
    arrange(width(), true);
}

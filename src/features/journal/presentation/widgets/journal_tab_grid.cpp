/*
 * Draws a grid of four tab buttons with one coloured thumb that glides between them. The
 * controller owns the selection: a press only asks it to animate, and its signals bring back a
 * frame from which the thumb and all the tiles are updated together. Label widths are measured
 * once for the whole grid, and each tile shrinks its own label if its cell is too narrow. The
 * tiles, badges and thumb let mouse events through, so that the buttons around the tiles receive
 * them.
 */
#include "features/journal/presentation/widgets/journal_tab_grid.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kThumbRadius = 12;
constexpr double kBadgeGap = 9;

// A soft glow without a blur pass: rings of falling opacity, cheap enough for every frame.
void paintTabGlow(QPainter &painter, const QRectF &shape, double radius, QColor color, double spread)
{
    const int rings = 4;
    const double alpha = color.alphaF();
    painter.setPen(Qt::NoPen);
    // Draws from the widest ring inwards, each at a quarter of the opacity, so that the overlaps
    // are densest next to the shape. A spread of 5 gives rings of 5, 3.75, 2.5 and 1.25 px; an
    // opacity of 0.22 gives 0.055 for each, which stack up to about 0.20 near the edge.
    for (int i = rings; i >= 1; --i) {
        const double grow = spread * i / rings;
        color.setAlphaF(alpha / rings);
        painter.setBrush(color);
        // The corner radius grows with the ring, which keeps the corners concentric. The extra 1
        // px moves the glow down, like a shadow lit from above.
        painter.drawRoundedRect(shape.adjusted(-grow, -grow + 1, grow, grow + 1), radius + grow, radius + grow);
    }
}

} // namespace

QFont journalTabLabelStyle(bool bold)
{
    return fontPx(14, bold ? QFont::Bold : QFont::DemiBold);
}

// ---- _GlyphBadge ----

_GlyphBadge::_GlyphBadge(const JournalTabInfo &tab, QWidget *parent)
    : QWidget(parent)
    , m_tab(tab)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The widget is larger than the badge by a margin on every side, because the glow and the
    // enlarged badge would otherwise be cut off at its edge.
    setFixedSize(kSize + 2 * kMargin, kSize + 2 * kMargin);
}

void _GlyphBadge::setEmphasis(double emphasis)
{
    // The grid sends a value on every animation tick, so an unchanged one must not cause a
    // repaint.
    if (emphasis != m_emphasis) {
        m_emphasis = emphasis;
        update();
    }
}

void _GlyphBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double e = m_emphasis;
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    // Grows the badge around its centre, up to 1.08 times its size at full emphasis.
    painter.scale(1 + 0.08 * e, 1 + 0.08 * e);
    const QRectF box(-kSize / 2.0, -kSize / 2.0, kSize, kSize);
    // Emphasis 0 gives a glow of opacity 0.18 and spread 2; emphasis 1 gives 0.45 and 5. The glow
    // leaves the painter without a pen, so the box drawn next has no outline.
    paintTabGlow(painter, box, 8, toQColor(m_tab.hue.withOpacity(0.18 + 0.27 * e)), (4 + 6 * e) / 2);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, toQColor(lerpColor(m_tab.hue, Color::rgb(0xFFFFFF), 0.16)));
    fill.setColorAt(1, toQColor(lerpColor(m_tab.hue, Color::rgb(0x000000), 0.14)));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 8, 8);
    // A faint dark copy 1 px lower serves as the icon's shadow and must be painted before the
    // white one.
    MaterialIcons::paint(painter, box.translated(0, 1), m_tab.icon, QColor(0, 0, 0, 40), 16);
    MaterialIcons::paint(painter, box, m_tab.icon, Qt::white, 16);
}

// ---- JournalTabThumb ----

JournalTabThumb::JournalTabThumb(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void JournalTabThumb::setLook(Color hue, Color fill, double scale)
{
    if (hue == m_hue && fill == m_fill && scale == m_scale) {
        return;
    }
    m_hue = hue;
    m_fill = fill;
    m_scale = scale;
    update();
}

void JournalTabThumb::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The widget leaves room for the shadow around the cell it covers.
    const QRectF cell = QRectF(rect()).adjusted(6, 6, -6, -6);
    painter.translate(cell.center());
    painter.scale(m_scale, m_scale);
    const QRectF box(-cell.width() / 2, -cell.height() / 2, cell.width(), cell.height());
    // The glow reaches 5 px plus its 1 px downward shift, which at scale 1 just fits the 6 px left
    // around the cell.
    paintTabGlow(painter, box, kThumbRadius, toQColor(m_hue.withOpacity(0.22)), 5);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, toQColor(journalTabThumbGradientTop(m_fill)));
    fill.setColorAt(1, toQColor(m_fill));
    painter.setBrush(fill);
    // Set after the glow, which switches the pen off.
    painter.setPen(QPen(toQColor(m_hue.withOpacity(0.6)), 1.2));
    painter.drawRoundedRect(box, kThumbRadius, kThumbRadius);
}

// ---- JournalTabTile ----

JournalTabTile::JournalTabTile(const JournalTabInfo &tab, QWidget *parent)
    : QWidget(parent)
    , m_tab(tab)
    , m_badge(new _GlyphBadge(tab, this))
    , m_bold(journalTabLabelStyle(true))
    , m_regular(journalTabLabelStyle(false))
{
    setObjectName(QStringLiteral("JournalTabTile"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Takes one step of the animation. The fill is passed in because the label's colour must stay
// legible on the thumb as it slides underneath.
void JournalTabTile::setFrame(double emphasis, bool selected, Color fill)
{
    if (emphasis == m_emphasis && selected == m_selected && fill == m_fill) {
        return;
    }
    m_emphasis = emphasis;
    m_selected = selected;
    m_fill = fill;
    m_badge->setEmphasis(emphasis);
    update();
}

void JournalTabTile::setContentWidth(double width, const QFont &labelFont)
{
    m_contentWidth = width;
    m_bold = labelFont;
    m_bold.setWeight(QFont::Bold);
    m_regular = labelFont;
    m_regular.setWeight(QFont::DemiBold);
    // Measured in bold whichever weight is drawn, so the label does not change scale when its tab
    // is selected.
    m_labelWidth = QFontMetricsF(m_bold).horizontalAdvance(m_tab.label);
    placeBadge();
}

void JournalTabTile::resizeEvent(QResizeEvent *)
{
    placeBadge();
}

// Centres a block of the shared content width, capped at the tile's width less 8 px. As all tiles
// get the same content width, badges in cells of equal width start at the same offset.
void JournalTabTile::placeBadge()
{
    const double box = std::min(m_contentWidth, double(width()) - 8);
    const double left = (width() - box) / 2;
    const double labelRoom = box - _GlyphBadge::kSize - kBadgeGap;
    // Shrinks the label only when it does not fit: 60 px of room for an 80 px label gives 0.75.
    // The floor of 0.1 holds even if the room is zero or negative, and paintEvent() divides by
    // this value.
    m_labelScale = m_labelWidth > 0 && labelRoom < m_labelWidth ? std::max(0.1, labelRoom / m_labelWidth) : 1.0;
    // The margin is taken off so that the badge itself, not the glow room around it, starts at
    // `left`.
    m_badge->move(int(std::round(left)) - _GlyphBadge::kMargin, (height() - m_badge->height()) / 2);
}

void JournalTabTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Must repeat the arithmetic of placeBadge(), or the label would drift away from its badge.
    const double box = std::min(m_contentWidth, double(width()) - 8);
    const double left = (width() - box) / 2 + _GlyphBadge::kSize + kBadgeGap;
    const Color ink = lerpColor(AppColors::textSecondary(), legibleOn(m_fill), m_emphasis);
    painter.setPen(toQColor(ink));
    painter.setFont(labelIsBold() ? m_bold : m_regular);
    painter.translate(left, height() / 2.0);
    painter.scale(m_labelScale, m_labelScale);
    // The area is divided by the scale so that it covers the real room once scaled. With height 40
    // and scale 0.5 it runs from -40 to 40, which paints as -20 to 20 around the middle.
    const QRectF area(0, -height() / (2 * m_labelScale), (box - _GlyphBadge::kSize - kBadgeGap) / m_labelScale, height() / m_labelScale);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_tab.label);
}

// ---- JournalSegmentedGrid ----

JournalSegmentedGrid::JournalSegmentedGrid(JournalTabController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(&controller)
    , m_thumb(new JournalTabThumb(this))
{
    setObjectName(QStringLiteral("JournalSegmentedGrid"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const auto &table = journalTabTable();
    for (int i = 0; i < 4; ++i) {
        auto *tile = new JournalTabTile(table[size_t(i)]);
        m_tiles[size_t(i)] = tile;
        // The buttons are created after the thumb and so stack above it, which keeps icons and
        // labels visible while the thumb passes below.
        auto *button = new PressBounce(
            tile,
            [this, i] {
                if (m_controller) {
                    // Nothing is marked as selected here; the change comes back through the two
                    // signals connected below.
                    m_controller->animateTo(i);
                }
            },
            PressBounce::Options{.pressedScale = 0.92, .hoverScale = 1.03, .haptics = true}, this);
        button->setObjectName(QStringLiteral("JournalTabTileButton"));
        // One button named by its label for a screen reader; the badge and text are not read.
        markAsSemanticButton(button, table[size_t(i)].label);
        m_buttons[size_t(i)] = button;
    }
    connect(&controller, &JournalTabController::ticked, this, &JournalSegmentedGrid::applyFrame);
    connect(&controller, &JournalTabController::indexChanged, this, &JournalSegmentedGrid::applyFrame);
    measure();
}

QSize JournalSegmentedGrid::sizeHint() const
{
    // Room for two columns of content, with 24 px shared between them so that labels need no
    // shrinking at this width, plus the gap and the insets. Rounded up so that no fraction is
    // lost.
    return {int(std::ceil(2 * m_contentWidth + 24 + JournalTabGridGeometry::kGap + 2 * kInset)),
        int(JournalTabGridGeometry::kHeight) + 2 * kInset};
}

QSize JournalSegmentedGrid::minimumSizeHint() const
{
    // May be narrower than the content needs, since the tiles scale their labels down.
    return {120, int(JournalTabGridGeometry::kHeight) + 2 * kInset};
}

void JournalSegmentedGrid::setTextScale(double scale)
{
    if (scale != m_textScale) {
        m_textScale = scale;
        measure();
        // The content width feeds sizeHint(), so the parent layout has to ask for it again.
        updateGeometry();
    }
}

// Hides QWidget::geometry() and returns the cell arithmetic instead. Its coordinates start inside
// the inset, which is why callers translate the results by kInset.
JournalTabGridGeometry JournalSegmentedGrid::geometry() const
{
    return JournalTabGridGeometry{double(width() - 2 * kInset)};
}

void JournalSegmentedGrid::measure()
{
    ++m_measures;
    QFont font = journalTabLabelStyle(true);
    // The size is kept at 1 px or more because Qt rejects a pixel size of zero. A scale of 1.25
    // gives 17.5, rounded to 18.
    font.setPixelSize(std::max(1, int(std::round(14 * m_textScale))));
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const JournalTabInfo &tab : journalTabTable()) {
        widest = std::max(widest, metrics.horizontalAdvance(tab.label));
    }
    // The widest label sets one content width for all the tiles.
    m_contentWidth = journalTabContentWidth(widest);
    for (JournalTabTile *tile : m_tiles) {
        tile->setContentWidth(m_contentWidth, font);
    }
}

void JournalSegmentedGrid::resizeEvent(QResizeEvent *)
{
    // The labels' widths do not depend on the grid's width: a layout only places the cells.
    const JournalTabGridGeometry cells = geometry();
    for (int i = 0; i < 4; ++i) {
        // Rounds outwards to whole pixels, so a cell with fractional edges is fully covered.
        m_buttons[size_t(i)]->setGeometry(cells.cell(i).translated(kInset, kInset).toAlignedRect());
    }
    measure();
    applyFrame();
}

// Brings the thumb, tiles and accessible state in line with the controller. It can be called at
// any time, as it works everything out afresh from the controller and the current width.
void JournalSegmentedGrid::applyFrame()
{
    if (!m_controller) {
        return;
    }
    const JournalTabController &controller = *m_controller;
    m_frame = journalTabFrame(journalTabTravel(controller), geometry());
    const Color fill = journalTabThumbFill(m_frame.hue, AppColors::isDark(), AppColors::surfaceLight());
    // The 6 px added on each side are the same 6 that the thumb's paintEvent() takes off again;
    // the two must change together.
    m_thumb->setGeometry(m_frame.thumb.translated(kInset, kInset).adjusted(-6, -6, 6, 6).toAlignedRect());
    m_thumb->setLook(m_frame.hue, fill, m_frame.thumbScale);
    for (int i = 0; i < 4; ++i) {
        // Selection follows the controller's index and switches at once, while emphasis comes from
        // the frame and changes gradually during the travel.
        const bool selected = i == controller.index();
        m_tiles[size_t(i)]->setFrame(m_frame.emphasis[size_t(i)], selected, fill);
        setSemanticButtonSelected(m_buttons[size_t(i)], selected);
    }
}

void JournalSegmentedGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Paints only the backing panel; the thumb and the buttons are child widgets and draw over it.
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), 16);
}

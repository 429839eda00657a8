/*
 * Lays tabs out in a strip inside a scroll area, either as equal shares of the width or as fixed
 * cells that scroll sideways. Each resize decides the mode again, and both the wheel filter and
 * the selection code read that decision. A click is only reported through the callback; the
 * highlight changes when the owner calls setSelectedIndex. Each tab paints itself, scaling its
 * label down when its share is too narrow.
 */
#include "shared/widgets/segmented_tabs.h"

#include "shared/state/app_colors.h"
#include "shared/state/kit_layout.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr int kTabHeight = 42;
constexpr int kFramePad = 4;
constexpr double kTabRadius = 10;
constexpr double kTabIconSize = 15;
constexpr double kTabIconGap = 8;
constexpr double kSidePad = 8;

QColor mix(Color from, Color to, double t)
{
    return toQColor(lerpColor(from, to, t));
}

} // namespace

// --- SegmentedTabButton ------------------------------------------------------------

SegmentedTabButton::SegmentedTabButton(SegmentedTabFace face, bool selected, QWidget *parent, TickerProvider *ticker)
    : FadingSegment(face.label, selected, 140ms, parent, ticker)
    , m_face(std::move(face))
{
    setFixedHeight(kTabHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With a name of its own the tab is one button: its inner texts are not read.
    setAccessibleName(m_face.semanticLabel.isEmpty() ? m_face.label : m_face.semanticLabel);
}

QFont SegmentedTabButton::labelFont() const
{
    QFont font = fontPx(13, this->font());
    font.setWeight(QFont::Bold);
    return font;
}

QSize SegmentedTabButton::sizeHint() const
{
    // The icon and its gap count only when there is an icon; labelScale and paintEvent reckon the
    // same way, so the three must change together.
    const double icon = m_face.icon.isEmpty() ? 0 : kTabIconSize + kTabIconGap;
    // Rounded up so the label is not squeezed by a fraction of a pixel: 16 of padding, 23 for the
    // icon and a 40.3 wide label make 79.3, hence 80.
    return QSize(int(std::ceil(2 * kSidePad + icon + QFontMetricsF(labelFont()).horizontalAdvance(m_face.label))), kTabHeight);
}

QSize SegmentedTabButton::minimumSizeHint() const
{
    // Only the padding is demanded, which lets a tab become narrower than its label; labelScale
    // then makes up the difference.
    return QSize(int(2 * kSidePad), kTabHeight);
}

double SegmentedTabButton::labelScale() const
{
    const double icon = m_face.icon.isEmpty() ? 0 : kTabIconSize + kTabIconGap;
    const double room = width() - 2 * kSidePad - icon;
    const double natural = QFontMetricsF(labelFont()).horizontalAdvance(m_face.label);
    // A tab 92 wide without an icon has room for 76, so a label of 95 is drawn at 0.8. An empty
    // label gives 1 and avoids dividing by zero, and a tab narrower than its padding gives 0
    // instead of a negative factor.
    return natural <= 0 || natural <= room ? 1.0 : std::max(0.0, room / natural);
}

void SegmentedTabButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = fillValue();
    const QRectF box(rect());
    paintSegmentFill(painter, box, AppColors::primary(), t, kTabRadius, hasFocus(), 1, kTabRadius - 1);
    const QColor ink = mix(AppColors::textMuted(), AppColors::background(), t);
    const QFont font = labelFont();
    const double scale = labelScale();
    const double labelWidth = QFontMetricsF(font).horizontalAdvance(m_face.label) * scale;
    const double icon = m_face.icon.isEmpty() ? 0 : kTabIconSize + kTabIconGap;
    // Icon and scaled label are centred as one group: in a tab 100 wide, 23 for the icon and 37
    // for the label start at 20.
    const double left = box.center().x() - (icon + labelWidth) / 2;
    if (!m_face.icon.isEmpty()) {
        MaterialIcons::paint(painter, QRectF(left, 0, kTabIconSize, box.height()), m_face.icon, ink, kTabIconSize);
    }
    painter.save();
    // The origin moves to the label's left end on the middle line before scaling, so the shrunken
    // text keeps its start and stays centred vertically.
    painter.translate(left + icon, box.center().y());
    painter.scale(scale, scale);
    painter.setFont(font);
    painter.setPen(ink);
    const QFontMetricsF metrics(font);
    // Puts the baseline where ascent and descent balance around the middle: with 12 and 4 it lies
    // 4 below, and the text reaches 8 up and 8 down.
    painter.drawText(QPointF(0, (metrics.ascent() - metrics.descent()) / 2), m_face.label);
    painter.restore();
}

// --- SegmentedTabsView -------------------------------------------------------------

SegmentedTabsView::SegmentedTabsView(
    QList<SegmentedTabFace> faces, int selected, std::function<void(int)> onChanged, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
    , m_selected(selected)
    , m_scroll(new QScrollArea(this))
    , m_strip(new QWidget)
{
    bool anyIcon = false;
    for (const SegmentedTabFace &face : faces) {
        anyIcon = anyIcon || !face.icon.isEmpty();
    }
    // One width serves the whole bar, so a single tab with an icon changes the cell of those
    // without one too.
    m_cell = segmentedTabCellWidth(anyIcon);
    auto *row = new QHBoxLayout(m_strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < faces.size(); ++i) {
        auto *button = new SegmentedTabButton(faces.at(i), i == selected, m_strip, ticker);
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            // The callback runs before the check is set, so an owner that calls setSelectedIndex
            // inside it has already updated m_selected when the comparison below reads it.
            if (m_onChanged) {
                m_onChanged(i);
            }
            // The bar follows the parent's selection, not the click.
            if (i < m_buttons.size()) {
                m_buttons[i]->setChecked(i == m_selected);
            }
        });
        m_buttons.append(button);
        row->addWidget(button);
    }
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // relayout sizes the strip itself; a resizable scroll area would adjust the strip's size on
    // its own.
    m_scroll->setWidgetResizable(false);
    m_scroll->setWidget(m_strip);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_strip->setAutoFillBackground(false);
    // Wheel events over the tabs reach the scroll area through its viewport, so the filter sits
    // there.
    m_scroll->viewport()->installEventFilter(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kTabHeight + 2 * kFramePad);
}

void SegmentedTabsView::setSelectedIndex(int index)
{
    m_selected = index;
    for (int i = 0; i < m_buttons.size(); ++i) {
        // An index outside the tabs, such as the -1 for a value without an option, leaves no tab
        // selected.
        m_buttons[i]->setSelected(i == index);
    }
    if (m_scrolling && index >= 0 && index < m_buttons.size()) {
        m_scroll->ensureWidgetVisible(m_buttons[index], 0, 0);
    }
}

QSize SegmentedTabsView::sizeHint() const
{
    return QSize(int(m_buttons.size() * m_cell + 2 * kFramePad), kTabHeight + 2 * kFramePad);
}

QSize SegmentedTabsView::minimumSizeHint() const
{
    return QSize(int(std::min<double>(m_cell, 2 * kFramePad + m_cell)), kTabHeight + 2 * kFramePad);
}

void SegmentedTabsView::resizeEvent(QResizeEvent *)
{
    relayout();
}

void SegmentedTabsView::relayout()
{
    const double inner = width() - 2 * kFramePad;
    m_scrolling = segmentedTabsScroll(width(), int(m_buttons.size()), m_cell);
    m_scroll->setGeometry(kFramePad, kFramePad, std::max(0, width() - 2 * kFramePad), kTabHeight);
    auto *row = static_cast<QHBoxLayout *>(m_strip->layout());
    if (m_scrolling) {
        // Each tab one cell wide with 4 after it.
        row->setSpacing(4);
        for (SegmentedTabButton *button : m_buttons) {
            button->setFixedWidth(int(m_cell));
        }
        // Counts a gap after the last tab as well: four cells of 92 make 4 * 96 = 384.
        m_strip->setFixedSize(int(m_buttons.size() * (m_cell + 4)), kTabHeight);
    } else {
        // Equal shares, whatever the labels; the last one takes the rounding.
        row->setSpacing(0);
        const int total = std::max(0, int(std::floor(inner)));
        const int count = std::max<int>(1, int(m_buttons.size()));
        for (int i = 0; i < m_buttons.size(); ++i) {
            // With 301 pixels for three tabs the first two get 100 each and the last 301 - 200 =
            // 101, so the strip is filled exactly.
            const int share = i == m_buttons.size() - 1 ? total - (total / count) * (count - 1) : total / count;
            m_buttons[i]->setFixedWidth(share);
        }
        m_strip->setFixedSize(total, kTabHeight);
        // An offset left from the scrolling mode would shift a strip that now fits.
        m_scroll->horizontalScrollBar()->setValue(0);
    }
}

bool SegmentedTabsView::eventFilter(QObject *watched, QEvent *event)
{
    // A mouse wheel scrolls the tabs sideways.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel && m_scrolling) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // Touchpads that report pixels are followed exactly; otherwise half the angle is used, so
        // a usual wheel notch of 120 moves the tabs by 60.
        const QPoint delta = wheel->pixelDelta().isNull() ? wheel->angleDelta() / 2 : wheel->pixelDelta();
        // The stronger axis wins, which lets a plain vertical wheel move the horizontal bar.
        const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
        QScrollBar *bar = m_scroll->horizontalScrollBar();
        bar->setValue(bar->value() - step);
        // The event is consumed even at either end, so the surroundings do not start scrolling
        // there.
        return true;
    }
    return false;
}

void SegmentedTabsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), 12);
}

/*
 * Paints the buttons and the legend that float over a cloud view, and places them.
 * TopicCloudChrome makes them as children of the view and is itself its child, so Qt's ownership
 * deletes them together. Taps go straight to the callbacks given at construction. Nothing here
 * follows the view's size by itself: layout() has to be called with it, and setOverview() repeats
 * the placing with the size last given, because showing or hiding "All topics" can shift the zoom
 * buttons.
 */
#include "features/topic_orbit/presentation/widgets/topic_cloud_chrome.h"

#include "features/topic_orbit/domain/orbit_node_color.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Also the least width of a button, so one with just a small icon comes out round.
constexpr int kCloudButtonHeight = 30;
constexpr int kCloudButtonPadX = 7;
constexpr int kCloudTextGap = 6;
constexpr int kLegendPad = 10;
constexpr int kLegendRowGap = 5;
constexpr int kLegendSwatchW = 26;
constexpr int kLegendSwatchH = 8;
constexpr double kLegendTextPx = 11.5;

QFont cloudButtonFont()
{
    return fontPx(12, QFont::DemiBold);
}

Color cloudTopicColour()
{
    return orbitKindColor(OrbitNodeKind::topic);
}

} // namespace

// The button takes its preferred size here but is not fixed to it; TopicCloudChrome::layout() sets
// the size again before placing it.
TopicCloudButton::TopicCloudButton(
    const QString &icon, double iconSize, const QString &text, const QString &semanticLabel, std::function<void()> onTap, QWidget *parent)
    : PaintedPressable(parent)
    , m_icon(icon)
    , m_iconSize(iconSize)
    , m_text(text)
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, semanticLabel);
    resize(sizeHint());
}

QSize TopicCloudButton::sizeHint() const
{
    // A 16 px icon alone gives 7 + 16 + 7 = 30, a circle. A 15 px icon with a 50.2 px text gives
    // 29 + 4 + 51 + 7 = 91.
    int width = kCloudButtonPadX * 2 + int(std::ceil(m_iconSize));
    if (!m_text.isEmpty()) {
        width += 4 + int(std::ceil(QFontMetricsF(cloudButtonFont()).horizontalAdvance(m_text))) + kCloudButtonPadX;
    }
    return {std::max(width, kCloudButtonHeight), kCloudButtonHeight};
}

void TopicCloudButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath stadium;
    stadium.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(stadium, toQColor(AppColors::surface().withOpacity(0.86)));
    // Laid over the surface fill and under the border, so a press darkens or lightens the pill
    // toward the text colour without touching its outline.
    if (pressed()) {
        painter.fillPath(stadium, toQColor(AppColors::text().withOpacity(0.1)));
    }
    painter.setPen(QPen(toQColor(AppColors::border()), 1.0));
    painter.drawPath(stadium);
    const QColor ink = toQColor(AppColors::text());
    // Alone, the icon is centred in whatever width the button has; beside a text it starts at the
    // padding.
    const double iconLeft = m_text.isEmpty() ? (width() - m_iconSize) / 2 : kCloudButtonPadX;
    MaterialIcons::paint(painter, QRectF(iconLeft, (height() - m_iconSize) / 2, m_iconSize, m_iconSize), m_icon, ink, m_iconSize);
    if (!m_text.isEmpty()) {
        painter.setPen(ink);
        painter.setFont(cloudButtonFont());
        // The 4 px gap must match the one in sizeHint(). The text's box runs to the button's edge,
        // so the right padding serves as slack against rounding.
        const double x = iconLeft + m_iconSize + 4;
        painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }
}

TopicCloudLegend::TopicCloudLegend(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Legend"));
    // Lets a press or drag that starts on the legend reach the view beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    resize(sizeHint());
}

// The order is tied to paintEvent(), which picks a row's swatch by its index. The count of four is
// also written into sizeHint() and the paint loop, so a new line means changing all three.
QStringList TopicCloudLegend::texts()
{
    return {QStringLiteral("Shared verses mostly cited by theologians"), QStringLiteral("Shared verses mostly AI-tagged"),
        QStringLiteral("Shade: AI-tagged to cited"), QStringLiteral("Size: verses linked")};
}

QSize TopicCloudLegend::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(kLegendTextPx));
    double widest = 0;
    for (const QString &text : texts()) {
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    // paintEvent() computes the same row height; the two must stay equal or the rows would not
    // fill the box evenly.
    const double row = std::max<double>(kLegendSwatchH, metrics.height());
    // With a 14 px row and a widest text of 200 px: 20 + 26 + 8 + 200 = 254 wide and 20 + 56 + 15
    // = 91 high.
    return {int(std::ceil(kLegendPad * 2 + kLegendSwatchW + 8 + widest)), int(std::ceil(kLegendPad * 2 + row * 4 + kLegendRowGap * 3))};
}

void TopicCloudLegend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(box, toQColor(AppColors::surface().withOpacity(0.86)));
    painter.setPen(QPen(toQColor(AppColors::border()), 1.0));
    painter.drawPath(box);

    const QFont font = fontPx(kLegendTextPx);
    const QFontMetricsF metrics(font);
    const double row = std::max<double>(kLegendSwatchH, metrics.height());
    const Color topic = cloudTopicColour();
    const Color muted = AppColors::textMuted();
    const Color aiTagged = lerpColor(muted, AppColors::background(), 0.45);
    const QStringList lines = texts();
    for (int i = 0; i < 4; ++i) {
        // With a 14 px row the tops are 10, 29, 48 and 67; the last row ends at 81, which leaves
        // the 10 px padding of a 91 px box.
        const double top = kLegendPad + i * (row + kLegendRowGap);
        const QRectF swatch(kLegendPad, top + (row - kLegendSwatchH) / 2, kLegendSwatchW, kLegendSwatchH);
        const double middle = swatch.center().y();
        if (i < 2) {
            QPen pen(toQColor(i == 0 ? topic : muted), 2);
            // Round caps add half the pen's width, 1 px, at both ends of a line, which is why the
            // solid sample is drawn 1 px short on either side.
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            if (i == 0) {
                painter.drawLine(QPointF(swatch.left() + 1, middle), QPointF(swatch.right() - 1, middle));
            } else {
                // Dashes start at 1, 8, 15 and 22 and are 4 px long; the caps narrow the 3 px
                // between them to 1 px.
                for (double x = 1; x < swatch.width() - 1; x += 7) {
                    painter.drawLine(QPointF(swatch.left() + x, middle), QPointF(swatch.left() + x + 4, middle));
                }
            }
        } else if (i == 2) {
            // Runs from the AI-tagged shade on the left to the topic colour on the right, in the
            // order the row's text names them.
            QLinearGradient gradient(swatch.topLeft(), swatch.topRight());
            gradient.setColorAt(0, toQColor(aiTagged));
            gradient.setColorAt(1, toQColor(topic));
            QPainterPath shape;
            shape.addRoundedRect(swatch, 2, 2);
            painter.fillPath(shape, gradient);
        } else {
            // The pen still holds the previous row's text colour and would outline the dots.
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(muted));
            painter.drawEllipse(QPointF(swatch.left() + 4, middle), 2, 2);
            painter.drawEllipse(QPointF(swatch.left() + 17, middle), 4, 4);
        }
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.setFont(font);
        painter.drawText(QRectF(swatch.right() + 8, top, width(), row), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
}

// onZoom is copied into both buttons' callbacks and called without a check, so it must hold a
// function. Zooming in passes a factor below 1 and zooming out one above 1; 0.78 × 1.28 = 0.9984,
// so one of each nearly cancels out.
TopicCloudChrome::TopicCloudChrome(
    QWidget *view, TopicCloudChromeLayout layout, std::function<void()> onAllTopics, std::function<void(double)> onZoom)
    : QObject(view)
    , m_layout(layout)
    , m_zoomIn(new TopicCloudButton(QStringLiteral("add"), 16, QString(), QStringLiteral("Zoom in"), [onZoom] { onZoom(kZoomInFactor); }, view))
    , m_zoomOut(
          new TopicCloudButton(QStringLiteral("remove"), 16, QString(), QStringLiteral("Zoom out"), [onZoom] { onZoom(kZoomOutFactor); }, view))
    , m_allTopics(new TopicCloudButton(
          QStringLiteral("bubble_chart"), 15, QStringLiteral("All topics"), QStringLiteral("Show all topics"), std::move(onAllTopics), view))
{
    // Stays null on mobile, so users of m_legend have to test it.
    if (layout == TopicCloudChromeLayout::desktop) {
        m_legend = new TopicCloudLegend(view);
    }
    // Matches m_overview, which starts as true.
    m_allTopics->hide();
}

// The flag must be set before layout() runs, since the desktop branch reads it to decide whether
// to leave room for "All topics".
void TopicCloudChrome::setOverview(bool overview)
{
    m_overview = overview;
    m_allTopics->setVisible(!overview);
    layout(m_size);
}

QList<TopicCloudButton *> TopicCloudChrome::shownButtons() const
{
    QList<TopicCloudButton *> out;
    for (TopicCloudButton *button : {m_allTopics, m_zoomIn, m_zoomOut}) {
        // Asks whether the button itself is hidden, so the answer is right even while the view is
        // not on screen yet.
        if (button->isVisibleTo(button->parentWidget())) {
            out.append(button);
        }
    }
    // Sorting by position is needed because "All topics" comes first on mobile and last on
    // desktop. It reflects the latest layout().
    std::sort(out.begin(), out.end(), [](TopicCloudButton *a, TopicCloudButton *b) { return a->x() < b->x(); });
    return out;
}

void TopicCloudChrome::layout(const QSize &size)
{
    m_size = size;
    // Sizes come first: the positions below are worked out from the buttons' widths and heights.
    for (TopicCloudButton *button : {m_allTopics, m_zoomIn, m_zoomOut}) {
        button->resize(button->sizeHint());
    }
    constexpr int gap = 6;
    if (m_layout == TopicCloudChromeLayout::mobile) {
        constexpr int inset = 10;
        m_allTopics->move(inset, inset);
        // Placed from the right edge inward: in a 360 px view zoom out lands at 320 and zoom in at
        // 284.
        int x = size.width() - inset - m_zoomOut->width();
        m_zoomOut->move(x, inset);
        x -= gap + m_zoomIn->width();
        m_zoomIn->move(x, inset);
        return;
    }
    constexpr int inset = 12;
    const int bottom = size.height() - inset;
    int x = size.width() - inset;
    // In an 800 px view with a 91 px "All topics", that button sits at 697, zoom out at 661 and
    // zoom in at 625. In the overview the zoom buttons close up to the corner, at 758 and 722.
    if (!m_overview) {
        x -= m_allTopics->width();
        m_allTopics->move(x, bottom - m_allTopics->height());
        x -= gap;
    }
    x -= m_zoomOut->width();
    m_zoomOut->move(x, bottom - m_zoomOut->height());
    x -= gap + m_zoomIn->width();
    m_zoomIn->move(x, bottom - m_zoomIn->height());
    if (m_legend) {
        m_legend->resize(m_legend->sizeHint());
        m_legend->move(inset, bottom - m_legend->height());
    }
}

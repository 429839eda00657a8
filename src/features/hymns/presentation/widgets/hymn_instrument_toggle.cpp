/*
 * Lays labels side by side inside a rounded pill and turns a mouse release on one into a call with
 * its label. Positions are not stored: painting and hit testing both ask segmentRect, so the drawn
 * segments and the clickable ones agree. A click leaves the highlight alone; it moves when
 * setLabels is called with another selection.
 */
#include "features/hymns/presentation/widgets/hymn_instrument_toggle.h"

#include "features/hymns/application/hymn_now_playing_rules.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kToggleSegmentPadX = 10;
constexpr double kToggleSegmentPadY = 5;
constexpr double kToggleInset = 2;

// Used for measuring as well as painting; with different fonts the text would no longer fit its
// segment.
QFont instrumentToggleFont()
{
    QFont font = fontPx(10, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    return font;
}

} // namespace

HymnInstrumentToggle::HymnInstrumentToggle(
    QStringList labels, QString selected, std::function<void(const QString &)> onSelect, QWidget *parent)
    : QWidget(parent)
    , m_labels(std::move(labels))
    , m_selected(std::move(selected))
    , m_onSelect(std::move(onSelect))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Instrument"));
}

void HymnInstrumentToggle::setLabels(const QStringList &labels, const QString &selected)
{
    if (labels == m_labels && selected == m_selected) {
        return;
    }
    m_labels = labels;
    m_selected = selected;
    // The size hint follows the label texts and the size policy is fixed, so the layout has to ask
    // again.
    updateGeometry();
    update();
}

double HymnInstrumentToggle::segmentWidth(int index) const
{
    // The text width is rounded up before padding: 41.3 becomes 42, plus 20 gives 62. The index
    // must be valid.
    return std::ceil(QFontMetricsF(instrumentToggleFont()).horizontalAdvance(m_labels.at(index))) + 2 * kToggleSegmentPadX;
}

QRectF HymnInstrumentToggle::segmentRect(int index) const
{
    // With widths 62 and 50, segment 1 starts at 2 + 62 = 64, and the hint is 116 wide.
    double x = kToggleInset;
    for (int i = 0; i < index; ++i) {
        x += segmentWidth(i);
    }
    return QRectF(x, kToggleInset, segmentWidth(index), height() - 2 * kToggleInset);
}

QSize HymnInstrumentToggle::sizeHint() const
{
    double width = 2 * kToggleInset;
    for (int i = 0; i < m_labels.size(); ++i) {
        width += segmentWidth(i);
    }
    const double height = QFontMetricsF(instrumentToggleFont()).height() + 2 * kToggleSegmentPadY + 2 * kToggleInset;
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void HymnInstrumentToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so that the 1 px outline, centred on its path, is not cut off at the
    // widget's edge.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setFont(instrumentToggleFont());
    for (int i = 0; i < m_labels.size(); ++i) {
        const QRectF segment = segmentRect(i);
        const bool selected = m_labels.at(i) == m_selected;
        if (selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::primary()));
            painter.drawRoundedRect(segment, segment.height() / 2, segment.height() / 2);
        }
        const QColor ink = toQColor(selected ? HymnNowPlaying::inkOn(AppColors::primary()) : AppColors::textSecondary());
        // Needed after the fill, which set no pen; text is drawn with the pen.
        painter.setPen(ink);
        painter.drawText(segment, Qt::AlignCenter, m_labels.at(i));
    }
}

void HymnInstrumentToggle::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < m_labels.size(); ++i) {
        // The 2 px inset around the segments belongs to none of them, so a release there does
        // nothing.
        if (segmentRect(i).contains(event->position())) {
            if (m_onSelect) {
                m_onSelect(m_labels.at(i));
            }
            return;
        }
    }
}

/*
 * Draws a row of equal segments with a thumb that can stand between two of them. The thumb's
 * position is a blend of two indexes, m_from and m_to, weighted by an animated value from 0 to 1,
 * and each change of that value repaints the widget. Labels, hit tests and the thumb get their
 * rectangles from the same function, so they line up in right-to-left layouts too. A click only
 * reports the view; the thumb moves once the owner calls setSelected or setViews.
 */
#include "features/hymns/presentation/widgets/hymn_sheet_view_switch.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::chrono::milliseconds kThumbSlide{220};

QFont switchLabelFont()
{
    return fontPx(12, QFont::Bold);
}

} // namespace

HymnSheetViewSwitch::HymnSheetViewSwitch(
    QList<HymnSheetView> views, HymnSheetView selected, std::function<void(HymnSheetView)> onSelect, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_views(std::move(views))
    , m_selected(selected)
    , m_onSelect(std::move(onSelect))
    , m_thumb(new AnimationController(ticker ? *ticker : TickerProvider::system(), kThumbSlide, AnimationController::Options{{}, 0, 1, 1.0}, this))
{
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Sheet view"));
    connect(m_thumb, &AnimationController::valueChanged, this, [this] { update(); });
    // With both ends equal the blend gives this index whatever the animated value is, so nothing
    // slides at first.
    m_from = m_to = indexOf(m_selected);
    m_thumb->setValue(1.0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

HymnSheetViewSwitch::~HymnSheetViewSwitch() = default;

int HymnSheetViewSwitch::indexOf(HymnSheetView view) const
{
    // A face that is not offered puts the thumb on the first segment.
    return std::max(0, int(m_views.indexOf(view)));
}

void HymnSheetViewSwitch::setViews(QList<HymnSheetView> views, HymnSheetView selected)
{
    // The keys have to be compared before m_views is replaced. An unchanged list goes on to
    // setSelected and may slide.
    const bool sameList = HymnSheetViews::listKey(views) == HymnSheetViews::listKey(m_views);
    m_views = std::move(views);
    if (!sameList) {
        // Another list of faces: the thumb stands at once.
        m_selected = selected;
        m_from = m_to = indexOf(selected);
        m_thumb->setValue(1.0);
        // sizeHint depends on the number of views and their labels, so the layout has to ask for
        // it again.
        updateGeometry();
        update();
        return;
    }
    setSelected(selected);
}

void HymnSheetViewSwitch::setSelected(HymnSheetView selected)
{
    if (selected == m_selected) {
        return;
    }
    // Read before m_to and the animated value change, so that a slide starts where the thumb is
    // now. If the choice returns to segment 0 while the thumb is at 0.6, it runs from 0.6 to 0
    // without a jump.
    m_from = thumbPosition();
    m_selected = selected;
    m_to = indexOf(selected);
    m_thumb->setValue(0.0);
    MotionPolicy::animate(*m_thumb, 1.0, kThumbSlide, Curves::easeOutCubic());
    update();
}

double HymnSheetViewSwitch::thumbPosition() const
{
    // From 0 to 2 at a value of 0.25 this gives 0.5, halfway between the first two segments.
    return m_from + (m_to - m_from) * m_thumb->value();
}

QRectF HymnSheetViewSwitch::thumbRect() const
{
    // Centres the pill vertically: a widget 40 high leaves (40 - 32) / 2 = 4 above and below.
    const double inset = (height() - kPillHeight) / 2.0;
    return hymnSheetViewThumbRect(thumbPosition(), int(m_views.size()), inset, width(), height(), layoutDirection() == Qt::RightToLeft);
}

QRectF HymnSheetViewSwitch::segmentRect(int index) const
{
    const double inset = (height() - kPillHeight) / 2.0;
    return hymnSheetViewThumbRect(index, int(m_views.size()), inset, width(), height(), layoutDirection() == Qt::RightToLeft);
}

QSize HymnSheetViewSwitch::sizeHint() const
{
    const QFontMetricsF metrics(switchLabelFont());
    double widest = 0;
    for (const HymnSheetView view : m_views) {
        widest = std::max(widest, metrics.horizontalAdvance(HymnSheetViews::label(view)));
    }
    // Each segment is as wide as the widest label needs. With a widest label of 40 and three views
    // the width is (40 + 24) * 3 + 6 = 198.
    return QSize(int(std::ceil((widest + 24) * m_views.size())) + 6, kPillHeight);
}

void HymnSheetViewSwitch::paintEvent(QPaintEvent *)
{
    if (m_views.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color track = AppColors::surfaceLight();
    const Color thumb = accentOn(track);
    const QColor thumbText = toQColor(legibleOn(thumb));
    const Color secondary = AppColors::textSecondary();
    const QColor idleText = toQColor(contrastRatio(secondary, track) >= 4.5 ? secondary : legibleOn(track));
    const double inset = (height() - kPillHeight) / 2.0;
    // The half-pixel offset centres the 1 px border on the pixels, which keeps it crisp and inside
    // the widget.
    const QRectF pill(0.5, inset + 0.5, width() - 1, kPillHeight - 1);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(track));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);

    painter.setFont(switchLabelFont());
    const auto drawLabels = [&](const QColor &color) {
        painter.setPen(color);
        for (int i = 0; i < m_views.size(); ++i) {
            painter.drawText(segmentRect(i), Qt::AlignCenter, HymnSheetViews::label(m_views.at(i)));
        }
    };
    // The first pass draws each label in the idle colour, and the second covers what lies under
    // the thumb. A label that the sliding thumb covers in part therefore changes colour exactly at
    // the thumb's edge.
    drawLabels(idleText);
    // The thumb is a copy of the row in the thumb's colours, clipped to the thumb.
    const QRectF thumbBox = thumbRect();
    QPainterPath clip;
    clip.addRoundedRect(thumbBox, thumbBox.height() / 2, thumbBox.height() / 2);
    painter.save();
    painter.setClipPath(clip);
    painter.fillRect(thumbBox, toQColor(thumb));
    drawLabels(thumbText);
    painter.restore();
}

void HymnSheetViewSwitch::mouseMoveEvent(QMouseEvent *event)
{
    for (int i = 0; i < m_views.size(); ++i) {
        if (segmentRect(i).contains(event->position())) {
            // The chosen segment keeps the plain arrow, because a click on it reports nothing.
            setCursor(m_views.at(i) == m_selected ? Qt::ArrowCursor : Qt::PointingHandCursor);
            return;
        }
    }
    unsetCursor();
}

void HymnSheetViewSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    for (int i = 0; i < m_views.size(); ++i) {
        if (segmentRect(i).contains(event->position()) && m_views.at(i) != m_selected) {
            if (m_onSelect) {
                m_onSelect(m_views.at(i));
            }
            // Leaves the loop at once, as the callback may have replaced m_views through setViews.
            return;
        }
    }
}

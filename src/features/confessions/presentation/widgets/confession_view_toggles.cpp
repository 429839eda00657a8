/*
 * Draws a two-segment pill whose fill slides to the current segment, and builds two ready-made
 * toggles and two small text widgets for the reader. A tap on the other segment reports its index
 * to the callback and changes nothing in the pill. The owner answers with setCurrent(), which
 * starts the animation, and each animated value triggers a repaint. Painting, hit testing and the
 * size hint share the same segment measurements, so they agree. The derived toggles just translate
 * between an index and a view mode or a flag.
 */
#include "features/confessions/presentation/widgets/confession_view_toggles.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Space between the pill's edge and its segments. With the fixed height of 36, a segment is 36 - 2
// * 3 = 30 high.
constexpr double kPad = 3;
constexpr double kSidePad = 12;
constexpr double kIconSize = 16;
constexpr double kIconGap = 6;

} // namespace

ConfessionTogglePill::ConfessionTogglePill(std::array<ConfessionToggleSegment, 2> segments, int current,
    std::function<void(int index)> onChoose, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_segments(std::move(segments))
    , m_current(current)
    , m_onChoose(std::move(onChoose))
    , m_fill(new AnimationController(
          ticker ? *ticker : TickerProvider::system(), 150ms, AnimationController::Options{.value = double(current)}, this))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without tracking, move events would arrive only while a button is held, and the cursor would
    // not change on hover.
    setMouseTracking(true);
    setAccessibleName(m_segments[size_t(current)].semanticLabel.isEmpty() ? m_segments[size_t(current)].label
                                                                          : m_segments[size_t(current)].semanticLabel);
    connect(m_fill, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

// Does not call the choice callback, so an owner can set the state without causing a loop. The
// index changes at once, which means the tappable side switches before the fill has arrived.
void ConfessionTogglePill::setCurrent(int index)
{
    if (index == m_current)
        return;
    m_current = index;
    MotionPolicy::animate(*m_fill, double(index), 150ms, Curves::easeOut());
}

QFont ConfessionTogglePill::labelFont() const
{
    return fontPx(13, QFont::DemiBold, font());
}

// A label 50 wide takes 24 + 50 = 74 without an icon and 24 + 22 + 50 = 96 with one. Rounding up
// keeps a fractional advance from being cut off.
double ConfessionTogglePill::segmentWidth(int index) const
{
    const ConfessionToggleSegment &segment = m_segments[size_t(index)];
    const double icon = segment.icon.isEmpty() ? 0 : kIconSize + kIconGap;
    return std::ceil(2 * kSidePad + icon + QFontMetricsF(labelFont()).horizontalAdvance(segment.label));
}

// The boxes follow from the labels and not from the widget's width, and they touch without a gap.
// With a first segment of 96, the second starts at 3 + 96 = 99.
QRectF ConfessionTogglePill::segmentRect(int index) const
{
    const double first = segmentWidth(0);
    const double h = height() - 2 * kPad;
    return index == 0 ? QRectF(kPad, kPad, first, h) : QRectF(kPad + first, kPad, segmentWidth(1), h);
}

QSize ConfessionTogglePill::sizeHint() const
{
    return QSize(int(2 * kPad + segmentWidth(0) + segmentWidth(1)), kHeight);
}

void ConfessionTogglePill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel of inset keeps the one-pixel outline wholly inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    painter.drawRoundedRect(frame, frame.height() / 2, frame.height() / 2);

    // The fill slides between the segments as the value runs from 0 to 1.
    const double t = m_fill->value();
    const QRectF a = segmentRect(0);
    const QRectF b = segmentRect(1);
    // Left edge and width are both interpolated, because the segments can differ in width. With
    // widths 96 and 74 and t at 0.5, the fill starts at 3 + 96 * 0.5 = 51 and is 96 - 22 * 0.5 =
    // 85 wide.
    const QRectF fill(a.left() + (b.left() - a.left()) * t, a.top(), a.width() + (b.width() - a.width()) * t, a.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::primary()));
    painter.drawRoundedRect(fill, fill.height() / 2, fill.height() / 2);

    const Color ink = legibleOn(AppColors::primary());
    for (int i = 0; i < 2; ++i) {
        const ConfessionToggleSegment &segment = m_segments[size_t(i)];
        // How far the fill has reached this segment. At t = 0.25 the first label is three quarters
        // of the way to the legible ink and the second one quarter, so the text changes in step
        // with the fill.
        const double share = i == 0 ? 1.0 - t : t;
        const QColor color = lerpQColor(toQColor(AppColors::textMuted()), toQColor(ink), share);
        const QRectF box = segmentRect(i);
        double x = box.left() + kSidePad;
        if (!segment.icon.isEmpty()) {
            MaterialIcons::paint(
                painter, QRectF(x, box.center().y() - kIconSize / 2, kIconSize, kIconSize), segment.icon, color, kIconSize);
            x += kIconSize + kIconGap;
        }
        painter.setFont(labelFont());
        painter.setPen(color);
        painter.drawText(QRectF(x, box.top(), box.right() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter, segment.label);
    }
}

void ConfessionTogglePill::mouseMoveEvent(QMouseEvent *event)
{
    // With two segments numbered 0 and 1, this gives the one that is not current.
    const int other = 1 - m_current;
    setCursor(segmentRect(other).contains(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ConfessionTogglePill::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The current segment takes no taps.
    const int other = 1 - m_current;
    // The pill does not select the segment itself; it stays as it is until the owner calls
    // setCurrent().
    if (segmentRect(other).contains(event->position()) && m_onChoose)
        m_onChoose(other);
}

// Full text is index 0 and sections index 1. The starting index and the callback must keep the
// same mapping, or a tap would report the wrong mode.
ConfessionViewToggle::ConfessionViewToggle(
    ConfessionViewMode mode, std::function<void(ConfessionViewMode)> onChanged, QWidget *parent, TickerProvider *ticker)
    : ConfessionTogglePill(
        {ConfessionToggleSegment{QStringLiteral("Full Text"), QStringLiteral("notes"), {}},
            ConfessionToggleSegment{QStringLiteral("Sections"), QStringLiteral("view_agenda"), {}}},
        mode == ConfessionViewMode::fullText ? 0 : 1,
        [onChanged = std::move(onChanged)](int index) {
            if (onChanged)
                onChanged(index == 0 ? ConfessionViewMode::fullText : ConfessionViewMode::sections);
        },
        parent, ticker)
{
    setObjectName(QStringLiteral("ConfessionViewToggle"));
}

// Index 1 stands for the modern wording, both for the starting state and in the callback. Without
// the AI flag the icon is empty, which also takes its 22 pixels out of the segment's width.
ConfessionModernToggle::ConfessionModernToggle(
    bool useModern, std::function<void(bool)> onChanged, bool aiRendered, QWidget *parent, TickerProvider *ticker)
    : ConfessionTogglePill(
        {ConfessionToggleSegment{QStringLiteral("Original"), {}, {}},
            ConfessionToggleSegment{QStringLiteral("Modern"), aiRendered ? QStringLiteral("auto_awesome") : QString(),
                aiRendered ? QStringLiteral("Modern English, rendered by AI") : QString()}},
        useModern ? 1 : 0,
        [onChanged = std::move(onChanged)](int index) {
            if (onChanged)
                onChanged(index == 1);
        },
        parent, ticker)
{
    setObjectName(QStringLiteral("ConfessionModernToggle"));
}

QWidget *makeConfessionAiRenderingNote(QWidget *parent)
{
    QLabel *note = plainTextLabel(QStringLiteral("Modern English rendered by AI. The original words are under Original."), fontPx(12),
        AppColors::textMuted(), parent, true);
    note->setObjectName(QStringLiteral("ConfessionAiRenderingNote"));
    return note;
}

QWidget *makeConfessionReaderSectionSummary(const QString &caption, const QString &heading, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("ConfessionReaderSectionSummary"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel *captionLabel = plainTextLabel(caption, fontPx(13, QFont::Bold), AppColors::textMuted(), box, true);
    captionLabel->setObjectName(QStringLiteral("caption"));
    QLabel *headingLabel = plainTextLabel(heading, fontPx(24, QFont::Bold), AppColors::text(), box, true);
    headingLabel->setObjectName(QStringLiteral("heading"));
    column->addWidget(captionLabel);
    column->addWidget(headingLabel);
    return box;
}

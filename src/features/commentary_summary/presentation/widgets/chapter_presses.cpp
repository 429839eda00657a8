/*
 * Shows pressed points as wrapping pills, each painted by hand from the point and an optional
 * verses label. Measuring and painting share one helper that wraps the point in the width left
 * beside the verses, so a chip's height agrees with what it draws. The container decides which
 * chips can be tapped by passing an action or an empty function, and the chip derives its cursor,
 * semantics and mouse handling from that.
 */
#include "features/commentary_summary/presentation/widgets/chapter_presses.h"

#include "features/commentary_summary/domain/chapter_reading_rules.h"
#include "features/commentary_summary/presentation/widgets/chapter_reading_nav.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {

constexpr double kPressPadX = 12;
constexpr double kPressPadY = 7;
constexpr double kPressMaxWidth = 360;

} // namespace

ChapterPressChip::ChapterPressChip(const ChapterPress &press, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_point(press.point)
    , m_verses(ChapterReadingRules::pressVersesLabel(press.verses))
    , m_onTap(std::move(onTap))
{
    const QString name = ChapterReadingRules::pressAccessibleLabel(press);
    // Only a chip with an action is announced as a button; the other still gets the accessible
    // name.
    if (m_onTap) {
        markAsSemanticButton(this, name);
        setCursor(Qt::PointingHandCursor);
    } else {
        unmarkAsSemanticButton(this, name);
    }
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

// Gives the rectangle of the wrapped point. In a 200 px chip with a 40 px verses label, 24 px of
// padding and 46 px for gap and label leave 130 px. At least 20 px is kept, so a very narrow chip
// still has a width to wrap in.
QRectF ChapterPressChip::pointBox(double width) const
{
    const QFontMetricsF verses(fontPx(11, QFont::Bold));
    const double versesWidth = m_verses.isEmpty() ? 0 : 6 + verses.horizontalAdvance(m_verses);
    const double room = std::max(20.0, width - 2 * kPressPadX - versesWidth);
    const QFontMetricsF metrics(fontPx(12.5, QFont::DemiBold));
    // The huge height leaves the width as the only limit on wrapping.
    const QRectF bound = metrics.boundingRect(QRectF(0, 0, room, 1e6), Qt::TextWordWrap, m_point);
    return QRectF(kPressPadX, kPressPadY, std::min(room, std::ceil(bound.width())), std::ceil(bound.height()));
}

int ChapterPressChip::heightForWidth(int width) const
{
    return int(std::ceil(pointBox(width).height() + 2 * kPressPadY));
}

QSize ChapterPressChip::sizeHint() const
{
    const QFontMetricsF verses(fontPx(11, QFont::Bold));
    const double versesWidth = m_verses.isEmpty() ? 0 : 6 + verses.horizontalAdvance(m_verses);
    // Wraps the point as if the chip were 360 px wide, then shrinks to the width the text really
    // took, so a short point gives a short pill.
    const QRectF point = pointBox(kPressMaxWidth);
    return QSize(int(std::ceil(point.width() + versesWidth + 2 * kPressPadX)), int(std::ceil(point.height() + 2 * kPressPadY)));
}

void ChapterPressChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    const double radius = std::min(box.height() / 2, 999.0);
    painter.drawRoundedRect(box, radius, radius);
    const QRectF point = pointBox(width());
    painter.setFont(fontPx(12.5, QFont::DemiBold));
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(point, Qt::TextWordWrap, m_point);
    if (!m_verses.isEmpty()) {
        painter.setFont(fontPx(11, QFont::Bold));
        painter.setPen(toQColor(AppColors::primary()));
        // The verses are centred over the full chip height, so beside a point of several lines
        // they sit at its middle.
        painter.drawText(QRectF(point.right() + 6, 0, width() - point.right() - 6, height()), Qt::AlignLeft | Qt::AlignVCenter, m_verses);
    }
}

void ChapterPressChip::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A press that is dragged off the chip before release does nothing. The action runs last, so
    // no member is touched after it.
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        m_onTap();
    }
}

ChapterPresses::ChapterPresses(
    const QList<ChapterPress> &presses, QString bookId, int chapter, QWidget *parent, LocationNavigator *navigator)
    : WrapRowView(8, 8, parent)
{
    // The guarded pointer is captured instead of `this`, so an action that outlives the widget
    // does nothing.
    QPointer<ChapterPresses> self(this);
    for (const ChapterPress &press : presses) {
        std::function<void()> onTap;
        if (!press.verses.isEmpty()) {
            // The verse is copied out because `press` refers to the caller's list. With verses 3,
            // 4 and 5 the chip opens at 3; with none, `onTap` stays empty and the chip cannot be
            // tapped.
            const int verse = press.verses.first();
            onTap = [self, navigator, bookId, chapter, verse] {
                if (self) {
                    openChapterCommentaryAt(self, navigator, bookId, chapter, verse);
                }
            };
        }
        auto *chip = new ChapterPressChip(press, std::move(onTap));
        row()->add(chip);
        m_chips.append(chip);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

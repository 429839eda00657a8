/*
 * Draws the installed release on a single line and switches between a long and a short wording by
 * the widget's current width. The text is chosen anew on each paint, so a resize needs no stored
 * state.
 */
#include "shared/widgets/desktop_version_label.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int kBottomGap = 10;
constexpr int kFadeWidth = 18;

} // namespace

DesktopVersionLabel::DesktopVersionLabel(QWidget *parent)
    : DesktopVersionLabel(InstalledAppRelease::resolve(), parent)
{ }

DesktopVersionLabel::DesktopVersionLabel(InstalledAppRelease release, QWidget *parent)
    : QWidget(parent)
    , m_release(std::move(release))
{
    QFont labelFont = font();
    // Converts 11 pixels to points for the screen's density: at 96 dpi, 11 * 72 / 96 = 8.25 pt.
    // The max keeps a reported dpi of 0 from dividing by zero.
    labelFont.setPointSizeF(11 * 72.0 / std::max(1, logicalDpiY()));
    labelFont.setWeight(QFont::DemiBold);
    labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    setFont(labelFont);
    setToolTip(m_release.full());
    setAccessibleName(m_release.full());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString DesktopVersionLabel::shownText() const
{
    return isCollapsed() ? m_release.shortLabel() : m_release.label();
}

QSize DesktopVersionLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(m_release.label()), metrics.height() + kBottomGap);
}

QSize DesktopVersionLabel::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout squeeze the label below its text width; painting then
    // handles the overflow.
    return QSize(0, QFontMetrics(font()).height() + kBottomGap);
}

void DesktopVersionLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QString text = shownText();
    const QFontMetrics metrics(font());
    const QRect line(0, 0, width(), metrics.height());
    const bool overflows = metrics.horizontalAdvance(text) > width();
    const QColor tone = toQColor(AppColors::textMuted());
    if (overflows && width() > kFadeWidth) {
        // The end of a long line fades out rather than being cut with an ellipsis.
        QLinearGradient fade(width() - kFadeWidth, 0, width(), 0);
        fade.setColorAt(0, tone);
        QColor clear = tone;
        // Same colour with zero alpha, so only the opacity changes along the fade.
        clear.setAlpha(0);
        fade.setColorAt(1, clear);
        p.setPen(QPen(QBrush(fade), 1));
    } else {
        p.setPen(tone);
    }
    // Short text that overflows stays left-aligned, so its start remains visible and the fade
    // falls on its end.
    const Qt::Alignment align = (isCollapsed() && !overflows ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    p.setClipRect(line);
    p.drawText(line, int(align | Qt::TextSingleLine), text);
}

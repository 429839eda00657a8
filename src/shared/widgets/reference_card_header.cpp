/*
 * Draws the header row of a reference card and the card's box behind it. The two caption and
 * headword fonts feed both the size hint and the painting, so the row's height and its text
 * positions come from the same metrics. The open state is fixed at construction and picks the
 * chevron and the accessible description; the class has no setter for it, so showing the other
 * state takes a new header.
 */
#include "shared/widgets/reference_card_header.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

QFont referenceCaptionFont()
{
    QFont font = fontPx(10.5);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    return font;
}

QFont referenceHeadwordFont()
{
    QFont font = fontPx(15);
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace

ReferenceCardHeader::ReferenceCardHeader(const QString &icon, const QString &caption, const QString &headwordLine, bool expanded,
    std::function<void()> onToggle, QWidget *parent)
    : PressableBase(parent)
    , m_icon(icon)
    , m_caption(caption)
    , m_headword(headwordLine)
    , m_expanded(expanded)
{
    // The row paints its own text, so the spoken name is built here from the caption and the
    // headword line.
    markAsSemanticButton(this, caption + QStringLiteral(": ") + headwordLine);
    setAccessibleDescription(expanded ? QStringLiteral("Expanded") : QStringLiteral("Collapsed"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(onToggle));
}

QSize ReferenceCardHeader::sizeHint() const
{
    // Both lines plus a 2 px gap, the same gap paintEvent leaves; a change to one must be made in
    // the other. The 28 px floor keeps room for the 22 px icon boxes, and rounding up keeps a
    // fractional line height from being cut.
    const double lines = QFontMetricsF(referenceCaptionFont()).height() + 2 + QFontMetricsF(referenceHeadwordFont()).height();
    return QSize(280, int(std::ceil(std::max(lines, 28.0))));
}

QSize ReferenceCardHeader::minimumSizeHint() const
{
    return QSize(120, sizeHint().height());
}

void ReferenceCardHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor muted = toQColor(AppColors::textMuted());
    MaterialIcons::paint(painter, QRectF(0, (height() - 22) / 2.0, 22, 22), m_icon, toQColor(AppColors::textSecondary()), 20);
    MaterialIcons::paint(painter, QRectF(width() - 22, (height() - 22) / 2.0, 22, 22),
        m_expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), muted, 20);
    const double left = 32;
    // The left 32 px hold the icon box and a 10 px gap, the right 30 px the chevron box and an 8
    // px gap: a 280 px row leaves 218 px for text. The clamp stops a very narrow row from giving a
    // negative width.
    const double textWidth = std::max(0.0, width() - left - 30);
    const QFont caption = referenceCaptionFont();
    const QFont headword = referenceHeadwordFont();
    const QFontMetricsF captionMetrics(caption);
    const QFontMetricsF headwordMetrics(headword);
    const double top = (height() - captionMetrics.height() - 2 - headwordMetrics.height()) / 2;
    painter.setFont(caption);
    painter.setPen(muted);
    painter.drawText(QRectF(left, top, textWidth, captionMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
    painter.setFont(headword);
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(left, top + captionMetrics.height() + 2, textWidth, headwordMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        headwordMetrics.elidedText(m_headword, Qt::ElideRight, textWidth));
}

void paintReferenceCard(QPainter &painter, const QRectF &box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Insetting by half a pixel centres a 1 px outline on whole pixels, inside the box.
    paintOutlinedBox(painter, box.adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), ReferenceCardMetrics::kRadius);
    painter.restore();
}

/*
 * Sizes and paints the pill by hand and turns clicks and key presses into one callback.
 * setTranslations resolves the ids to labels, and those labels are what sizing and painting read
 * afterwards. labelsWidth is shared by sizeHint and paintEvent, so the space asked for and the
 * place of the chevron agree. Mouse, Space and Enter meet in the clicked signal, where the stored
 * callback is run with the pill.
 */
#include "features/bible/presentation/widgets/translation/translation_pill.h"

#include "features/bible/domain/reading_surface/reader_screen_metrics.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double kPillPadX = 10.0;
constexpr double kPillPadY = 8.0;
constexpr double kPadYTwoLines = 5.0;
constexpr double kChevronGap = 3.0;
// Multiplies the pixel sizes of the two fonts into line slots: 13 * 1.1 = 14.3 for the label and
// 10 * 1.1 = 11 for the parallel line.
constexpr double kPillLineHeight = 1.1;

// Text that does not fit fades out at its end instead of being cut with an ellipsis.
void drawFading(QPainter &painter, const QRectF &box, const QString &text, const QFont &font, const QColor &colour, double baseline)
{
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    painter.save();
    painter.setClipRect(box);
    painter.setFont(font);
    if (width <= box.width()) {
        painter.setPen(colour);
    } else {
        // The fade covers the last 24 px, or the whole box when it is narrower. A box from 10 to
        // 106 starts fading at 82 and is fully clear at 106, where the clip cuts the text.
        QLinearGradient fade(box.right() - std::min(24.0, box.width()), 0, box.right(), 0);
        fade.setColorAt(0, colour);
        // Same colour with zero alpha, so the text thins out without shifting towards another hue.
        QColor clear = colour;
        clear.setAlpha(0);
        fade.setColorAt(1, clear);
        painter.setPen(QPen(QBrush(fade), 1));
    }
    painter.drawText(QPointF(box.left(), baseline), text);
    painter.restore();
}

} // namespace

TranslationPill::TranslationPill(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Tested at click time, so the callback may be set or replaced after construction, and a
        // pill without one ignores the click.
        if (m_onTap) {
            m_onTap(this);
        }
    });
}

void TranslationPill::setTranslations(const QString &translationId, const std::optional<QString> &parallelId)
{
    const QString label = translationPillLabel(translationId);
    const std::optional<QString> parallel = parallelId ? std::optional<QString>(translationPillLabel(*parallelId)) : std::nullopt;
    // Labels are compared as well as the id, so a label that changed under the same id still gets
    // through, while a repeated call costs no relayout.
    if (translationId == m_translationId && label == m_label && parallel == m_parallelLabel) {
        return;
    }
    m_translationId = translationId;
    m_label = label;
    m_parallelLabel = parallel;
    setAccessibleName(translationPillAccessibleName(m_label, m_parallelLabel));
    setText(m_label);
    // The size hint depends on the labels, so the layout has to ask again before the repaint is of
    // use.
    updateGeometry();
    update();
}

QFont TranslationPill::labelFont() const
{
    QFont font = fontPx(13);
    font.setWeight(QFont::Bold);
    return font;
}

QFont TranslationPill::parallelFont() const
{
    QFont font = fontPx(10);
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    return font;
}

double TranslationPill::labelsWidth() const
{
    double width = QFontMetricsF(labelFont()).horizontalAdvance(m_label);
    if (m_parallelLabel) {
        width = std::max(width, QFontMetricsF(parallelFont()).horizontalAdvance(QStringLiteral("+ ") + *m_parallelLabel));
    }
    // Rounding up keeps a fitting text from being treated as too wide: 41.3 becomes 42. A text of
    // 130 is held to 96 and drawFading fades the rest.
    return std::min(kLabelMaxWidth, std::ceil(width));
}

QSize TranslationPill::sizeHint() const
{
    const bool twoLines = m_parallelLabel.has_value();
    // With two lines the height is 14.3 + 11 = 25.3, plus 5 above and below, so 35.3, rounded up
    // to 36. A single line uses the font's own height and the larger padding.
    const double lines = twoLines ? 13 * kPillLineHeight + 10 * kPillLineHeight : QFontMetricsF(labelFont()).height();
    const double height = std::max(lines, kChevron) + 2 * (twoLines ? kPadYTwoLines : kPillPadY);
    const double width = kPillPadX + labelsWidth() + kChevronGap + kChevron + kPillPadX;
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void TranslationPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so that a 1 px outline covers whole pixels instead of blurring over
    // two.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(outline, toQColor(AppColors::surface()));
    QColor edge = toQColor(hasFocus() ? AppColors::primary() : AppColors::border());
    painter.setPen(QPen(edge, hasFocus() ? 2.0 : 1.0));
    painter.drawPath(outline);

    const double labels = labelsWidth();
    const bool twoLines = m_parallelLabel.has_value();
    const QColor secondary = toQColor(AppColors::textSecondary());
    const QColor muted = toQColor(AppColors::textMuted());
    if (!twoLines) {
        const QFontMetricsF metrics(labelFont());
        const double baseline = (height() - metrics.height()) / 2 + metrics.ascent();
        drawFading(painter, QRectF(kPillPadX, 0, labels, height()), m_label, labelFont(), secondary, baseline);
    } else {
        const double first = 13 * kPillLineHeight;
        const double second = 10 * kPillLineHeight;
        // Centres both slots as one block. At a height of 36 the top is 5.35 and the second slot
        // starts at 19.65; each text is then centred within its slot by its own metrics.
        const double top = (height() - first - second) / 2;
        const QFontMetricsF labelMetrics(labelFont());
        const QFontMetricsF parallelMetrics(parallelFont());
        drawFading(painter, QRectF(kPillPadX, 0, labels, height()), m_label, labelFont(), secondary,
            top + (first - labelMetrics.height()) / 2 + labelMetrics.ascent());
        drawFading(painter, QRectF(kPillPadX, 0, labels, height()), QStringLiteral("+ ") + *m_parallelLabel, parallelFont(), muted,
            top + first + (second - parallelMetrics.height()) / 2 + parallelMetrics.ascent());
    }
    // Placed after the labels, not at the right edge, so extra width given by a layout stays
    // behind the chevron.
    const QRectF chevron(kPillPadX + labels + kChevronGap, (height() - kChevron) / 2, kChevron, kChevron);
    MaterialIcons::paint(painter, chevron, QStringLiteral("expand_more"), muted, kChevron);
}

void TranslationPill::keyPressEvent(QKeyEvent *event)
{
    // Enter goes through click() and so takes the same path as the mouse; other keys, Space among
    // them, are left to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

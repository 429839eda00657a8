/*
 * Paints the preview and source rows of the insert-reference sheet and makes its text labels. Both
 * row classes draw their content straight from their members, with fixed insets that reserve room
 * on the right for the trailing mark. Their setters store the new state, refresh the cursor where
 * the state decides whether taps are taken, and ask for a repaint. The preview's spinner is a real
 * child widget, placed on resize where the painted plus otherwise stands.
 */
#include "features/study/presentation/widgets/insert_reference_rows.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/tinted_svg.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kInsertRowHeight = 56;
constexpr int kInsertPreviewHeight = 48;
constexpr double kInsertRowRadius = 12.0;
constexpr double kInsertIconSize = 22.0;
constexpr double kInsertSpinner = 18.0;
// The source row whose mark is the lexicon glyph rather than an icon.
const QString kInsertLexiconMark = QStringLiteral("lexicon");

} // namespace

// The label has no parent yet: the caller owns it until it is added to a widget's layout or given
// a parent.
QLabel *insertReferenceLabel(const QString &text, double px, QFont::Weight weight, Color color)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(fontPx(px, weight));
    setTextColor(label, color);
    return label;
}

InsertPreviewRow::InsertPreviewRow(QWidget *parent)
    : PressableBase(parent)
    , m_spinner(new CircularProgress(kInsertSpinner, 2.0, this))
{
    // Hidden explicitly, as the row starts idle; otherwise the spinner would appear together with
    // its parent.
    m_spinner->hide();
    setMinimumHeight(kInsertPreviewHeight);
}

void InsertPreviewRow::setText(const QString &text)
{
    m_text = text;
    // Passed on again at each change, so that the name given to screen readers follows the
    // reference shown.
    markAsSemanticButton(this, text);
    update();
}

void InsertPreviewRow::setBusy(bool busy)
{
    // Set before the cursor is refreshed, because takesTaps() depends on this flag.
    m_busy = busy;
    m_spinner->setVisible(busy);
    refreshCursor();
    update();
}

QSize InsertPreviewRow::sizeHint() const
{
    return QSize(320, kInsertPreviewHeight);
}

void InsertPreviewRow::resizeEvent(QResizeEvent *)
{
    // The 18 px spinner gets a 22 px square, as large as the plus icon. In a row of 320 by 48 it
    // lies at x = 320 - 14 - 22 = 284, y = 13, within half a pixel of the painted icon, so the
    // swap doesn't shift the mark.
    const int size = int(kInsertSpinner) + 4;
    m_spinner->setGeometry(width() - 14 - size, (height() - size) / 2, size, size);
}

void InsertPreviewRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = toQColor(AppColors::primary());
    // Half a pixel in on each side: a 1 px pen is centred on its path, so the border falls on
    // whole pixels and isn't cut at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(AppColors::primary().withOpacity(0.35)), 1));
    painter.setBrush(toQColor(AppColors::primary().withOpacity(0.08)));
    painter.drawRoundedRect(box, kInsertRowRadius, kInsertRowRadius);
    painter.setPen(primary);
    painter.setFont(fontPx(15, QFont::DemiBold));
    // The 48 px on the right hold the 14 px margin, the 22 px mark and a gap of 12 px. They are
    // kept while busy too, so the text doesn't reflow when the spinner appears.
    const QRectF textBox = box.adjusted(16, 0, -48, 0);
    painter.drawText(
        textBox, Qt::AlignVCenter | Qt::AlignLeft, painter.fontMetrics().elidedText(m_text, Qt::ElideRight, int(textBox.width())));
    // While busy the spinner lies in this spot, and painting the plus as well would show one
    // through the other.
    if (!m_busy) {
        const QRectF icon(box.right() - 14 - kInsertIconSize, box.center().y() - kInsertIconSize / 2, kInsertIconSize, kInsertIconSize);
        MaterialIcons::paint(painter, icon, QStringLiteral("add_circle_outline"), primary, kInsertIconSize);
    }
}

InsertSourceRow::InsertSourceRow(const QString &icon, const QString &title, const QString &subtitle, QWidget *parent)
    : PressableBase(parent)
    , m_icon(icon)
    , m_title(title)
    , m_subtitle(subtitle)
{
    setMinimumHeight(kInsertRowHeight);
    markAsSemanticButton(this, title);
}

void InsertSourceRow::setActive(bool active)
{
    // takesTaps() reads this flag, so it changes before the cursor is refreshed.
    m_active = active;
    refreshCursor();
    update();
}

QSize InsertSourceRow::sizeHint() const
{
    return QSize(320, kInsertRowHeight);
}

void InsertSourceRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so icon, texts and chevron all fade together when the row is
    // inactive.
    painter.setOpacity(m_active ? 1.0 : 0.5);
    const QColor primary = toQColor(AppColors::primary());
    const QRectF icon(8, (height() - kInsertIconSize) / 2.0, kInsertIconSize, kInsertIconSize);
    // The sheet passes this mark for its lexicon source; other names go to the Material icon
    // painter.
    if (m_icon == kInsertLexiconMark) {
        paintTintedSvgAsset(painter, icon, QStringLiteral("assets/icons/alephalphasans.svg"), primary);
    } else {
        MaterialIcons::paint(painter, icon, m_icon, primary, kInsertIconSize);
    }
    const double textLeft = icon.right() + 16;
    // The 40 px on the right hold the chevron's 32 and a gap of 8. At a width of 320 the text
    // starts at 8 + 22 + 16 = 46 and is 234 px wide, ending at 280, while the chevron starts at
    // 288.
    const double textWidth = width() - textLeft - 40;
    painter.setPen(toQColor(AppColors::text()));
    painter.setFont(fontPx(15, QFont::DemiBold));
    const QFontMetricsF titleMetrics(painter.font());
    // The title ends on the row's middle line and the subtitle starts 1 px under it. With a title
    // 18 px high in a 56 px row, the title runs from 10 to 28 and the subtitle starts at 29.
    const double top = height() / 2.0 - titleMetrics.height();
    painter.drawText(QRectF(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignBottom,
        titleMetrics.elidedText(m_title, Qt::ElideRight, textWidth));
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.setFont(fontPx(13));
    const QFontMetricsF subtitleMetrics(painter.font());
    painter.drawText(QRectF(textLeft, height() / 2.0 + 1, textWidth, subtitleMetrics.height()), Qt::AlignLeft | Qt::AlignTop,
        subtitleMetrics.elidedText(m_subtitle, Qt::ElideRight, textWidth));
    const QRectF chevron(width() - 32, (height() - 20) / 2.0, 20, 20);
    MaterialIcons::paint(painter, chevron, QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), 20);
}

/*
 * Paints a pill-shaped button that offers to save and, once told so, turns into a "Saved" mark
 * that ignores taps. One flag decides the label, icon, colours and accessible name, and setSaved
 * changes it after construction. Running the action does not set the flag here: the pill keeps
 * saying "Save" until setSaved(true) is called.
 */
#include "features/study/presentation/widgets/analysis/analysis_save_button.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const double kSavePillIcon = 16;
const double kSavePillPadX = 12;
const double kSavePillGap = 6;
const int kSavePillHeight = 32;

QFont savePillFont()
{
    return fontPx(13, QFont::Bold);
}

QString savePillText(bool saved)
{
    return saved ? QStringLiteral("Saved") : QStringLiteral("Save");
}

} // namespace

AnalysisSaveButton::AnalysisSaveButton(bool saved, std::function<void()> onSave, QWidget *parent)
    : PaintedPressable(parent)
    , m_saved(saved)
{
    setOnTap(std::move(onSave));
    markAsSemanticButton(this, savePillText(m_saved));
    refreshCursor();
    resize(sizeHint());
}

void AnalysisSaveButton::setSaved(bool saved)
{
    if (saved == m_saved) {
        return;
    }
    m_saved = saved;
    // The accessible name has to follow the flag too, or a screen reader would go on announcing
    // the old label.
    markAsSemanticButton(this, savePillText(m_saved));
    refreshCursor();
    updateGeometry();
    update();
}

bool AnalysisSaveButton::takesTaps() const
{
    // A saved pill keeps its action but refuses the tap, so setSaved(false) makes it usable again
    // without passing the action anew.
    return hasAction() && !m_saved;
}

QSize AnalysisSaveButton::sizeHint() const
{
    // As wide as the longer label, so the pill does not jump when it turns to "Saved".
    const QFontMetricsF metrics(savePillFont());
    const double text = std::max(metrics.horizontalAdvance(savePillText(false)), metrics.horizontalAdvance(savePillText(true)));
    // The fixed parts take 12 + 16 + 6 + 12 = 46 px; with a longer label of 38.2 px the sum 84.2
    // is rounded up to 85, so the text is not cut.
    return {int(std::ceil(kSavePillPadX * 2 + kSavePillIcon + kSavePillGap + text)), kSavePillHeight};
}

void AnalysisSaveButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel inset puts the 1 px outline on pixel centres and keeps its outer half inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath pill;
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    if (pressed()) {
        painter.fillPath(pill, toQColor(AppColors::text().withOpacity(0.08)));
    }
    painter.setPen(QPen(toQColor(AppColors::border()), 1.0));
    painter.drawPath(pill);

    const QColor icon = toQColor(m_saved ? AppColors::primary() : AppColors::textSecondary());
    const QColor label = toQColor(m_saved ? AppColors::primary() : AppColors::text());
    // The icon font has no "added" bookmark; the filled one says saved beside the word.
    MaterialIcons::paint(painter, QRectF(kSavePillPadX, (height() - kSavePillIcon) / 2, kSavePillIcon, kSavePillIcon),
        m_saved ? QStringLiteral("bookmark") : QStringLiteral("bookmark_add"), icon, kSavePillIcon);
    painter.setPen(label);
    painter.setFont(savePillFont());
    const double x = kSavePillPadX + kSavePillIcon + kSavePillGap;
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, savePillText(m_saved));
}

/*
 * Shows one line of icon and text saying that corrections were applied, or takes up no room when
 * there is nothing to say. The text is worked out once, in the constructor, and everything else
 * follows from it: the accessible name, the size and the painting. An absent text means zero
 * height and no drawing.
 */
#include "features/commentaries/presentation/widgets/catalog_updated_note.h"

#include "features/commentaries/application/commentary_catalog_model.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/clock.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int kUpdatedNoteTop = 4;
constexpr double kUpdatedNoteIcon = 13.0;
constexpr double kUpdatedNoteGap = 5.0;

// Both sizeHint and paintEvent take their font from here, so the width measured is the width
// drawn.
QFont updatedNoteFont()
{
    return fontPx(12, QFont::DemiBold);
}

} // namespace

// The time is read once, here: a note left on screen keeps its words as the days pass, until the
// widget is built anew.
CatalogUpdatedNote::CatalogUpdatedNote(qint64 patchedAtMs, std::optional<int> paragraphs, QWidget *parent, const Clock *clock)
    : QWidget(parent)
    , m_label(label(patchedAtMs, paragraphs, (clock ? *clock : Clock::system()).now()))
{
    setObjectName(QStringLiteral("CatalogUpdatedNote"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (m_label) {
        setAccessibleName(*m_label);
    } else {
        setFixedHeight(0);
    }
}

std::optional<QString> CatalogUpdatedNote::label(qint64 patchedAtMs, std::optional<int> paragraphs, const QDateTime &now)
{
    return catalogUpdatedNoteLabel(patchedAtMs, paragraphs, now);
}

QSize CatalogUpdatedNote::sizeHint() const
{
    if (!m_label) {
        return QSize(0, 0);
    }
    const QFontMetricsF metrics(updatedNoteFont());
    // The text starts 13 + 5 = 18 px in. Fractions are rounded up, so an advance of 100.2 gives a
    // width of 119 and the last letter is not cut.
    return QSize(int(std::ceil(kUpdatedNoteIcon + kUpdatedNoteGap + metrics.horizontalAdvance(*m_label))),
        kUpdatedNoteTop + int(std::ceil(std::max(kUpdatedNoteIcon, metrics.height()))));
}

void CatalogUpdatedNote::paintEvent(QPaintEvent *)
{
    if (!m_label) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = toQColor(AppColors::primary());
    const QRectF line(0, kUpdatedNoteTop, width(), height() - kUpdatedNoteTop);
    MaterialIcons::paint(painter, QRectF(0, line.top(), kUpdatedNoteIcon, line.height()), QStringLiteral("auto_fix_high"), ink, kUpdatedNoteIcon);
    painter.setFont(updatedNoteFont());
    painter.setPen(ink);
    painter.drawText(line.adjusted(kUpdatedNoteIcon + kUpdatedNoteGap, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, *m_label);
}

/*
 * Paints one fixed-height row per collocate and turns a press and release on the same row into a
 * callback with that collocate's id. An empty field takes another path: the constructor adds a
 * label, and from then on a set m_empty stops painting and hit-testing and leaves the size hints
 * to the base widget. Otherwise the texts are cut once to a fixed column, and only the bar track
 * stretches with the widget.
 */
#include "features/lexicon/presentation/widgets/lexeme_collocation_view.h"

#include "features/lexicon/domain/lexeme_chart_views.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double kCollocateRow = 44;
constexpr double kCollocateLabelWidth = 104;
constexpr double kCollocateCountWidth = 30;
constexpr double kCollocateTrack = 8;
constexpr double kCollocateGap = 10;

QFont collocateFont()
{
    return fontPx(14, QFont::DemiBold);
}

QFont collocateGlossFont()
{
    return fontPx(11.5);
}

} // namespace

// The maximum is read from m_field, as the parameter has been moved from by then; this relies on
// m_field being declared before m_maxCount in the class.
LexemeCollocationView::LexemeCollocationView(CollocationField field, std::function<void(const QString &)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_field(std::move(field))
    , m_maxCount(m_field.maxCount())
    , m_onTap(std::move(onTap))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (m_field.isEmpty()) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        m_empty = new QLabel(LexemeChartViews::collocationEmptyText(), this);
        m_empty->setWordWrap(true);
        m_empty->setFont(fontPx(13));
        setTextColor(m_empty, AppColors::textMuted());
        column->addWidget(m_empty);
        // The wrapped text may need more height on a narrow widget, so the fixed vertical policy
        // set above is relaxed.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Leaving here skips the hand cursor, since there is nothing to tap, and keeps the label
        // lists empty.
        return;
    }
    setCursor(Qt::PointingHandCursor);
    cutLabels();
}

QRectF LexemeCollocationView::rowRect(int index) const
{
    return QRectF(0, index * kCollocateRow, width(), kCollocateRow);
}

QSize LexemeCollocationView::sizeHint() const
{
    if (m_empty) {
        return QWidget::sizeHint();
    }
    // The height is exact, 3 collocates giving 132, while the width is only a wish.
    return QSize(360, int(m_field.collocates.size() * kCollocateRow));
}

QSize LexemeCollocationView::minimumSizeHint() const
{
    // The width may shrink to nothing, but the full height stays required so that no row is cut
    // off.
    return m_empty ? QWidget::minimumSizeHint() : QSize(0, sizeHint().height());
}

// The column has a fixed width, so one cut at construction serves every widget width. An empty
// gloss is appended too, which keeps both lists in step with the collocates.
void LexemeCollocationView::cutLabels()
{
    m_labels.clear();
    m_glosses.clear();
    const QFontMetricsF labels(collocateFont());
    const QFontMetricsF glosses(collocateGlossFont());
    for (const Collocate &collocate : std::as_const(m_field.collocates)) {
        // The text stops 6 short of the column's end so that it does not touch the track.
        m_labels.append(labels.elidedText(LexemeChartViews::collocateLabel(collocate), Qt::ElideRight, kCollocateLabelWidth - 6));
        m_glosses.append(glosses.elidedText(collocate.gloss, Qt::ElideRight, kCollocateLabelWidth - 6));
    }
}

// Negative points must be refused before the division, because int() truncates towards zero and y
// = -10 would land on row 0. Inside, y = 100 gives 100 / 44, row 2; points below the last row give
// -1.
int LexemeCollocationView::rowAt(QPointF point) const
{
    if (m_empty || point.y() < 0 || point.x() < 0 || point.x() > width()) {
        return -1;
    }
    const int row = int(point.y() / kCollocateRow);
    return row < m_field.collocates.size() ? row : -1;
}

void LexemeCollocationView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = rowAt(event->position());
    event->accept();
}

void LexemeCollocationView::mouseReleaseEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position());
    if (row >= 0 && row == m_pressed && m_onTap) {
        m_onTap(m_field.collocates.at(row).id);
    }
    m_pressed = -1;
    event->accept();
}

void LexemeCollocationView::paintEvent(QPaintEvent *)
{
    if (m_empty) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF labels(collocateFont());
    const QFontMetricsF glosses(collocateGlossFont());
    const double trackLeft = kCollocateLabelWidth;
    // The track takes what the fixed columns leave: at 360 wide, 360 - 104 - 10 - 30 = 216. The
    // clamp keeps it from going negative on a very narrow widget.
    const double trackWidth = std::max(0.0, width() - trackLeft - kCollocateGap - kCollocateCountWidth);
    for (int i = 0; i < m_field.collocates.size(); ++i) {
        const Collocate &collocate = m_field.collocates.at(i);
        const QRectF row = rowRect(i);
        const bool withGloss = !m_glosses.at(i).isEmpty();
        // Label and gloss are centred in the row as one block, so a label without a gloss sits in
        // the middle.
        const double textHeight = labels.height() + (withGloss ? glosses.height() : 0);
        const double top = row.top() + (row.height() - textHeight) / 2;
        painter.setFont(collocateFont());
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(QRectF(0, top, kCollocateLabelWidth, labels.height()), Qt::AlignLeft | Qt::AlignVCenter, m_labels.at(i));
        if (withGloss) {
            painter.setFont(collocateGlossFont());
            painter.setPen(toQColor(AppColors::textMuted()));
            painter.drawText(QRectF(0, top + labels.height(), kCollocateLabelWidth, glosses.height()), Qt::AlignLeft | Qt::AlignVCenter,
                m_glosses.at(i));
        }
        const QRectF track(trackLeft, row.center().y() - kCollocateTrack / 2, trackWidth, kCollocateTrack);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::surfaceLight()));
        painter.drawRoundedRect(track, kCollocateTrack / 2, kCollocateTrack / 2);
        const double fraction = LexemeChartViews::collocationFraction(collocate.count, m_maxCount);
        // At zero only the empty track remains.
        if (fraction > 0) {
            painter.setBrush(toQColor(AppColors::primary()));
            painter.drawRoundedRect(
                QRectF(track.left(), track.top(), trackWidth * fraction, kCollocateTrack), kCollocateTrack / 2, kCollocateTrack / 2);
        }
        painter.setFont(fontPx(13, QFont::DemiBold));
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(QRectF(width() - kCollocateCountWidth, row.top(), kCollocateCountWidth, row.height()),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(collocate.count));
    }
}

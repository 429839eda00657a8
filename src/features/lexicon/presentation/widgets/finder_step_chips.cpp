/*
 * Shows a list of labels as pickable chips in one of two forms fixed at construction: a child
 * CellGrid, or chips that this widget wraps, paints and hit-tests itself. In the wrapped form
 * wrapRects is the single source of geometry, worked out afresh on each call, so height, painting
 * and taps agree for a given width. Either form reports a pick as the label's index through
 * m_onPick.
 */
#include "features/lexicon/presentation/widgets/finder_step_chips.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/cell_grid.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr double kStepGap = 8;
constexpr double kWrapCellHeight = 40;
constexpr double kWrapSide = 14;

QFont stepFont()
{
    return fontPx(14, QFont::DemiBold);
}

} // namespace

FinderStepChips::FinderStepChips(QStringList labels, std::function<void(int index)> onPick, bool grid, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::current(320), parent)
    , m_labels(std::move(labels))
    , m_onPick(std::move(onPick))
{
    setObjectName(QStringLiteral("finder-step-chips"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask for heightForWidth, and wrapped rows could
    // be cut off.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (grid) {
        CellGridStyle style;
        style.columns = 12;
        style.minCellWidth = 44;
        style.spacing = kStepGap;
        style.aspectRatio = 1.0;
        style.minCellHeight = 44;
        style.maxCellHeight = 56;
        style.radius = 10;
        style.fontPx = 14;
        style.weight = 600;
        style.fill = AppColors::surface();
        style.ink = AppColors::text();
        // The chosen colours repeat the plain ones, so no cell stands out as selected.
        style.chosenFill = AppColors::surface();
        style.chosenInk = AppColors::text();
        style.borderWidth = 1;
        style.border = AppColors::border();
        style.chosenBorder = AppColors::border();
        // Turns null once this widget is destroyed, so a late call from the grid does nothing.
        const QPointer<FinderStepChips> self(this);
        m_grid = new CellGrid(
            m_labels, style,
            [self](int index, QPointF) {
                if (self && self->m_onPick) {
                    self->m_onPick(index);
                }
            },
            this);
    } else {
        setCursor(Qt::PointingHandCursor);
    }
}

QList<QRectF> FinderStepChips::wrapRects(double width) const
{
    QList<QRectF> rects;
    const QFontMetricsF metrics(stepFont());
    double x = 0;
    double y = 0;
    for (const QString &label : m_labels) {
        const double w = std::ceil(metrics.horizontalAdvance(label)) + 2 * kWrapSide;
        // At width 200, chips 90, 90 and 60 wide start at 0, 98 and 196; the third would end at
        // 256, so it moves to x 0, y 48. The x > 0 test keeps a chip wider than the whole row from
        // leaving an empty row above it.
        if (x > 0 && x + w > width) {
            x = 0;
            y += kWrapCellHeight + kStepGap;
        }
        rects.append(QRectF(x, y, w, kWrapCellHeight));
        x += w + kStepGap;
    }
    return rects;
}

QRectF FinderStepChips::cellRect(int index) const
{
    if (m_grid) {
        // The grid answers in its own coordinates; callers get this widget's.
        return m_grid->cellRect(index).translated(m_grid->pos());
    }
    const QList<QRectF> rects = wrapRects(width());
    return index >= 0 && index < rects.size() ? rects[index] : QRectF();
}

void FinderStepChips::tapCell(int index)
{
    if (index >= 0 && index < m_labels.size() && m_onPick) {
        m_onPick(index);
    }
}

int FinderStepChips::heightForWidth(int width) const
{
    if (m_grid) {
        return m_grid->heightForWidth(width);
    }
    const QList<QRectF> rects = wrapRects(width);
    // The last chip is always in the lowest row, so two rows give 48 + 40 = 88.
    return rects.isEmpty() ? 0 : int(std::ceil(rects.last().bottom()));
}

void FinderStepChips::resizeEvent(QResizeEvent *)
{
    if (m_grid) {
        // No layout manages the grid, so it has to be sized here.
        m_grid->setGeometry(rect());
    }
}

void FinderStepChips::paintEvent(QPaintEvent *)
{
    if (m_grid) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(stepFont());
    const QList<QRectF> rects = wrapRects(width());
    for (int i = 0; i < rects.size(); ++i) {
        paintOutlinedBox(painter, rects[i].adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), 10);
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(rects[i], Qt::AlignCenter | Qt::TextSingleLine, m_labels[i]);
    }
}

void FinderStepChips::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes this widget receive the matching release, where the pick happens.
    event->accept();
}

void FinderStepChips::mouseReleaseEvent(QMouseEvent *event)
{
    const QList<QRectF> rects = wrapRects(width());
    for (int i = 0; i < rects.size(); ++i) {
        // A release in the gap between chips picks nothing.
        if (rects[i].contains(event->position())) {
            tapCell(i);
            return;
        }
    }
}

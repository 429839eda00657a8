/*
 * Lays out, paints and hit-tests a grid of labels in a single widget, with no child per cell. All
 * geometry derives from the current width: the column count gives the cell width, that may give
 * the height, and cellRect combines them for both painting and indexAt, so what is drawn and what
 * is clicked agree. Mouse handlers keep the hovered and pressed cells and end in tapCell, which
 * calls the tap callback. A change of choice is animated by blending each cell from its colours of
 * that moment towards its new state.
 */
#include "shared/widgets/cell_grid.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

QColor cellGridMix(Color from, Color to, double t)
{
    return toQColor(lerpColor(from, to, t));
}

} // namespace

CellGrid::CellGrid(QStringList labels, CellGridStyle style, Tap tap, QWidget *parent, TickerProvider *ticker)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::current(320).hintingPreferredWidth().withMinimum(0, 0), parent)
    , m_ticker(ticker ? *ticker : TickerProvider::system())
    , m_labels(std::move(labels))
    , m_style(std::move(style))
    , m_tap(std::move(tap))
{
    // At least one column, since the geometry divides by this number and columnsFor clamps between
    // 1 and it.
    m_style.columns = std::max(1, m_style.columns);
    // Cells of a fixed height give the grid one height; cells of a fixed shape make it as
    // tall as its width asks, which a fixed policy (read at the hint's width) would cut.
    QSizePolicy policy(QSizePolicy::Preferred, m_style.aspectRatio ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
    // Without tracking, move events come only while a button is held and no hover would show.
    setMouseTracking(true);
}

CellGrid::~CellGrid() = default;

void CellGrid::setChosen(std::optional<int> index)
{
    // One cell is a range that starts and ends on it: 5 becomes {5, 5}.
    setChosenRange(index ? std::optional<std::pair<int, int>>(std::pair{*index, *index}) : std::nullopt);
}

void CellGrid::setChosenRange(std::optional<std::pair<int, int>> range)
{
    if (range == m_chosen) {
        return;
    }
    const int duration = MotionPolicy::duration(m_style.transitionMs);
    if (duration > 0 && isVisible()) {
        // The blends are read before m_chosen changes and gathered in a separate vector, as
        // chosenBlend still reads m_blendFrom. A cell caught at 0.6 by a new choice thus goes on
        // from 0.6 instead of jumping.
        std::vector<double> from(size_t(m_labels.size()));
        for (int i = 0; i < m_labels.size(); ++i) {
            from[size_t(i)] = chosenBlend(i);
        }
        m_blendFrom = std::move(from);
        if (!m_transition) {
            m_transition = new AnimationController(m_ticker, std::chrono::milliseconds(duration), this);
            connect(m_transition, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
        }
        m_chosen = range;
        // The controller is reused, so the duration is set each time in case the motion policy has
        // changed since.
        m_transition->setDuration(std::chrono::milliseconds(duration));
        m_transition->forward(0.0);
    } else {
        m_chosen = range;
        // An empty vector makes chosenBlend answer the target at once, even if an earlier
        // transition is still running.
        m_blendFrom.clear();
    }
    update();
}

bool CellGrid::isChosen(int index) const
{
    return m_chosen && m_chosen->first <= index && index <= m_chosen->second;
}

// Goes in a straight line from the saved blend to the target: from 0.25 to 1 at half time gives
// 0.625. With no transition, a finished one or no saved blends it is simply 0 or 1.
double CellGrid::chosenBlend(int index) const
{
    const double target = isChosen(index) ? 1.0 : 0.0;
    if (!m_transition || m_blendFrom.size() != size_t(m_labels.size()) || m_transition->value() >= 1.0) {
        return target;
    }
    const double from = m_blendFrom[size_t(index)];
    return from + (target - from) * m_transition->value();
}

void CellGrid::setHiddenCell(std::optional<int> index)
{
    if (index != m_hidden) {
        m_hidden = index;
        update();
    }
}

int CellGrid::columnsFor(double width) const
{
    if (!m_style.minCellWidth) {
        return m_style.columns;
    }
    // n cells need n - 1 gaps, so one gap is added to the width before dividing. For a width of
    // 320, cells of 48 and gaps of 6: 326 / 54 gives 6 columns, which take 318.
    const int fit = int(std::floor((width + m_style.spacing) / (*m_style.minCellWidth + m_style.spacing)));
    return std::clamp(fit, 1, m_style.columns);
}

double CellGrid::cellWidth(double width) const
{
    const int columns = columnsFor(width);
    // Eight columns with gaps of 6 in 320 px leave (320 - 42) / 8 = 34.75 each. A width smaller
    // than the gaps gives 0, not a negative size.
    return std::max(0.0, (width - (columns - 1) * m_style.spacing) / columns);
}

double CellGrid::cellHeight(double width) const
{
    // A ratio of zero or less is ignored and the fixed height used, which also avoids dividing by
    // zero. The clamp needs minCellHeight to be no greater than maxCellHeight.
    if (m_style.aspectRatio && *m_style.aspectRatio > 0) {
        return std::clamp(cellWidth(width) / *m_style.aspectRatio, m_style.minCellHeight, m_style.maxCellHeight);
    }
    return m_style.cellHeight;
}

int CellGrid::heightForWidth(int width) const
{
    const int columns = columnsFor(width);
    // Rounds up so that a part-filled last row counts: 50 labels in 8 columns make 7 rows. At the
    // default 38 px and gaps of 6 that is 7 * 38 + 6 * 6 = 302, or 308 when rowGap is set to 6.
    const int rows = (int(m_labels.size()) + columns - 1) / columns;
    if (rows == 0) {
        return 0;
    }
    // Gaps only between rows unless a gap below each row was asked for.
    const double gaps = m_style.rowGap ? rows * rowGap() : (rows - 1) * rowGap();
    return int(std::ceil(rows * cellHeight(width) + gaps));
}

// Cells run left to right, then down: in 8 columns, index 10 is row 1, column 2. The index is not
// checked here, so callers keep it in range.
QRectF CellGrid::cellRect(int index) const
{
    const int columns = columnsFor(width());
    const double cell = cellWidth(width());
    const double height = cellHeight(width());
    const int row = index / columns;
    const int column = index % columns;
    return QRectF(column * (cell + m_style.spacing), row * (height + rowGap()), cell, height);
}

void CellGrid::setDisabledCells(QList<bool> disabled)
{
    m_disabled = std::move(disabled);
    update();
}

bool CellGrid::isCellEnabled(int index) const
{
    // A list shorter than the labels leaves the rest enabled. An index outside the list also
    // counts as enabled, so tapCell checks the range itself.
    return index < 0 || index >= m_disabled.size() || !m_disabled.at(index);
}

void CellGrid::tapCell(int index)
{
    if (index < 0 || index >= m_labels.size() || !m_tap || !isCellEnabled(index)) {
        return;
    }
    // Without a size the cell has no centre yet: the origin, which callers read as none.
    const QRectF cell = cellRect(index);
    const QPointF centre = cell.isEmpty() ? QPointF() : QPointF(mapTo(window(), cell.center().toPoint()));
    m_tap(index, centre);
}

std::optional<int> CellGrid::indexAt(QPointF position) const
{
    // Negative positions do occur, as a drag can leave the widget. They must go first, or a point
    // far enough left would give column -1 and an index before the first label.
    if (m_labels.isEmpty() || position.x() < 0 || position.y() < 0) {
        return std::nullopt;
    }
    // The cell of the row and column under the point, when the point is not in a gap.
    const double cell = cellWidth(width());
    const double height = cellHeight(width());
    const int column = int(position.x() / (cell + m_style.spacing));
    const int row = int(position.y() / (height + rowGap()));
    const int columns = columnsFor(width());
    if (column >= columns) {
        return std::nullopt;
    }
    const int index = row * columns + column;
    // The division counts the gap as part of the cell before it, so the rectangle decides: with
    // cells of 34.75 and gaps of 6, x = 36 gives column 0 but lies in no cell.
    if (index >= m_labels.size() || !cellRect(index).contains(position)) {
        return std::nullopt;
    }
    return index;
}

void CellGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(fontPx(m_style.fontPx, QFont::Weight(m_style.weight)));
    // One pixel wider than the exposed area, so that a cell whose antialiased edge just touches it
    // is drawn too.
    const QRectF exposed = QRectF(event->rect()).adjusted(-1, -1, 1, 1);
    // The pen straddles its path, so the path moves in by half the border and the stroke stays
    // within the cell.
    const double half = m_style.borderWidth / 2.0;
    for (int i = 0; i < m_labels.size(); ++i) {
        const QRectF cell = cellRect(i);
        if (!cell.intersects(exposed)) {
            continue;
        }
        const double blend = chosenBlend(i);
        // Only decides about the pointer wash; the colours follow the blend itself.
        const bool chosen = blend >= 0.5;
        painter.setOpacity(isCellEnabled(i) ? 1.0 : 0.28);
        QColor fill = cellGridMix(m_style.fill, m_style.chosenFill, blend);
        QPainterPath path;
        path.addRoundedRect(cell.adjusted(half, half, -half, -half), m_style.radius, m_style.radius);
        if (fill.alpha() > 0) {
            painter.fillPath(path, fill);
        }
        if (!chosen && (m_hover == i || m_pressed == i)) {
            // A light wash of the ink shows where the pointer is, on any fill.
            QColor wash = toQColor(m_style.ink);
            wash.setAlphaF(m_pressed == i ? 0.16F : 0.08F);
            painter.fillPath(path, wash);
        }
        if (m_style.borderWidth > 0) {
            const QColor border = cellGridMix(m_style.border, m_style.chosenBorder, blend);
            if (border.alpha() > 0) {
                painter.setPen(QPen(border, m_style.borderWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawPath(path);
            }
        }
        // Only the label is left out: the cell's fill and border are already drawn and keep its
        // place.
        if (m_hidden == i) {
            continue;
        }
        painter.setPen(cellGridMix(m_style.ink, m_style.chosenInk, blend));
        painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, m_labels[i]);
    }
}

void CellGrid::mousePressEvent(QMouseEvent *event)
{
    // Taken here, or the press would travel on to a barrier and dismiss a dialog.
    event->accept();
    if (event->button() == Qt::LeftButton) {
        m_pressed = indexAt(event->position());
        if (m_pressed && !isCellEnabled(*m_pressed)) {
            m_pressed.reset();
        }
        update();
    }
}

void CellGrid::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Cleared on release of any button and before the tap, so the callback finds no cell still
    // marked as pressed.
    const std::optional<int> pressed = std::exchange(m_pressed, std::nullopt);
    update();
    // The press must have begun on a cell: two empty optionals compare equal, so a press and
    // release in a gap would otherwise pass. Sliding to another cell before letting go cancels the
    // tap.
    if (event->button() == Qt::LeftButton && pressed && indexAt(event->position()) == pressed) {
        tapCell(*pressed);
    }
}

void CellGrid::mouseMoveEvent(QMouseEvent *event)
{
    std::optional<int> hover = indexAt(event->position());
    if (hover && !isCellEnabled(*hover)) {
        hover.reset();
    }
    // Moves within one cell change nothing, so they cost no repaint.
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
}

void CellGrid::leaveEvent(QEvent *)
{
    m_hover.reset();
    update();
}

/*
 * Lays out a word's parsing matrix as a painted grid inside a sideways scroller, with optional
 * notes below. The Grid cuts its texts once in the constructor and fixes its size from them;
 * afterwards painting, hit testing and accessibility all address a cell by one row-major index.
 * keyAt() turns that index into the matrix key, and cellRect() gives the cell's place. A mouse
 * click and an accessible press both end in pressAccessibleCell(), which hands the key to the
 * callback. The grid does not change its own active cell.
 */
#include "features/lexicon/presentation/widgets/lexeme_parsing_matrix_card.h"

#include "features/lexicon/application/lexeme_parsing_axes.h"
#include "features/lexicon/domain/lexeme_parsing_views.h"
#include "features/lexicon/domain/lexicon_scale.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMatrixGap = 4;
constexpr double kMatrixHeaderLine = 16;
constexpr double kMatrixHeaderPad = 6;
constexpr double kMatrixCellRadius = 8;

QFont matrixHeadingFont()
{
    return fontPx(12, QFont::Bold);
}

QFont matrixCountFont()
{
    return fontPx(15, QFont::Bold);
}

QFont matrixFormFont()
{
    return fontPx(12);
}

// A horizontal scroller that leaves vertical wheel turns to the page around it.
class MatrixBlock final : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    // A turn of (15, 120) is mainly vertical and is ignored, so it travels on to the parent; (120,
    // 15) scrolls the block. Equal amounts count as vertical.
    void wheelEvent(QWheelEvent *event) override
    {
        const QPoint delta = event->angleDelta();
        if (std::abs(delta.y()) >= std::abs(delta.x())) {
            event->ignore();
            return;
        }
        QScrollArea::wheelEvent(event);
    }
};

// The column heading in at most two lines, each cut to the cell's width.
QString twoLines(const QString &text, double width)
{
    const QFontMetricsF metrics(matrixHeadingFont());
    if (metrics.horizontalAdvance(text) <= width) {
        return text;
    }
    // The split is at the first blank only: a heading "a b c" that is too wide becomes "a" over "b
    // c". A single word has nowhere to break and is cut on one line.
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        return metrics.elidedText(text, Qt::ElideRight, width);
    }
    return metrics.elidedText(text.left(blank), Qt::ElideRight, width) + QLatin1Char('\n')
        + metrics.elidedText(text.mid(blank + 1), Qt::ElideRight, width);
}

} // namespace

// Texts are cut here and not in paintEvent, which works because the cell and label widths are
// constants. The matrix is moved into the member first, and everything below reads the member.
LexemeParsingMatrixCard::Grid::Grid(
    ParsingMatrix matrix, std::optional<QString> cellFilter, std::function<void(const QString &key)> onCellTap, QWidget *parent)
    : QWidget(parent)
    , m_matrix(std::move(matrix))
    , m_cellFilter(std::move(cellFilter))
    , m_onCellTap(std::move(onCellTap))
{
    m_maxCount = m_matrix.maxCount();
    // The 8 pixels match the inset of 4 on each side that paintEvent gives a cell's text, so a
    // form cut to this width fits.
    const double inner = LexemeParsingViews::kCellWidth - 8;
    for (const QString &column : std::as_const(m_matrix.columns)) {
        m_headings.append(twoLines(column, inner));
    }
    const QFontMetricsF headingMetrics(matrixHeadingFont());
    // The first label belongs to the corner above the row names, so the label of matrix row r is
    // found at r + 1.
    m_rowLabels.append(headingMetrics.elidedText(rowLabel(m_matrix.axes), Qt::ElideRight, LexemeParsingViews::kLabelWidth - 8));
    const QFontMetricsF labelMetrics(fontPx(13));
    for (const QString &row : std::as_const(m_matrix.rows)) {
        m_rowLabels.append(labelMetrics.elidedText(row, Qt::ElideRight, LexemeParsingViews::kLabelWidth - 8));
    }
    const QFontMetricsF formMetrics(matrixFormFont());
    // One entry per cell in index order, with an empty string where the matrix has no cell, so
    // that m_forms.at(index) fits every index.
    for (int i = 0; i < accessibleCellCount(); ++i) {
        const ParsingCell *cell = m_matrix.cell(keyAt(i));
        m_forms.append(cell ? formMetrics.elidedText(cell->topForm, Qt::ElideRight, inner) : QString());
    }
    // Has to follow the headings, because the size depends on whether one of them takes two lines.
    setFixedSize(sizeHint());
    // Before the first accessibility question, which the name may already raise.
    installPaintedCellsAccessibility();
    setAccessibleName(QStringLiteral("Parsing grid"));
}

// One heading with a line break makes the whole header taller: 2 × 16 + 6 = 38 instead of 16 + 6 =
// 22. The rows start below it, so cellRect() and sizeHint() both build on this height.
double LexemeParsingMatrixCard::Grid::headerHeight() const
{
    const bool twoLineHeading = std::any_of(m_headings.begin(), m_headings.end(), [](const QString &h) { return h.contains('\n'); });
    return (twoLineHeading ? 2 : 1) * kMatrixHeaderLine + kMatrixHeaderPad;
}

// Pure arithmetic with no range check. Each step is a cell plus its gap of 4, so column 2 starts
// two cell widths and 8 pixels after the label column.
QRectF LexemeParsingMatrixCard::Grid::cellRect(int row, int column) const
{
    return QRectF(LexemeParsingViews::kLabelWidth + column * (LexemeParsingViews::kCellWidth + kMatrixGap),
        headerHeight() + row * (LexemeParsingViews::kCellHeight + kMatrixGap), LexemeParsingViews::kCellWidth,
        LexemeParsingViews::kCellHeight);
}

QSize LexemeParsingMatrixCard::Grid::sizeHint() const
{
    const int columns = int(m_matrix.columns.size());
    const int rows = int(m_matrix.rows.size());
    // Gaps lie only between cells: three columns have two gaps, 8 pixels. The max keeps an empty
    // matrix from subtracting a gap.
    const double w = LexemeParsingViews::kLabelWidth + columns * LexemeParsingViews::kCellWidth + std::max(0, columns - 1) * kMatrixGap;
    const double h = headerHeight() + rows * LexemeParsingViews::kCellHeight + std::max(0, rows - 1) * kMatrixGap;
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

// Needs an index from 0 to accessibleCellCount() - 1. With 3 columns, index 5 is row 5 / 3 = 1 and
// column 5 % 3 = 2. Without columns the count is 0, so loops over the cells never reach the
// division.
QString LexemeParsingMatrixCard::Grid::keyAt(int index) const
{
    const int columns = int(m_matrix.columns.size());
    return parsingCellKey(m_matrix.rows.at(index / columns), m_matrix.columns.at(index % columns));
}

// A combination that the matrix does not hold counts as 0, which also makes its cell unpressable.
int LexemeParsingMatrixCard::Grid::countAt(int index) const
{
    const ParsingCell *cell = m_matrix.cell(keyAt(index));
    return cell ? cell->count : 0;
}

int LexemeParsingMatrixCard::Grid::accessibleCellCount() const
{
    return int(m_matrix.rows.size() * m_matrix.columns.size());
}

QString LexemeParsingMatrixCard::Grid::accessibleCellName(int index) const
{
    return cellLabel(keyAt(index)) + QStringLiteral(", ") + LexemeParsingViews::cellCount(countAt(index));
}

// Rounded outwards to whole pixels. indexAt() tests these same rectangles, so the mouse and
// assistive tools agree on where a cell is.
QRect LexemeParsingMatrixCard::Grid::accessibleCellRect(int index) const
{
    const int columns = int(m_matrix.columns.size());
    return cellRect(index / columns, index % columns).toAlignedRect();
}

bool LexemeParsingMatrixCard::Grid::accessibleCellPressable(int index) const
{
    return countAt(index) > 0;
}

bool LexemeParsingMatrixCard::Grid::accessibleCellSelected(int index) const
{
    // An absent filter equals no key, so without one no cell is selected.
    return m_cellFilter == keyAt(index);
}

void LexemeParsingMatrixCard::Grid::pressAccessibleCell(int index)
{
    // An empty cell does not respond.
    if (countAt(index) > 0 && m_onCellTap) {
        m_onCellTap(keyAt(index));
    }
}

// A point in the header, the row labels or a gap between cells gives -1.
int LexemeParsingMatrixCard::Grid::indexAt(QPointF point) const
{
    for (int i = 0; i < accessibleCellCount(); ++i) {
        if (QRectF(accessibleCellRect(i)).contains(point)) {
            return i;
        }
    }
    return -1;
}

// Only remembers the cell; the tap is decided on release. Accepting the event keeps it from
// passing on to the parent.
void LexemeParsingMatrixCard::Grid::mousePressEvent(QMouseEvent *event)
{
    m_pressed = indexAt(event->position());
    event->accept();
}

void LexemeParsingMatrixCard::Grid::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position());
    // Press and release must fall on the same cell, so sliding off cancels the tap. The test for
    // index >= 0 is needed because a press and release both outside the cells would match as -1
    // and -1.
    if (index >= 0 && index == m_pressed) {
        pressAccessibleCell(index);
    }
    m_pressed = -1;
    event->accept();
}

void LexemeParsingMatrixCard::Grid::wheelEvent(QWheelEvent *event)
{
    // The block scrolls sideways; a vertical turn belongs to the page.
    event->ignore();
}

void LexemeParsingMatrixCard::Grid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const LexiconScale scale = LexiconScale::current().secondary();
    const Color surface = AppColors::surface();
    const double header = headerHeight();

    painter.setFont(matrixHeadingFont());
    painter.setPen(toQColor(AppColors::textMuted()));
    // The text is bottom-aligned in the header less its padding, so one-line and two-line headings
    // end on the same line, 6 pixels above the first row.
    painter.drawText(
        QRectF(0, 0, LexemeParsingViews::kLabelWidth, header - kMatrixHeaderPad), Qt::AlignLeft | Qt::AlignBottom, m_rowLabels.first());
    painter.setPen(toQColor(AppColors::textSecondary()));
    for (int c = 0; c < m_headings.size(); ++c) {
        const QRectF cell = cellRect(0, c);
        painter.drawText(
            QRectF(cell.left(), 0, cell.width(), header - kMatrixHeaderPad), Qt::AlignHCenter | Qt::AlignBottom, m_headings.at(c));
    }

    const int columns = int(m_matrix.columns.size());
    for (int r = 0; r < m_matrix.rows.size(); ++r) {
        const QRectF first = cellRect(r, 0);
        painter.setFont(fontPx(13));
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(QRectF(0, first.top(), LexemeParsingViews::kLabelWidth - 8, first.height()), Qt::AlignLeft | Qt::AlignVCenter,
            m_rowLabels.at(r + 1));
        for (int c = 0; c < columns; ++c) {
            // The same row-major order as keyAt() and m_forms; all three must change together.
            const int index = r * columns + c;
            const int count = countAt(index);
            const QRectF cell = cellRect(r, c);
            // Opaque: the ramp's translucent colour laid over the card in advance.
            const Color fill = compositeOver(scale.fill(count, m_maxCount), surface);
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(fill));
            painter.drawRoundedRect(cell, kMatrixCellRadius, kMatrixCellRadius);
            // The ring is drawn over the fill. Moving the rectangle in by 1 puts the pen of width
            // 2 between 0 and 2 pixels from the edge, inside the cell, and the radius shrinks from
            // 8 to 7 to stay parallel with the corner.
            if (m_cellFilter == keyAt(index)) {
                painter.setPen(QPen(toQColor(AppColors::accent()), 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRoundedRect(cell.adjusted(1, 1, -1, -1), kMatrixCellRadius - 1, kMatrixCellRadius - 1);
            }
            // The ink is chosen against the blended fill, the colour that is really behind the
            // text. An empty cell uses the muted colour instead.
            painter.setPen(toQColor(count > 0 ? LexiconScale::inkOn(fill) : AppColors::textMuted()));
            const QString &form = m_forms.at(index);
            const QRectF inner = cell.adjusted(4, 6, -4, -6);
            painter.setFont(matrixCountFont());
            // With a form, the count takes the upper 55 percent and the form the remaining 45;
            // without one, the count is centred in the whole inner area.
            painter.drawText(form.isEmpty() ? inner : QRectF(inner.left(), inner.top(), inner.width(), inner.height() * 0.55),
                Qt::AlignCenter | Qt::TextSingleLine, LexemeParsingViews::cellCount(count));
            if (!form.isEmpty()) {
                painter.setFont(matrixFormFont());
                painter.drawText(QRectF(inner.left(), inner.top() + inner.height() * 0.55, inner.width(), inner.height() * 0.45),
                    Qt::AlignCenter | Qt::TextSingleLine, form);
            }
        }
    }
}

LexemeParsingMatrixCard::LexemeParsingMatrixCard(
    ParsingMatrix matrix, std::optional<QString> cellFilter, std::function<void(const QString &key)> onCellTap, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The finding and the note are taken now because the matrix is moved into the grid below and
    // must not be read after that.
    const std::optional<QString> finding = matrix.finding();
    const std::optional<QString> note = LexemeParsingViews::unparsedNote(matrix.unparsed);

    m_block = new MatrixBlock(this);
    m_block->setFrameShape(QFrame::NoFrame);
    m_block->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_block->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The grid keeps its fixed size instead of being fitted to the viewport, which is what makes a
    // wide matrix scroll.
    m_block->setWidgetResizable(false);
    m_block->viewport()->setAutoFillBackground(false);
    m_grid = new Grid(std::move(matrix), std::move(cellFilter), std::move(onCellTap), m_block);
    m_block->setWidget(m_grid);
    // Room for the horizontal scroll bar is reserved even when it is not shown. Without it a wide
    // grid would lose its lowest pixels behind the bar, with no vertical bar to reach them.
    m_block->setFixedHeight(m_grid->height() + m_block->horizontalScrollBar()->sizeHint().height());
    column->addWidget(m_block);

    // Each label is created only when there is text for it; otherwise its accessor returns null
    // and the column has no empty gap.
    if (finding) {
        m_finding = new WrapLabel(this);
        m_finding->setText(*finding);
        m_finding->setFont(fontPx(13));
        setTextColor(m_finding, AppColors::textSecondary());
        column->addWidget(m_finding);
    }
    if (note) {
        m_unparsed = new WrapLabel(this);
        m_unparsed->setText(*note);
        m_unparsed->setFont(fontPx(12));
        setTextColor(m_unparsed, AppColors::textMuted());
        column->addWidget(m_unparsed);
    }
}

/*
 * Paints a table of figures as one widget, with no child widget per cell. The window's width
 * decides which columns are shown, and the widget's own width then decides the column spans, the
 * cut texts and the note's height. layoutFor works those out and keeps them for the last width
 * asked for. The height query and the painting both read that cache, so the height reported fits
 * what is drawn. followWindow empties the cache when the choice of columns changes.
 */
#include "features/lexicon/presentation/widgets/lexicon_data_table.h"

#include "features/lexicon/presentation/lexicon_window.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTableHeaderHeight = 30;
constexpr int kTableRowHeight = 34;
// Both sides of a cell together: text starts half of this into the span and ends half before its
// end, so a span of 100 at x 0 holds text from 4 to 96.
constexpr double kTableCellPad = 8;
// The space a numeric column keeps on its left.
constexpr double kTableNumericInset = 12;
constexpr int kTableNoteGap = 8;

} // namespace

LexiconDataTable::LexiconDataTable(LexiconTableData data, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::atLeast(320).askingAgainOnResize(), parent)
    , m_data(std::move(data))
    , m_headerFont(fontPx(11, QFont::Bold))
    , m_cellFont(fontPx(13))
    , m_noteFont(fontPx(12))
{
    m_headerFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes a parent layout ask heightForWidth, since the note can wrap to more lines on a
    // narrower table.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // m_shown has to be filled before the first layout or paint, as the spans, header and cells
    // are all built by walking it.
    m_narrow = LexiconDataTableRules::isNarrow(lexiconWindowWidth(this));
    m_shown = LexiconDataTableRules::visibleColumns(m_data.columns, m_narrow);
    new LexiconWindowWatch(this, [this] { followWindow(); });
}

void LexiconDataTable::followWindow()
{
    const bool narrow = LexiconDataTableRules::isNarrow(lexiconWindowWidth(this));
    // A resize that stays on the same side of the limit keeps the columns and the cached layout.
    if (narrow == m_narrow) {
        return;
    }
    m_narrow = narrow;
    m_shown = LexiconDataTableRules::visibleColumns(m_data.columns, narrow);
    // The cache is keyed by width alone. If the window changes while this widget's width does not,
    // the old spans would be served for the new m_shown, and indexing them by shown column could
    // run past their end.
    m_layout = Layout{};
    updateGeometry();
    update();
}

QString LexiconDataTable::note() const
{
    // An empty table is a single line of text, so its hidden columns go unmentioned.
    if (m_data.rows.isEmpty()) {
        return QString();
    }
    return LexiconDataTableRules::hiddenNote(int(m_data.columns.size() - m_shown.size()));
}

// The widest of the label and the column's cells over all rows, plus both insets, rounded up so
// that the text is not cut: a widest text of 41.3 gives 41.3 + 12 + 8 = 61.3, hence 62.
double LexiconDataTable::numericWidth(int column) const
{
    double widest = QFontMetricsF(m_headerFont).horizontalAdvance(m_data.columns.at(column).label);
    const QFontMetricsF cells(m_cellFont);
    for (const QStringList &row : m_data.rows) {
        // value() gives an empty string where a row has fewer cells than the table has columns;
        // at() would assert.
        widest = std::max(widest, cells.horizontalAdvance(row.value(column)));
    }
    return std::ceil(widest + kTableNumericInset + kTableCellPad);
}

const LexiconDataTable::Layout &LexiconDataTable::layoutFor(int width) const
{
    // The cached width starts at -1, which no real width matches, so the first call lays out. The
    // reference returned is to the single cached layout, and a call with another width overwrites
    // it.
    if (m_layout.width == width) {
        return m_layout;
    }
    Layout layout;
    layout.width = width;
    // Numeric columns take their content's width; the rest share what is left by weight.
    QList<double> fixed;
    double fixedTotal = 0;
    double weights = 0;
    for (int i = 0; i < m_shown.size(); ++i) {
        const LexiconTableColumn &column = m_data.columns.at(m_shown.at(i));
        const double own = column.numeric ? numericWidth(m_shown.at(i)) : 0;
        fixed.append(own);
        fixedTotal += own;
        if (!column.numeric) {
            // Here i is the place among the shown columns, not the index in the data. A numeric
            // first column adds no weight.
            weights += i == 0 ? LexiconDataTableRules::kFirstColumnWeight : 1.0;
        }
    }
    // Numeric columns keep their full width even when they exceed the table; the others then get 0
    // rather than a negative span.
    const double flexible = std::max(0.0, width - fixedTotal);
    double x = 0;
    for (int i = 0; i < m_shown.size(); ++i) {
        const LexiconTableColumn &column = m_data.columns.at(m_shown.at(i));
        const double weight = i == 0 ? LexiconDataTableRules::kFirstColumnWeight : 1.0;
        // At width 400 with 100 taken by numeric columns, 300 is left: two text columns of weights
        // w and 1 get 300·w/(w + 1) and 300/(w + 1).
        const double span = column.numeric ? fixed.at(i) : (weights > 0 ? flexible * weight / weights : 0);
        layout.spans.append({x, span});
        x += span;
    }
    const QFontMetricsF headerMetrics(m_headerFont);
    const QFontMetricsF cellMetrics(m_cellFont);
    for (int i = 0; i < m_shown.size(); ++i) {
        const double room = std::max(0.0, layout.spans.at(i).second - kTableCellPad);
        layout.header.append(headerMetrics.elidedText(m_data.columns.at(m_shown.at(i)).label, Qt::ElideRight, room));
    }
    for (const QStringList &row : m_data.rows) {
        QStringList cut;
        for (int i = 0; i < m_shown.size(); ++i) {
            const double room = std::max(0.0, layout.spans.at(i).second - kTableCellPad);
            // Cells are stored in shown order, so paintEvent reads them by i and not by the
            // column's index in the data.
            cut.append(cellMetrics.elidedText(row.value(m_shown.at(i)), Qt::ElideRight, room));
        }
        layout.cells.append(cut);
    }
    const QString text = note();
    if (!text.isEmpty()) {
        // The box is far taller than a note needs, so the wrapped text sets the height by itself.
        const QRectF box = QFontMetricsF(m_noteFont).boundingRect(QRectF(0, 0, std::max(1, width), 10000), Qt::TextWordWrap, text);
        // Includes the gap above the note; paintEvent takes it off again for the text box.
        layout.noteHeight = kTableNoteGap + int(std::ceil(box.height()));
    }
    m_layout = layout;
    return m_layout;
}

QList<QPair<double, double>> LexiconDataTable::columnSpans() const
{
    return layoutFor(width()).spans;
}

int LexiconDataTable::heightForWidth(int width) const
{
    if (m_data.rows.isEmpty()) {
        return kTableRowHeight;
    }
    // Three rows without a note come to 30 + 3 × 34 = 132.
    return kTableHeaderHeight + int(m_data.rows.size()) * kTableRowHeight + layoutFor(width).noteHeight;
}

QSize LexiconDataTable::minimumSizeHint() const
{
    // The minimum width of 0 lets a layout narrow the table freely, while the minimum height
    // follows the present width.
    return QSize(0, heightForWidth(std::max(width(), 1)));
}

void LexiconDataTable::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_data.rows.isEmpty()) {
        painter.setFont(m_cellFont);
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(rect()), Qt::AlignVCenter | Qt::AlignLeft, LexiconDataTableRules::emptyText());
        return;
    }
    const Layout &layout = layoutFor(width());
    const auto cellBox = [&](int shownIndex, double top, double height) {
        const auto &[x, span] = layout.spans.at(shownIndex);
        return QRectF(x + kTableCellPad / 2, top, std::max(0.0, span - kTableCellPad), height);
    };

    painter.setFont(m_headerFont);
    painter.setPen(toQColor(AppColors::textMuted()));
    for (int i = 0; i < m_shown.size(); ++i) {
        const LexiconTableColumn &column = m_data.columns.at(m_shown.at(i));
        painter.drawText(
            cellBox(i, 0, kTableHeaderHeight), Qt::AlignVCenter | (column.numeric ? Qt::AlignRight : Qt::AlignLeft), layout.header.at(i));
    }
    // The rule lies in the header band's last pixel row, y 29, so the first row still starts at
    // 30.
    painter.fillRect(QRectF(0, kTableHeaderHeight - 1, width(), 1), toQColor(AppColors::border()));

    painter.setFont(m_cellFont);
    const QColor text = toQColor(AppColors::text());
    for (int r = 0; r < m_data.rows.size(); ++r) {
        const double top = kTableHeaderHeight + r * kTableRowHeight;
        // An index that matches no row tints nothing. The tint goes down before the row's texts,
        // which would otherwise be covered by it.
        if (m_data.highlightRow == r) {
            painter.fillRect(QRectF(0, top, width(), kTableRowHeight), toQColor(AppColors::primary().withOpacity(0.10)));
        }
        painter.setPen(text);
        const QStringList &row = layout.cells.at(r);
        for (int i = 0; i < m_shown.size(); ++i) {
            const bool numeric = m_data.columns.at(m_shown.at(i)).numeric;
            painter.drawText(cellBox(i, top, kTableRowHeight), Qt::AlignVCenter | (numeric ? Qt::AlignRight : Qt::AlignLeft), row.at(i));
        }
    }
    if (layout.noteHeight > 0) {
        painter.setFont(m_noteFont);
        painter.setPen(toQColor(AppColors::textMuted()));
        const double top = kTableHeaderHeight + m_data.rows.size() * kTableRowHeight + kTableNoteGap;
        painter.drawText(
            QRectF(0, top, width(), layout.noteHeight - kTableNoteGap), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, note());
    }
}

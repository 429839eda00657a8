/*
 * Draws a set of figure tiles, each with a label, a value with an optional suffix, and a wrapped
 * note, without child widgets. layoutFor() works out all the geometry for one width and caches it,
 * and heightForWidth(), tileRect() and paintEvent() read that same result, so the reserved height
 * matches what is painted. The cache is replaced when another width is asked for and dropped when
 * the palette or style changes.
 */
#include "features/lexicon/presentation/widgets/lexeme_kpi_row.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kKpiTileGap = 12;
constexpr double kKpiTilePad = 14;
constexpr double kKpiTileRadius = 14;
constexpr double kKpiLineGap = 6;
// Used both to measure and to draw the notes; differing flags could wrap the text differently from
// the height reserved for it.
constexpr int kKpiNoteFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QFont kpiLabelFont()
{
    QFont font = fontPx(10.5, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    return font;
}

QFont kpiValueFont()
{
    return fontPx(24, QFont::Bold);
}

QFont kpiSuffixFont()
{
    return fontPx(12.5);
}

QFont kpiNoteFont()
{
    return fontPx(12);
}

} // namespace

struct LexemeKpiRow::Layout
{
    struct Tile
    {
        QRectF box;
        QString label;
        // The value and its suffix as one line in two formats, so they share a baseline.
        std::unique_ptr<QTextLayout> valueLine;
        double valueHeight = 0;
        QRectF note;
    };

    int width = -1;
    int perLine = 2;
    double height = 0;
    // Tile can only be moved, because it owns its QTextLayout through a unique_ptr, so it needs a
    // container that does not ask for copies.
    std::vector<Tile> tiles;
};

LexemeKpiRow::LexemeKpiRow(const LexemeStats &stats, LexiconDepth depth, const QList<QPair<QString, QString>> &bookNames, QWidget *parent)
    : HeightForWidthWidget(720, parent)
    , m_tiles(LexemeKpiTiles::build(stats, depth, bookNames))
{
    // The height-for-width flag makes a parent layout ask heightForWidth(), and the Fixed vertical
    // policy keeps it from stretching the row beyond that answer.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

LexemeKpiRow::~LexemeKpiRow() = default;

// Works in two passes: the first shapes and measures each tile's text, the second places the boxes
// once the tallest tile of each line is known. The returned reference lasts only until a call with
// another width or a reset in changeEvent().
const LexemeKpiRow::Layout &LexemeKpiRow::layoutFor(int width) const
{
    if (m_layout && m_layout->width == width) {
        return *m_layout;
    }
    auto layout = std::make_unique<Layout>();
    layout->width = width;
    layout->perLine = LexemeKpiTiles::tilesPerLine(width);
    const int perLine = layout->perLine;
    // With two tiles in a width of 400, each is (400 - 12) / 2 = 194 wide and has 194 - 28 = 166
    // for its text. Both results stop at zero, so a very narrow widget yields no negative widths.
    const double tileWidth = std::max(0.0, (width - kKpiTileGap * (perLine - 1)) / perLine);
    const double inner = std::max(0.0, tileWidth - 2 * kKpiTilePad);
    const QFontMetricsF labels(kpiLabelFont());
    const QFontMetricsF values(kpiValueFont());
    const QFontMetricsF suffixes(kpiSuffixFont());
    const QFontMetricsF notes(kpiNoteFont());

    QTextCharFormat valueFormat;
    valueFormat.setFont(kpiValueFont());
    valueFormat.setForeground(toQColor(AppColors::text()));
    QTextCharFormat suffixFormat;
    suffixFormat.setFont(kpiSuffixFont());
    suffixFormat.setForeground(toQColor(AppColors::textMuted()));

    QList<double> contentHeights;
    for (const LexemeKpiTile &tile : m_tiles) {
        Layout::Tile laid;
        laid.label = labels.elidedText(tile.label.toUpper(), Qt::ElideRight, inner);
        const QString suffix = tile.suffix.isEmpty() ? QString() : QLatin1Char(' ') + tile.suffix;
        const double suffixWidth = suffixes.horizontalAdvance(suffix);
        // Only the value is shortened: the suffix keeps its full width and the value gets the
        // rest. With 166 available and a suffix 40 wide, the value is elided to 126.
        const QString value = values.elidedText(tile.value, Qt::ElideRight, std::max(0.0, inner - suffixWidth));
        laid.valueLine = std::make_unique<QTextLayout>(value + suffix, kpiValueFont());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        laid.valueLine->setTextOption(option);
        // The ranges count characters of the elided value, which is what the line holds. A value
        // "12" with suffix " of 66" gives the range 0 to 2 in the value format and the six
        // characters from 2 in the suffix format.
        QList<QTextLayout::FormatRange> formats{{0, int(value.size()), valueFormat}};
        if (!suffix.isEmpty()) {
            formats.append({int(value.size()), int(suffix.size()), suffixFormat});
        }
        laid.valueLine->setFormats(formats);
        laid.valueLine->beginLayout();
        QTextLine line = laid.valueLine->createLine();
        // Only one line is created, so it is made wide enough for the whole text, with one pixel
        // to spare for rounding. Text wider than the tile is cropped by the clip in paintEvent().
        line.setLineWidth(std::max(inner, values.horizontalAdvance(value) + suffixWidth + 1));
        laid.valueLine->endLayout();
        laid.valueHeight = line.height();
        // The height of 10000 merely leaves room for wrapping; the result is the height the note
        // really takes. An empty note adds nothing, though the gap above it still counts.
        const double noteHeight
            = tile.note.isEmpty() ? 0 : notes.boundingRect(QRectF(0, 0, inner, 10000), kKpiNoteFlags, tile.note).height();
        laid.note = QRectF(0, 0, inner, noteHeight);
        contentHeights.append(labels.height() + kKpiLineGap + laid.valueHeight + kKpiLineGap + noteHeight);
        layout->tiles.push_back(std::move(laid));
    }

    double top = 0;
    for (int first = 0; first < int(layout->tiles.size()); first += perLine) {
        const int last = std::min<int>(first + perLine, int(layout->tiles.size()));
        double tallest = 0;
        for (int i = first; i < last; ++i) {
            tallest = std::max(tallest, contentHeights.at(i));
        }
        // Tiles of a line share one height: contents of 80 and 95 both give boxes of 95 + 28 =
        // 123, and the next line starts at 135.
        const double tileHeight = tallest + 2 * kKpiTilePad;
        for (int i = first; i < last; ++i) {
            Layout::Tile &tile = layout->tiles.at(i);
            tile.box = QRectF((i - first) * (tileWidth + kKpiTileGap), top, tileWidth, tileHeight);
            // paintEvent() repeats these offsets for the label and the value, so a change to the
            // order or the gaps has to be made in both places.
            const double noteTop = tile.box.top() + kKpiTilePad + labels.height() + kKpiLineGap + tile.valueHeight + kKpiLineGap;
            tile.note.moveTopLeft(QPointF(tile.box.left() + kKpiTilePad, noteTop));
        }
        top += tileHeight + kKpiTileGap;
    }
    // The loop leaves a gap after the last line, which is taken off again; without tiles the
    // height is 0 rather than minus one gap.
    layout->height = layout->tiles.empty() ? 0 : top - kKpiTileGap;
    m_layout = std::move(layout);
    return *m_layout;
}

// The index must be that of an existing tile, since at() throws for one out of range.
QRectF LexemeKpiRow::tileRect(int index) const
{
    return layoutFor(width()).tiles.at(index).box;
}

int LexemeKpiRow::tilesPerLine() const
{
    return LexemeKpiTiles::tilesPerLine(width());
}

int LexemeKpiRow::heightForWidth(int width) const
{
    // Rounded up, so a fractional height does not cut off the lower edge of the last line.
    return int(std::ceil(layoutFor(width).height));
}

QSize LexemeKpiRow::minimumSizeHint() const
{
    return QSize(0, 0);
}

void LexemeKpiRow::changeEvent(QEvent *event)
{
    // The value's formats carry the palette's colours.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // The width may well stay the same, so without this the cached text would keep its old
        // colours.
        m_layout.reset();
    }
    QWidget::changeEvent(event);
}

void LexemeKpiRow::paintEvent(QPaintEvent *)
{
    const Layout &layout = layoutFor(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF labels(kpiLabelFont());
    for (int i = 0; i < int(layout.tiles.size()); ++i) {
        // The layout holds one entry for each of m_tiles in the same order, which is why the
        // note's text can be taken from there by the same index.
        const Layout::Tile &tile = layout.tiles.at(i);
        paintOutlinedBox(painter, tile.box.adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), kKpiTileRadius);
        const double left = tile.box.left() + kKpiTilePad;
        const double inner = tile.box.width() - 2 * kKpiTilePad;
        painter.setFont(kpiLabelFont());
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(left, tile.box.top() + kKpiTilePad, inner, labels.height()), Qt::AlignLeft | Qt::AlignTop, tile.label);
        painter.save();
        // The value line can be wider than the tile; the clip keeps it from running into the next
        // one. The surrounding save and restore confine the clip to this one draw call.
        painter.setClipRect(QRectF(left, tile.box.top(), inner, tile.box.height()));
        tile.valueLine->draw(&painter, QPointF(left, tile.box.top() + kKpiTilePad + labels.height() + kKpiLineGap));
        painter.restore();
        painter.setFont(kpiNoteFont());
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(tile.note, kKpiNoteFlags, m_tiles.at(i).note);
    }
}

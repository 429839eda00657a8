/*
 * Shows how far a reader has come through the books of a canon and answers the id of the book they
 * tap. showDevotionalCoverageSheet awaits the canon, then hands it with the completed counts to
 * DevotionalCoverageContent, which builds the summary and one BookTile per book. The grid paints
 * its tiles itself instead of holding child widgets, so painting, hit testing and accessibility
 * share the geometry of tileRect. A tap travels through the grid's callback to closePopup, and the
 * id comes out of the awaited sheet.
 */
#include "features/devotional/presentation/widgets/devotional_coverage_sheet.h"

#include "constants/bible_books.h"
#include "features/devotional/presentation/widgets/devotional_plan_cards.h"
#include "features/devotional/presentation/widgets/devotional_sheet_content.h"
#include "l10n/devotional_strings.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/log.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr double kCoverageTileMaxWidth = 150;
constexpr double kCoverageTileHeight = 62;
constexpr double kCoverageTileGap = 8;
// The margins are shared among columnsFor, tileRect and heightForWidth, so the columns, the tiles'
// places and the widget's height stay in step when one of them changes.
constexpr int kCoverageGridLeft = 16;
constexpr int kCoverageGridTop = 8;
constexpr int kCoverageGridRight = 16;
constexpr int kCoverageGridBottom = 16;

StudyLanguage coverageLanguageOf(const QWidget *parent)
{
    return DevotionalStrings::of(parent).isSpanish() ? StudyLanguage::es : StudyLanguage::en;
}

} // namespace

// The line and the bar are filled from the same totals, once, here; new totals need a new widget.
CoverageSummary::CoverageSummary(DevotionalCoverageTotals totals, StudyLanguage language, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 8);
    column->setSpacing(8);
    m_line = plainTextLabel(devotionalCoverageLine(totals, language), fontPx(13), AppColors::textSecondary(), this, true);
    column->addWidget(m_line);
    auto *bar = new DevotionalLinearBar(totals.fraction, 8, 4, this);
    column->addWidget(bar);
}

QString CoverageSummary::lineText() const
{
    return m_line->text();
}

bool BookTile::finished() const
{
    return devotionalBookFinished(completed, book.chapterCount);
}

double BookTile::fraction() const
{
    return devotionalBookFraction(completed, book.chapterCount);
}

QString BookTile::name() const
{
    return bookNameIn(language, book.id, book.name);
}

QString BookTile::countLine() const
{
    return devotionalBookCountLine(completed, book.chapterCount, language);
}

// Paints back to front: the tinted frame, the hover or press veil, then the texts, so the veil
// does not dim the words.
void BookTile::paint(QPainter &painter, const QRectF &box, bool hovered, bool pressed) const
{
    const Color primary = AppColors::primary();
    // Half a pixel inward, the 1 wide outline falls on whole pixels and stays inside the box.
    const QRectF frame = box.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(finished() ? primary : AppColors::borderLight()), 1));
    // The tint runs from 0.06 at a fraction of 0 to 0.26 at 1; a half-read book gets 0.16.
    painter.setBrush(toQColor(primary.withOpacity(0.06 + 0.2 * fraction())));
    painter.drawRoundedRect(frame, 10, 10);
    if (hovered || pressed) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::text().withOpacity(pressed ? 0.1 : 0.05)));
        painter.drawRoundedRect(frame, 10, 10);
    }
    const QRectF inner = box.adjusted(10, 8, -10, -8);
    const QFont nameFont = fontPx(13, QFont::DemiBold);
    const QFont countFont = fontPx(11);
    const QFontMetricsF nameMetrics(nameFont);
    const QFontMetricsF countMetrics(countFont);
    // The two lines are centred as one block: with heights of 18 and 15 the block is 36, and in
    // the 46 that the insets leave of a 62 high tile it starts 5 below the inner top.
    const double blockHeight = nameMetrics.height() + 3 + countMetrics.height();
    const double top = inner.top() + (inner.height() - blockHeight) / 2;
    // A finished tile gives up 19 of its width, 15 for the check and 4 for the gap, before the
    // name is elided, so a long name cannot push the check past the inner edge.
    const double checkRoom = finished() ? 15 + 4 : 0;
    const QString shownName = nameMetrics.elidedText(name(), Qt::ElideRight, std::max(0.0, inner.width() - checkRoom));
    painter.setFont(nameFont);
    painter.setPen(toQColor(AppColors::text()));
    const QRectF nameBox(inner.left(), top, inner.width() - checkRoom, nameMetrics.height());
    painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, shownName);
    if (finished()) {
        // The check follows the text as drawn, so it is measured on the elided name and not on the
        // full one.
        const double x = inner.left() + nameMetrics.horizontalAdvance(shownName) + 4;
        MaterialIcons::paint(
            painter, QRectF(x, top + (nameMetrics.height() - 15) / 2, 15, 15), QStringLiteral("check"), toQColor(primary), 15);
    }
    painter.setFont(countFont);
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(QRectF(inner.left(), top + nameMetrics.height() + 3, inner.width(), countMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, countLine());
}

CoverageBookGrid::CoverageBookGrid(QList<BookTile> tiles, std::function<void(const QString &)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_tiles(std::move(tiles))
    , m_onTap(std::move(onTap))
{
    // Without tracking, Qt sends move events only while a button is held, and the hover would not
    // show.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    installPaintedCellsAccessibility();
    setAccessibleName(QStringLiteral("Books"));
}

// Rounds up, because one column fewer would make the tiles wider than the maximum. At a width of
// 640 the inner width is 608, and 616 / 158 = 3.9 gives 4 columns of 146. The gap is added to the
// inner width because the last column has none after it. A very narrow widget still gets one
// column, which keeps the divisions by the count valid.
int CoverageBookGrid::columnsFor(int width) const
{
    const double inner = std::max(0, width - kCoverageGridLeft - kCoverageGridRight);
    // As many columns as keep every tile at most 150 wide with its gaps.
    return std::max(1, int(std::ceil((inner + kCoverageTileGap) / (kCoverageTileMaxWidth + kCoverageTileGap))));
}

// Fills the rows from left to right for the widget's current width. At 640 wide, index 5 is row 1,
// column 1, so its tile starts at x = 16 + 154 = 170 and y = 8 + 70 = 78.
QRectF CoverageBookGrid::tileRect(int index) const
{
    const int columns = columnsFor(width());
    const double inner = std::max(0, width() - kCoverageGridLeft - kCoverageGridRight);
    const double tileWidth = (inner - (columns - 1) * kCoverageTileGap) / columns;
    const int row = index / columns;
    const int column = index % columns;
    return QRectF(kCoverageGridLeft + column * (tileWidth + kCoverageTileGap),
        kCoverageGridTop + row * (kCoverageTileHeight + kCoverageTileGap), tileWidth, kCoverageTileHeight);
}

int CoverageBookGrid::heightForWidth(int width) const
{
    // With no rows the sum below would count a gap of -8, so an empty grid answers its two
    // margins, 24.
    if (m_tiles.isEmpty()) {
        return kCoverageGridTop + kCoverageGridBottom;
    }
    const int columns = columnsFor(width);
    // Rounds up so that a partly filled last row counts: 66 tiles in 4 columns take 17 rows, and
    // the height is 8 + 1054 + 128 + 16 = 1206.
    const int rows = int((m_tiles.size() + columns - 1) / columns);
    return int(std::ceil(kCoverageGridTop + rows * kCoverageTileHeight + (rows - 1) * kCoverageTileGap + kCoverageGridBottom));
}

QSize CoverageBookGrid::sizeHint() const
{
    const int width = 640;
    return QSize(width, heightForWidth(width));
}

// Mouse taps and accessibility presses both end here, so the range check covers both; an empty
// callback makes the tap do nothing.
void CoverageBookGrid::tapTile(int index)
{
    if (index >= 0 && index < m_tiles.size() && m_onTap) {
        m_onTap(m_tiles.at(index).book.id);
    }
}

// Unlike tapTile this does not check the index, which must lie within accessibleCellCount().
QString CoverageBookGrid::accessibleCellName(int index) const
{
    const BookTile &tile = m_tiles.at(index);
    return tile.name() + QStringLiteral(", ") + tile.countLine();
}

bool CoverageBookGrid::accessibleCellSelected(int index) const
{
    return m_tiles.at(index).finished();
}

// Goes through the same rectangles that are painted; a point in a gap or margin belongs to no
// tile.
std::optional<int> CoverageBookGrid::indexAt(QPointF position) const
{
    for (int i = 0; i < m_tiles.size(); ++i) {
        if (tileRect(i).contains(position)) {
            return i;
        }
    }
    return std::nullopt;
}

void CoverageBookGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF exposed(event->rect());
    for (int i = 0; i < m_tiles.size(); ++i) {
        const QRectF box = tileRect(i);
        // Inside the scroll area often just a strip is exposed, and tiles outside it are skipped.
        if (box.intersects(exposed)) {
            m_tiles.at(i).paint(painter, box, m_hover == i, m_pressed == i);
        }
    }
}

// A press only marks the tile; the tap waits for the release. A press in a gap stores none.
void CoverageBookGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = indexAt(event->position());
        update();
    }
}

void CoverageBookGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The mark is cleared before the tap runs, so the pressed look ends even when the pointer was
    // dragged to another tile and nothing is tapped.
    const std::optional<int> pressed = std::exchange(m_pressed, std::nullopt);
    update();
    if (pressed && indexAt(event->position()) == pressed) {
        tapTile(*pressed);
    }
}

void CoverageBookGrid::mouseMoveEvent(QMouseEvent *event)
{
    const std::optional<int> hover = indexAt(event->position());
    // Moves within one tile change nothing, so they cost no repaint.
    if (hover != m_hover) {
        m_hover = hover;
        setCursor(hover ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void CoverageBookGrid::leaveEvent(QEvent *)
{
    m_hover.reset();
    update();
}

DevotionalCoverageContent::DevotionalCoverageContent(const QList<CanonBook> &canon, const QHash<QString, int> &completed, QWidget *parent)
    : QWidget(parent)
{
    const StudyLanguage language = coverageLanguageOf(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = plainTextLabel(
        language == StudyLanguage::es ? QStringLiteral("Tu recorrido por la Escritura") : QStringLiteral("Your journey through Scripture"),
        fontPx(16, QFont::Bold), AppColors::text(), this);
    m_title->setContentsMargins(20, 4, 20, 4);
    column->addWidget(m_title);
    m_summary = new CoverageSummary(devotionalCoverageTotals(canon, completed), language, this);
    column->addWidget(m_summary);
    column->addSpacing(4);
    QList<BookTile> tiles;
    tiles.reserve(canon.size());
    for (const CanonBook &book : canon) {
        // A book missing from the map counts as 0 chapters read. The clamp here is what BookTile
        // relies on for its range.
        tiles.append(BookTile{book, devotionalClampedCompleted(completed.value(book.id, 0), book.chapterCount), language});
    }
    // The id is wrapped as a QString, the type the sheet is shown with in
    // showDevotionalCoverageSheet.
    m_grid = new CoverageBookGrid(std::move(tiles), [this](const QString &bookId) { closePopup(this, QVariant::fromValue(bookId)); });
    m_scroll = plainScrollArea(this);
    setPlainScrollContent(m_scroll, m_grid);
    column->addWidget(m_scroll, 1);
}

QString DevotionalCoverageContent::title() const
{
    return m_title->text();
}

// Gives the height at which the grid would need no scrolling. The 4 repeats the spacing set
// between summary and grid in the constructor, so the two must change together.
int DevotionalCoverageContent::heightForWidth(int width) const
{
    return m_title->sizeHint().height() + m_summary->sizeHint().height() + 4 + m_grid->heightForWidth(width);
}

Task<std::optional<QString>> showDevotionalCoverageSheet(QWidget *context, QHash<QString, int> completed, BibleCanon *canon)
{
    // The opener may be destroyed while the canon loads, so after the await it is reached through
    // this guarded pointer and not through `context`.
    QPointer<QWidget> opener(context);
    BibleCanon &books = canon ? *canon : BibleCanon::instance();
    QList<CanonBook> list;
    // A canon that fails to load is logged and answered like a sheet closed without a choice; the
    // caller sees no exception from it.
    try {
        list = co_await books.books();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DevotionalCoverage] canon not loaded: ") + QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
    if (!opener) {
        co_return std::nullopt;
    }
    auto *content = makeDevotionalSheetContent<DevotionalCoverageContent>(opener.data(), list, completed);
    SheetShape shape;
    shape.maxHeightFraction = 0.85;
    auto showing = SheetHost::show<QString>(opener.data(), content, SheetHost::defaultOptions(), shape);
    co_return co_await showing;
}

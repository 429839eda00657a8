/*
 * Draws a word's counts over the canon as horizontal bar charts, one card by division and one by
 * book. Each card does all its work in its constructor: it sorts the counts, finds the largest
 * value, and makes a row per entry whose bar is that entry's share of the largest. The rows paint
 * themselves and report taps through callbacks that carry the division or book id. Selection is
 * passed in and has no setter, so showing another selection takes a new card. Empty counts leave a
 * card of zero size without rows.
 */
#include "shared/widgets/canon_distribution_card.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/canon_card_rows.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// The radius is half the height, so the ends are semicircles: a bar 8 high gets a radius of 4.
QPainterPath pill(const QRectF &box)
{
    QPainterPath path;
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    return path;
}

// Expects `fraction` within 0 to 1, which the row constructors ensure by clamping. A track 100 px
// wide with a fraction of 0.25 is filled for its first 25 px.
void paintBar(QPainter &painter, const QRectF &track, double fraction, Color fill)
{
    painter.save();
    // The clip rounds both plain rectangles below, so a short fill follows the track's curve at
    // the left and keeps a straight right edge. Without the restore at the end it would also cut
    // off the figure that the rows draw next.
    painter.setClipPath(pill(track));
    painter.fillRect(track, toQColor(AppColors::border().withOpacity(0.6)));
    painter.fillRect(QRectF(track.left(), track.top(), track.width() * fraction, track.height()), toQColor(fill));
    painter.restore();
}

// The label has no parent yet; it gets its owner when the layout it is added to belongs to a
// widget.
QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    QFont font = fontPx(14);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    setTextColor(label, AppColors::text());
    return label;
}

// The font for both painting and measuring a row's text. Bold text is wider, so eliding with the
// other weight would cut the name at the wrong place.
QFont rowFont(bool bold)
{
    QFont font = fontPx(13);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

} // namespace

// --- Division row ----------------------------------------------------------------

CanonDivisionRow::CanonDivisionRow(BibleCanonDivision division, int count, int largest, bool selected, std::function<void()> onTap,
    QWidget *parent, TickerProvider *ticker)
    : CanonDivisionRow(division, QString::number(count), canonBarFraction(count, largest), selected, std::move(onTap), parent, ticker)
{ }

// The constructor that takes a count delegates here, so both kinds of row share one clamped
// fraction. A null `ticker` falls back to the system one; the controller is a child of the row and
// goes with it.
CanonDivisionRow::CanonDivisionRow(BibleCanonDivision division, QString figure, double fraction, bool selected, std::function<void()> onTap,
    QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent)
    , m_division(division)
    , m_figure(std::move(figure))
    , m_fraction(std::clamp(fraction, 0.0, 1.0))
    , m_selected(selected)
    , m_turn(new AnimationController(ticker ? *ticker : TickerProvider::system(), 160ms, this))
{
    setOnTap(std::move(onTap));
    // Reads `m_figure`, since the parameter `figure` has been moved from by now.
    markAsSemanticButton(this, label(division) + QStringLiteral(", ") + m_figure);
    setFixedHeight(30);
    // Connected before the animation starts, so that its first value already triggers a repaint.
    connect(m_turn, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    MotionPolicy::animate(*m_turn, selected ? 1.0 : 0.0, 160ms, Curves::easeInOut());
}

// In full turns: a controller value of 0.5 gives 0.125, which paintEvent turns into 45 degrees,
// and 1 gives 90 degrees, the right-pointing chevron facing down.
double CanonDivisionRow::chevronTurn() const
{
    return 0.25 * m_turn->value();
}

void CanonDivisionRow::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void CanonDivisionRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Selection outranks hover: a selected row keeps the 0.10 wash with the pointer over it.
    if (m_selected || m_hovered) {
        QPainterPath background;
        background.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(background, toQColor(AppColors::primary().withOpacity(m_selected ? 0.10 : 0.05)));
    }
    const double mid = height() / 2.0;
    painter.save();
    // Moves the origin to the icon's centre (4 px margin plus half of 18), so that the rotation
    // turns the chevron in place. The icon's rectangle is therefore given around zero.
    painter.translate(4 + 9, mid);
    painter.rotate(360 * chevronTurn());
    MaterialIcons::paint(painter, QRectF(-9, -9, 18, 18), QStringLiteral("chevron_right"), toQColor(AppColors::textSecondary()), 18);
    painter.restore();
    // The columns run from the left: the label starts at 26 and the bar at 26 + 110 + 6 = 142. The
    // figure is laid out from the right edge and the bar takes what lies between.
    double x = 4 + 18 + 4;
    painter.setFont(rowFont(m_selected));
    painter.setPen(toQColor(AppColors::text()));
    const QFontMetricsF metrics(rowFont(m_selected));
    painter.drawText(
        QRectF(x, 0, 110, height()), Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(label(m_division), Qt::ElideRight, 110));
    x += 110 + 6;
    const double countLeft = width() - 4 - 38;
    // At the hinted width of 260 the figure starts at 218 and the bar is 218 - 6 - 142 = 70 px
    // wide. From 190 px down the width would reach zero or less, so it is held at 0.
    paintBar(painter, QRectF(x, mid - 4, std::max(0.0, countLeft - 6 - x), 8), m_fraction, AppColors::primary());
    painter.setFont(rowFont(false));
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(QRectF(countLeft, 0, 38, height()), Qt::AlignRight | Qt::AlignVCenter, m_figure);
}

// --- Book row --------------------------------------------------------------------

CanonBookRow::CanonBookRow(const QString &name, int count, int largest, bool selected, std::function<void()> onTap, QWidget *parent)
    : CanonBookRow(name, QString::number(count), canonBarFraction(count, largest), selected, std::move(onTap), parent)
{ }

// Unlike a division row this one has no animation and needs no ticker; its look changes at once
// with hover.
CanonBookRow::CanonBookRow(
    const QString &name, QString figure, double fraction, bool selected, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_name(name)
    , m_figure(std::move(figure))
    , m_fraction(std::clamp(fraction, 0.0, 1.0))
    , m_selected(selected)
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, name + QStringLiteral(", ") + m_figure);
    setFixedHeight(30);
}

void CanonBookRow::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void CanonBookRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color primary = AppColors::primary();
    // Hover shows only on an unselected row; a selected one has its own wash and outline.
    if (m_hovered && !m_selected) {
        QPainterPath background;
        background.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(background, toQColor(primary.withOpacity(0.05)));
    }
    if (m_selected) {
        QPainterPath background;
        // The half-pixel inset puts the centre of the 1 px outline on pixel centres, so the line
        // stays sharp and its outer half is not cut off at the widget's edge.
        background.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.fillPath(background, toQColor(primary.withOpacity(0.12)));
        painter.setPen(QPen(toQColor(primary.withOpacity(0.40)), 1));
        painter.drawPath(background);
    }
    const double mid = height() / 2.0;
    MaterialIcons::paint(painter, QRectF(6, mid - 9, 18, 18),
        m_selected ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"),
        toQColor(m_selected ? primary : AppColors::textMuted()), 18);
    double x = 6 + 18 + 6;
    const QFont font = rowFont(m_selected);
    painter.setFont(font);
    painter.setPen(toQColor(m_selected ? primary : AppColors::text()));
    painter.drawText(
        QRectF(x, 0, 90, height()), Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(font).elidedText(m_name, Qt::ElideRight, 90));
    x += 90 + 6;
    const double countLeft = width() - 6 - 32;
    // The same scheme as the division row with other columns: at 240 px wide the bar starts at 30
    // + 90 + 6 = 126, the figure at 202, and the bar is 70 px wide.
    paintBar(painter, QRectF(x, mid - 3, std::max(0.0, countLeft - 6 - x), 6), m_fraction, m_selected ? primary : primary.withOpacity(0.6));
    // Back to the normal weight, as the name of a selected row was drawn in bold.
    painter.setFont(rowFont(false));
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(QRectF(countLeft, 0, 32, height()), Qt::AlignRight | Qt::AlignVCenter, m_figure);
}

// --- Cards -----------------------------------------------------------------------

CanonDistributionCard::CanonDistributionCard(Options options, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Returns before any row or button exists, so `isEmpty()` is true and `clearButton()` null.
    // The fixed zero size keeps the empty card from taking room in its parent's layout.
    if (options.distribution.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    const CardDecoration decoration = gradientCardDecoration(12);
    // Rounded up, so that a fractional reach still fits: 3.2 gives a margin of 4 px on each side
    // of the box.
    const int reach = int(std::ceil(cardDecorationReach(decoration)));
    outer->setContentsMargins(reach, reach, reach, reach);
    auto *box = new DecoratedBox(decoration);
    outer->addWidget(box);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(4);
    // This layout belongs to no widget until `addLayout` below; that call hands the heading and
    // the button to the box.
    auto *header = new QHBoxLayout;
    header->addWidget(heading(QStringLiteral("Distribution")), 1);
    if (options.selectedDivision || options.selectedBookId) {
        m_clear = new QToolButton;
        m_clear->setText(QStringLiteral("Clear"));
        m_clear->setAutoRaise(true);
        m_clear->setCursor(Qt::PointingHandCursor);
        QPalette palette = m_clear->palette();
        palette.setColor(QPalette::ButtonText, toQColor(AppColors::primary()));
        m_clear->setPalette(palette);
        QFont font = fontPx(13);
        font.setWeight(QFont::DemiBold);
        m_clear->setFont(font);
        // Captures a copy of the callback, because `options` is gone once the constructor returns.
        connect(m_clear, &QToolButton::clicked, this, [onClear = options.onClear] {
            if (onClear) {
                onClear();
            }
        });
        header->addWidget(m_clear);
    }
    column->addLayout(header);
    const auto entries = sortedDivisionRows(options.distribution.divisionCounts);
    const int largest = largestCount(entries);
    // Both functions are needed, one for the bar and one for the figure; with just one of them the
    // card shows the counts.
    const bool measured = options.measure && options.measureText;
    const double largestValue = measured ? largestMeasure(entries, options.measure) : 0.0;
    // The order comes from the counts even when another measure is shown, so measured bars need
    // not get shorter from top to bottom.
    for (const auto &entry : entries) {
        const BibleCanonDivision division = entry.first;
        const int count = entry.second;
        // A tap on the selected division is reported like any other; whether that clears the
        // selection is up to the callback.
        const auto tap = [onDivision = options.onDivision, division] {
            if (onDivision) {
                onDivision(division);
            }
        };
        const double value = measured ? options.measure(division) : 0.0;
        // A value of 1.5 against a largest of 6 fills a quarter of the track. A largest value of 0
        // gives empty bars instead of a division by zero. With no selection the optional equals no
        // division, so each row is unselected.
        auto *row = measured ? new CanonDivisionRow(division, options.measureText(value), largestValue > 0 ? value / largestValue : 0.0,
                        options.selectedDivision == division, tap, nullptr, ticker)
                             : new CanonDivisionRow(division, count, largest, options.selectedDivision == division, tap, nullptr, ticker);
        m_rows.append(row);
        column->addWidget(row);
    }
}

// Built like the distribution card, but without a "Clear" button and without a margin around its
// box.
CanonDivisionBooksCard::CanonDivisionBooksCard(Options options, QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (options.counts.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    CardDecoration decoration = stainedGlassPanelDecoration(AppColors::background(), 12);
    auto *box = new DecoratedBox(decoration);
    outer->addWidget(box);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(4);
    column->addWidget(heading(label(options.division)));
    const auto entries = sortedBookRows(options.counts);
    const int largest = largestCount(entries);
    const bool measured = options.measure && options.measureText;
    const double largestValue = measured ? largestMeasure(entries, options.measure) : 0.0;
    for (const auto &entry : entries) {
        const QString bookId = entry.first;
        const int count = entry.second;
        // Reports the book's id, not the name on the row, which comes from `displayNames` and is
        // for reading only.
        const auto tap = [onBook = options.onBook, bookId] {
            if (onBook) {
                onBook(bookId);
            }
        };
        const QString name = canonBookName(bookId, options.displayNames);
        const double value = measured ? options.measure(bookId) : 0.0;
        auto *row = measured ? new CanonBookRow(name, options.measureText(value), largestValue > 0 ? value / largestValue : 0.0,
                        options.selectedBookId == bookId, tap)
                             : new CanonBookRow(name, count, largest, options.selectedBookId == bookId, tap);
        // The list only points at the rows; the box owns them through its layout.
        m_rows.append(row);
        column->addWidget(row);
    }
}

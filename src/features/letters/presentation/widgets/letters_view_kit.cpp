/*
 * Holds the small building blocks that the letters screens share: fonts, search box, progress
 * rings, marks, bars, text lines, a card grid and the frame of a letter row. Most are built once
 * and then left to Qt's layouts. The grid places its cards itself, and its height and its
 * placement use the same column and cell calculations, so the space asked for matches the space
 * filled. A letter row is made in two steps: letterRowBox() gives a box with its leading picture,
 * the caller adds the rest, and fillLetterCard() wraps the box in a tappable card.
 */
#include "features/letters/presentation/widgets/letters_view_kit.h"

#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bare_line_edit.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/tinted_svg.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

QFont lettersFont(double px, QFont::Weight weight, double spacing)
{
    QFont font = fontPx(px, weight);
    // A spacing of 0 leaves the font's letter spacing as fontPx() set it.
    if (spacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    return font;
}

LettersSearchBox::LettersSearchBox(const QString &hint, QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *box = new OutlinedPanel([] { return AppColors::surface(); }, 12, this);
    box->setFixedHeight(42);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 0, 8, 0);
    row->setSpacing(8);
    row->addWidget(new MaterialGlyph(QStringLiteral("search"), AppColors::textMuted(), 18, box), 0, Qt::AlignVCenter);
    m_field = new QLineEdit(box);
    makeBareLineEdit(m_field);
    m_field->setPlaceholderText(hint);
    m_field->setAccessibleName(hint);
    m_field->setFont(fontPx(14));
    row->addWidget(m_field, 1);
    QLineEdit *field = m_field;
    // Clearing also gives up the focus, through the callback.
    row->addWidget(new SearchClearButton(m_field, [field] { field->clearFocus(); }), 0, Qt::AlignVCenter);
    outer->addWidget(box);
}

QWidget *lettersLoadingRow(QWidget *parent)
{
    auto *tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("LettersLoadingRow"));
    auto *layout = new QHBoxLayout(tile);
    layout->setContentsMargins(0, 12, 0, 12);
    auto *ring = new CircularProgress(22, 2.2, tile);
    ring->setColor(AppColors::primary());
    ring->setFixedSize(22, 22);
    layout->addWidget(ring, 0, Qt::AlignCenter);
    return tile;
}

// The page is made without a parent; the caller has to place it in a widget or delete it.
QWidget *lettersCentredRing(bool primary)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *ring = new CircularProgress(32, 3, page);
    // Otherwise the ring keeps its own default colour.
    if (primary) {
        ring->setColor(AppColors::primary());
    }
    ring->setFixedSize(32, 32);
    layout->addWidget(ring, 0, Qt::AlignCenter);
    return page;
}

LetterIconMark::LetterIconMark(Color color, int size, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setObjectName(QStringLiteral("LetterIconMark"));
    setFixedSize(size, size);
}

void LetterIconMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintTintedSvgAsset(painter, QRectF(rect()), LetterAuthorAvatar::kIconAsset, toQColor(m_color));
}

LettersBar::LettersBar(Color color, int width, int height, double radius, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_radius(radius)
{
    // A height of 0 or less means a bar that stretches to the height its layout gives it, at a
    // fixed width.
    if (height > 0) {
        setFixedSize(width, height);
    } else {
        setFixedWidth(width);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void LettersBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(m_color));
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

QWidget *lettersTextLine(const QString &text, const QFont &font, Color color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // QLabel would otherwise guess the format and could render a title containing tags as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

LettersCardGrid::LettersCardGrid(Shape shape, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::current(360), parent)
    , m_shape(shape)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask heightForWidth(), and the rows of cards
    // would not get their height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LettersCardGrid::addCard(QWidget *card)
{
    card->setParent(this);
    m_cards.append(card);
    // A child added to a parent that is already visible stays hidden until it is shown. The
    // placing below is needed too, since adding a card need not cause a resize.
    card->show();
    updateGeometry();
    place();
}

int LettersCardGrid::columnsFor(int width) const
{
    if (m_shape.maxCellWidth > 0) {
        // The fewest columns whose cells are no wider than the limit.
        int columns = 1;
        // With width 500, gap 10 and limit 200, one column gives 500, two give 245 and three give
        // 160, so the result is 3. The limit is known to be positive here, and cells shrink with
        // each added column, so the loop ends.
        while ((width - (columns - 1) * m_shape.gap) / columns > m_shape.maxCellWidth) {
            ++columns;
        }
        return columns;
    }
    // At least one column, as callers divide by the result.
    return std::max(1, m_shape.columns);
}

QSizeF LettersCardGrid::cellFor(int width) const
{
    const int columns = columnsFor(width);
    const double cellWidth = std::max(0.0, (width - (columns - 1) * m_shape.gap) / columns);
    // The aspect is width over height and wins over the fixed height when it is positive: a cell
    // 160 wide at aspect 2 is 80 tall.
    const double cellHeight = m_shape.aspect > 0 ? cellWidth / m_shape.aspect : m_shape.cellHeight;
    return QSizeF(cellWidth, cellHeight);
}

int LettersCardGrid::heightForWidth(int width) const
{
    if (m_cards.isEmpty()) {
        return 0;
    }
    const int columns = columnsFor(width);
    // Division rounded up: 7 cards in 3 columns make (7 + 2) / 3 = 3 rows, and at 80 tall with gap
    // 10 the height is 3 * 80 + 2 * 10 = 260.
    const int rows = (int(m_cards.size()) + columns - 1) / columns;
    return int(std::ceil(rows * cellFor(width).height() + (rows - 1) * m_shape.gap));
}

void LettersCardGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void LettersCardGrid::place()
{
    const int columns = columnsFor(width());
    const QSizeF cell = cellFor(width());
    for (int i = 0; i < m_cards.size(); ++i) {
        const int row = i / columns;
        const int column = i % columns;
        // Each position is computed from the exact cell size and rounded at the end, so fractions
        // do not add up along a row. In the grid above, card 4 is in row 1, column 1, at x 170 and
        // y 90.
        m_cards[i]->setGeometry(
            QRectF(column * (cell.width() + m_shape.gap), row * (cell.height() + m_shape.gap), cell.width(), cell.height()).toRect());
    }
}

// The box has no parent yet and belongs to the caller until a card takes it. `fallback` is called
// only without a portrait and must then be callable. Only the presence of a portrait is tested, so
// an empty string still makes an avatar.
LetterRowBox letterRowBox(
    const std::optional<QString> &portrait, Color accent, const QString &author, const std::function<QWidget *(QWidget *box)> &fallback)
{
    LetterRowBox made;
    made.box = new DecoratedBox(stainedGlassSurfaceDecoration(8));
    made.row = new QHBoxLayout(made.box);
    made.row->setContentsMargins(10, 10, 12, 10);
    made.row->setSpacing(10);
    if (portrait) {
        made.avatar = new LetterAuthorAvatar(portrait, accent, 34, true, nullptr, author, made.box);
        made.avatar->setFixedSize(34, 34);
        made.row->addWidget(made.avatar, 0, Qt::AlignTop);
    } else {
        made.row->addWidget(fallback(made.box), 0, Qt::AlignTop);
    }
    return made;
}

// Gives `owner` a new layout with the card in it, so `owner` must not have a layout already and
// this is called once for each widget. The margins lie outside the card and are not part of its
// tappable area.
InteractiveCard *fillLetterCard(
    QWidget *owner, QWidget *box, double radius, const QString &name, const QMargins &margins, std::function<void()> onTap)
{
    auto *card = new InteractiveCard(box, std::move(onTap), radius, owner);
    card->setAccessibleName(name);
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(margins);
    outer->addWidget(card);
    return card;
}

void fillLetterRowCard(QWidget *rowWidget, QWidget *box, const QString &name, std::function<void()> onTap)
{
    // The radius matches the box from letterRowBox(), and the 4 px at the bottom separate one row
    // from the next.
    fillLetterCard(rowWidget, box, 8, name, QMargins(0, 0, 0, 4), std::move(onTap));
}

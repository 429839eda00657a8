/*
 * Builds the card for one movement in one of three forms: with placeholder bars, as a plain card
 * of text, or as an expandable card whose body lists the quotes. All three start from the same
 * text column, and the plain frame and the expandable card take their look from the same
 * decoration. The first two forms return early from the constructor, which leaves the expandable
 * pointer null. The quote rows are made by a callback handed to the expandable card, not by the
 * constructor itself.
 */
#include "features/commentary_summary/presentation/widgets/chapter_movement_card.h"

#include "features/commentary_summary/presentation/widgets/chapter_quote_row.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Asks for the decoration on each paint instead of storing it, so a repaint picks up the current
// app colours.
class ChapterPlainCardFrame : public QWidget
{
public:
    explicit ChapterPlainCardFrame(QWidget *parent)
        : QWidget(parent)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ConsensusCardDecoration look = ChapterMovementCard::decoration();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(look.border), 1));
        painter.setBrush(toQColor(look.fill));
        // A 1 px pen is centred on its path, so the half pixel inset keeps the whole border
        // inside: on a 100 px wide frame the path runs from 0.5 to 99.5 and the stroke from 0 to
        // 100.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look.radius, look.radius);
    }
};

// Returns a column without a parent; the caller must hand it to a card, which takes it into its
// own widget tree.
QWidget *movementTextColumn(const ChapterMovement &movement)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QFont range = fontPx(11, QFont::Bold);
    range.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    layout->addWidget(plainTextLabel(movement.rangeLabel().toUpper(), range, AppColors::textMuted(), column));
    layout->addSpacing(2);
    layout->addWidget(plainTextLabel(movement.title, fontPx(17, QFont::DemiBold), AppColors::text(), column, true));
    layout->addSpacing(6);
    layout->addWidget(plainTextLabel(movement.summary, fontPx(13.5), AppColors::text(), column, true));
    return column;
}

} // namespace

QWidget *chapterEyebrow(const QString &text, QWidget *parent, bool primary)
{
    QFont font = fontPx(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return plainTextLabel(text, font, primary ? AppColors::primary() : AppColors::textMuted(), parent);
}

ChapterSketchBar::ChapterSketchBar(double fraction, double height, QWidget *parent)
    : QWidget(parent)
    , m_fraction(fraction)
    , m_height(height)
{
    // Rounded up so that a fractional height still has room for the whole bar.
    setFixedHeight(int(std::ceil(height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ChapterSketchBar::sizeHint() const
{
    return QSize(200, int(std::ceil(m_height)));
}

void ChapterSketchBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    // The widget fills the width it is given and only the painted part is shortened: at 200 px a
    // fraction of 0.95 paints 190 px. Half the height as radius gives round ends.
    painter.drawRoundedRect(QRectF(0, 0, width() * m_fraction, m_height), m_height / 2, m_height / 2);
}

// Two widgets are nested so that the 8 px below lies outside the painted frame, while the 12 px
// padding lies inside it. Adding `content` to the inner layout makes it a child of the frame.
QWidget *chapterPlainCard(QWidget *content, QWidget *parent)
{
    auto *outer = new QWidget(parent);
    auto *outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(0, 0, 0, 8);
    auto *frame = new ChapterPlainCardFrame(outer);
    auto *inner = new QVBoxLayout(frame);
    inner->setContentsMargins(12, 12, 12, 12);
    inner->addWidget(content);
    outerLayout->addWidget(frame);
    return outer;
}

ConsensusCardDecoration ChapterMovementCard::decoration()
{
    return ConsensusCardDecoration{plainCardColor(), AppColors::border(), 14};
}

ChapterMovementCard::ChapterMovementCard(const ChapterMovement &movement, QString bookId, int chapter, bool sketch, QWidget *parent,
    LocationNavigator *navigator, TickerProvider *ticker)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Tested before the quotes, so a movement still being written shows the placeholder bars even
    // if it already has some.
    if (sketch) {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(movementTextColumn(movement));
        column->addSpacing(10);
        column->addWidget(new ChapterSketchBar(0.95, 10));
        column->addSpacing(6);
        column->addWidget(new ChapterSketchBar(0.70, 10));
        layout->addWidget(chapterPlainCard(content, this));
        return;
    }
    if (movement.quotes.isEmpty()) {
        layout->addWidget(chapterPlainCard(movementTextColumn(movement), this));
        return;
    }
    ConsensusExpandableCard::Parts parts;
    parts.decoration = decoration();
    parts.header = movementTextColumn(movement);
    parts.pill = ConsensusExpandableCard::kPillLabel;
    parts.name = movement.rangeLabel() + QStringLiteral(", ") + movement.title;
    // The movement and book id are captured by value because the body may be built after the
    // constructor's arguments are gone. The navigator is captured as a bare pointer, so it must
    // outlive the card.
    parts.expanded = [movement, bookId, chapter, navigator] {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 10, 0, 0);
        column->setSpacing(0);
        column->addWidget(chapterEyebrow(kTheirWords, body, true));
        for (const ChapterQuote &quote : movement.quotes) {
            // The spacing goes before each row, so it also separates the first quote from the
            // eyebrow.
            column->addSpacing(8);
            // A null portrait and an empty label make the row leave both out.
            column->addWidget(new ChapterQuoteRow(quote, bookId, chapter, nullptr, QString(), body, navigator));
        }
        return body;
    };
    m_expandable = new ConsensusExpandableCard(std::move(parts), this, ticker);
    layout->addWidget(m_expandable);
}

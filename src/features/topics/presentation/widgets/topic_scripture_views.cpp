/*
 * Draws the building blocks of the topic tabs: verse pills, book rows, the by-book list, the
 * passage card, the word/definition bar and the empty text. The pill, the book row and the bar
 * paint themselves, so their size hints, geometry helpers and paintEvent() repeat the same
 * paddings and fonts and have to change together. The others are assembled from child widgets in
 * their constructors. Tappable pieces report through a callback given at construction and do no
 * navigation themselves.
 */
#include "features/topics/presentation/widgets/topic_scripture_views.h"

#include "features/topics/domain/topic_detail_rules.h"
#include "services/bible/reference_format.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The chip paddings and gap are used both for measuring and for painting; a change made in only
// one of the two places would cut off the text or leave it off centre.
constexpr double kChipPadX = 11;
constexpr double kChipPadY = 6;
constexpr double kChipAuthorGap = 5;
// These widths and the bar height fix the columns of a book row. track() and paintEvent() both
// build on the widths, so labels, bars and counts line up from row to row.
constexpr int kBookLabelWidth = 104;
constexpr int kBookCountWidth = 30;
constexpr double kBookBarHeight = 8;

// Measuring and painting both take the font from here, which keeps the hinted width true to the
// drawn text.
QFont chipFont()
{
    return fontPx(12.5, QFont::DemiBold);
}

QFont chipCountFont()
{
    return fontPx(11, QFont::Bold);
}

// Text inside a tappable card: the card takes the taps.
QLabel *plainLabel(const QString &text, const QFont &font, Color color, QWidget *parent, bool wrap = true)
{
    QLabel *label = plainTextLabel(text, font, color, parent, wrap);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

// ---- Empty --------------------------------------------------------------------------

TopicScriptureEmpty::TopicScriptureEmpty(double px, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicScriptureEmpty"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 18, 0, 18);
    column->addWidget(plainLabel(kTopicScriptureEmpty, fontPx(px), AppColors::textMuted(), this));
}

// ---- Verse chip ---------------------------------------------------------------------

TopicVerseChip::TopicVerseChip(TopicVerseRef verse, Color group, bool muted, bool showCited, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_verse(std::move(verse))
    , m_look(topicVerseChipLook(group, muted, showCited, m_verse.authorCount))
    , m_citation(
          m_verse.bookLabel() + QLatin1Char(' ') + QString::number(m_verse.chapter) + QLatin1Char(':') + QString::number(m_verse.verse))
{
    // The initialisers of m_look and m_citation read m_verse after the argument has been moved
    // into it, so m_verse must stay declared before them.
    setObjectName(QStringLiteral("TopicVerseChip"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // label() needs m_look and m_citation, both of which are set by now.
    markAsSemanticButton(this, label());
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
}

QString TopicVerseChip::label() const
{
    return m_look.showsAuthors ? m_citation + QStringLiteral(" · ") + QString::number(m_verse.authorCount) : m_citation;
}

QSize TopicVerseChip::sizeHint() const
{
    // Adds up what paintEvent() draws from left to right. A citation of 80 px, the gap of 5 and a
    // count of 18.4 make 103.4; with 11 px of padding on both sides that is 125.4, rounded up to
    // 126. The count text has no leading space here, unlike in label(), because the gap stands in
    // for it.
    double width = QFontMetricsF(chipFont()).horizontalAdvance(m_citation);
    if (m_look.showsAuthors) {
        width += kChipAuthorGap
            + QFontMetricsF(chipCountFont()).horizontalAdvance(QStringLiteral("· ") + QString::number(m_verse.authorCount));
    }
    // The citation font alone sets the height, as it is the larger of the two.
    const double height = QFontMetricsF(chipFont()).height() + 2 * kChipPadY;
    return QSize(int(std::ceil(width + 2 * kChipPadX)), int(std::ceil(height)));
}

void TopicVerseChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1 px outline inside the widget and centred on whole pixels;
    // without it the outer half of the line would be clipped.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(m_look.outline), 1));
    // A pressed chip gets a fill 0.1 more opaque, capped at 1. The stored alpha runs from 0 to 255
    // and is first turned into a fraction: 51 becomes 0.2, and 0.3 when pressed.
    painter.setBrush(toQColor(isDown() ? m_look.fill.withOpacity(std::min(1.0, m_look.fill.a / 255.0 + 0.1)) : m_look.fill));
    // Half the height as radius makes the ends full semicircles at any font size.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(chipFont());
    painter.setPen(toQColor(m_look.label));
    const double citationWidth = QFontMetricsF(chipFont()).horizontalAdvance(m_citation);
    // The extra pixel leaves room for fractional text widths, so the last glyph is not cut.
    painter.drawText(QRectF(kChipPadX, 0, citationWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_citation);
    if (m_look.showsAuthors) {
        painter.setFont(chipCountFont());
        painter.setPen(toQColor(AppColors::primary()));
        // Left-aligned text makes only the left edge matter here: padding, citation width and gap,
        // the same sum as in sizeHint().
        painter.drawText(QRectF(kChipPadX + citationWidth + kChipAuthorGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("· ") + QString::number(m_verse.authorCount));
    }
}

// ---- Book row -----------------------------------------------------------------------

TopicBookRow::TopicBookRow(TopicBookCount book, Color colour, std::function<void()> onTap, QWidget *parent)
    : TopicsHoverButton(parent)
    , m_book(std::move(book))
    , m_colour(colour)
{
    setObjectName(QStringLiteral("TopicBookRow"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    markAsSemanticButton(this, m_book.label + QStringLiteral(", ") + QString::number(m_book.verses) + QStringLiteral(" verses"));
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
}

QSize TopicBookRow::sizeHint() const
{
    // The 20 px are 5 of outer space and 5 of inner padding, each above and below the text. A font
    // height of 15 gives a row of 35, of which the hover background covers 25.
    return QSize(360, int(std::ceil(QFontMetricsF(fontPx(12.5)).height() + 10 + 10)));
}

// The track is what remains between the name column and the count and chevron. It starts at 6 +
// 104 + 8 = 118 and ends 64 px before the right edge, so a row 360 px wide has a track from 118 to
// 296, 178 px long. Below a width of 182 the length is held at 0 instead of going negative.
QRectF TopicBookRow::track() const
{
    const double left = 6 + kBookLabelWidth + 8;
    const double right = width() - 6 - 16 - 4 - kBookCountWidth - 8;
    return QRectF(left, (height() - kBookBarHeight) / 2.0, std::max(0.0, right - left), kBookBarHeight);
}

QRectF TopicBookRow::filledBar() const
{
    // Starts from the track, so both share position and height and only the width is scaled. A
    // fraction of 0.5 on a 178 px track fills 89 px.
    QRectF bar = track();
    bar.setWidth(bar.width() * topicBookBarFraction(m_book.share));
    return bar;
}

void TopicBookRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The row itself keeps 5 px above and below its content.
    const QRectF inner = QRectF(rect()).adjusted(0, 5, 0, -5);
    if (hovered() || isDown()) {
        painter.setPen(Qt::NoPen);
        // Pressed wins over hovered: the tint is twice as strong while the button is down.
        painter.setBrush(toQColor(AppColors::primary().withOpacity(isDown() ? 0.12 : 0.06)));
        painter.drawRoundedRect(inner, 6, 6);
    }
    const QFont labelFont = fontPx(12.5);
    painter.setFont(labelFont);
    painter.setPen(toQColor(AppColors::text()));
    const QFontMetricsF metrics(labelFont);
    // A name wider than its column is shortened with an ellipsis, so it cannot run into the bar.
    painter.drawText(QRectF(6, inner.top(), kBookLabelWidth, inner.height()), Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(m_book.label, Qt::ElideRight, kBookLabelWidth));
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    painter.drawRoundedRect(track(), 4, 4);
    painter.setBrush(toQColor(m_colour));
    // Has to follow the track, which would otherwise cover it.
    painter.drawRoundedRect(filledBar(), 4, 4);
    // Qt 6.4 cannot ask for tabular figures; the UI fonts' digits are tabular already.
    painter.setFont(fontPx(11.5));
    painter.setPen(toQColor(AppColors::textSecondary()));
    // The count is right-aligned against the chevron's column. At a width of 360 its box spans 304
    // to 334, 8 px after the track's end at 296.
    const double countRight = width() - 6 - 16 - 4;
    painter.drawText(QRectF(countRight - kBookCountWidth, inner.top(), kBookCountWidth, inner.height()), Qt::AlignRight | Qt::AlignVCenter,
        QString::number(m_book.verses));
    MaterialIcons::paint(painter, QRectF(width() - 6 - 16, (height() - 16) / 2.0, 16, 16), QStringLiteral("chevron_right"),
        toQColor(AppColors::textMuted()), 16);
}

// ---- By book ------------------------------------------------------------------------

TopicScriptureByBook::TopicScriptureByBook(
    const TopicScriptureSources &sources, QString topicId, Color colour, std::function<void(const QString &)> navigate, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicScriptureByBook"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QList<TopicBookCount> books = topicScriptureByBook(sources);
    // Without any book the headline carries the same text the empty widget shows, and rows()
    // returns an empty list.
    if (books.isEmpty()) {
        m_headline = kTopicScriptureEmpty;
        column->addWidget(new TopicScriptureEmpty(12.5, this));
        return;
    }
    m_headline = topicScriptureByBookSummary(books);
    column->addWidget(plainLabel(m_headline, fontPx(12.5), AppColors::textSecondary(), this));
    column->addSpacing(10);
    for (const TopicBookCount &book : books) {
        // Each row gets its own location, worked out now and copied into its handler together with
        // the callback, so a tap needs nothing from this loop or from the sources.
        column->addWidget(new TopicBookRow(
            book, colour,
            [navigate, location = topicBookInsightsLocation(book.bookId, topicId)] {
                if (navigate) {
                    navigate(location);
                }
            },
            this));
    }
}

QList<TopicBookRow *> TopicScriptureByBook::rows() const
{
    // The rows were created with this view as parent, so a search of its direct children finds
    // them.
    return findChildren<TopicBookRow *>(QString(), Qt::FindDirectChildrenOnly);
}

// ---- Passage card -------------------------------------------------------------------

TopicPassageCard::TopicPassageCard(const BiblePassage &passage, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_reference(formatReference(passage))
{
    setObjectName(QStringLiteral("TopicPassageCard"));
    auto *box = new DecoratedBox(gradientCardDecoration(12));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 12, 12);
    row->setSpacing(12);
    auto *icon = new QLabel(box);
    icon->setPixmap(MaterialIcons::icon(QStringLiteral("menu_book"), toQColor(AppColors::primary()), 22).pixmap(22, 22));
    icon->setFixedSize(22, 22);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Wrapping is off, so the reference keeps to one line.
    texts->addWidget(plainLabel(m_reference, fontPx(16, QFont::Bold), AppColors::text(), box, false));
    auto *text = new ElidedTextLabel(passage.text, fontPx(14), toQColor(AppColors::textMuted()), 2, 1.3, box);
    // This label is not made by plainLabel(), so it needs the attribute set here to let taps
    // through to the card.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(text);
    row->addLayout(texts, 1);
    auto *chevron = new QLabel(box);
    chevron->setPixmap(MaterialIcons::icon(QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), 20).pixmap(20, 20));
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    auto *card = new InteractiveCard(box, std::move(onTap), 12, this);
    // The inner card is marked, not this wrapper, because the card is what takes the tap; it is
    // announced by its reference.
    markAsSemanticButton(card, m_reference);
    auto *outer = new QVBoxLayout(this);
    // The 12 px lie below the card but inside this widget: they separate stacked cards and do not
    // react to taps.
    outer->setContentsMargins(0, 0, 0, 12);
    outer->addWidget(card);
}

// ---- Word vs definition -------------------------------------------------------------

TopicWordDefinitionSplit::TopicWordDefinitionSplit(int words, int definitions, QWidget *parent)
    : QWidget(parent)
    , m_words(words)
    , m_definitions(definitions)
{
    setObjectName(QStringLiteral("TopicWordDefinitionSplit"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The height is fixed once from the fonts as they are at construction. The width stays free,
    // and the bar stretches with it.
    setFixedHeight(sizeHint().height());
}

double TopicWordDefinitionSplit::wordFraction() const
{
    const int total = m_words + m_definitions;
    // The cast comes before the division, since integer division would turn 3 of 4 into 0 instead
    // of 0.75. The check on the total avoids dividing by zero.
    return total > 0 ? double(m_words) / total : 0;
}

QSize TopicWordDefinitionSplit::sizeHint() const
{
    const double caption = QFontMetricsF(fontPx(10, QFont::Black)).height();
    const double legend = QFontMetricsF(fontPx(12)).height();
    // Caption, gap of 8, bar of 10, gap of 8, legend: with font heights of 12 and 15 that is 53
    // px. barRect() and paintEvent() place their parts by the same numbers.
    return QSize(320, int(std::ceil(caption + 8 + 10 + 8 + legend)));
}

QRectF TopicWordDefinitionSplit::barRect() const
{
    const double caption = QFontMetricsF(fontPx(10, QFont::Black)).height();
    return QRectF(0, caption + 8, width(), 10);
}

void TopicWordDefinitionSplit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont caption = fontPx(10, QFont::Black);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    painter.setFont(caption);
    painter.setPen(toQColor(AppColors::textMuted()));
    // Measured without the letter spacing, which widens the text but does not change its height,
    // so the result matches barRect().
    const double captionHeight = QFontMetricsF(fontPx(10, QFont::Black)).height();
    painter.drawText(QRectF(0, 0, width(), captionHeight), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("WORD vs DEFINITION"));

    const QRectF bar = barRect();
    QPainterPath clip;
    clip.addRoundedRect(bar, 6, 6);
    painter.save();
    // The clip rounds the outer corners of the two plain rectangles while their seam stays
    // straight. It must be undone by restore() before the legend, which lies below the bar and
    // would be clipped away.
    painter.setClipPath(clip);
    // At a width of 320 with 3 words and 1 definition, 240 px are amber and the other 80 teal.
    const double amber = bar.width() * wordFraction();
    painter.fillRect(QRectF(bar.left(), bar.top(), amber, bar.height()), toQColor(kWordColour));
    painter.fillRect(QRectF(bar.left() + amber, bar.top(), bar.width() - amber, bar.height()), toQColor(kDefinitionColour));
    painter.restore();

    const QFont legend = fontPx(12);
    painter.setFont(legend);
    const QFontMetricsF metrics(legend);
    const double top = bar.bottom() + 8;
    const double lineHeight = metrics.height();
    double x = 0;
    // Draws one dot with its text and moves x on, which it captures by reference, so call order is
    // the order on screen. With a text 50 px wide the first dot starts at 0, its text at 15 and
    // the next dot at 15 + 50 + 16 = 81.
    const auto key = [&](Color colour, const QString &text) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(colour));
        // Centres the 9 px dot on the text line: a line height of 15 puts it 3 px down.
        painter.drawEllipse(QRectF(x, top + (lineHeight - 9) / 2, 9, 9));
        x += 9 + 6;
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(x, top, metrics.horizontalAdvance(text) + 1, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += metrics.horizontalAdvance(text) + 16;
    };
    key(kWordColour, QStringLiteral("Word · ") + QString::number(m_words));
    key(kDefinitionColour, QStringLiteral("Definition · ") + QString::number(m_definitions));
}

/*
 * Lays out and paints the artwork block that unfolds inline: a column of plate cards with a hide
 * button below. InlinePlateMotion turns one controller value into size, spread, fade and settle,
 * which the block reads whenever it is measured or painted. Cards lay out their text for a given
 * width and keep the result, so measuring, hit testing and painting share the same numbers. All
 * rectangles are worked out for the fully open block, relative to its top left corner; the motion
 * only changes the reported height and how the painting is transformed.
 */
#include "features/plates/presentation/widgets/inline_plate_block.h"

#include "features/plates/application/plate_index.h"
#include "features/plates/application/plate_thumb_source.h"
#include "features/plates/presentation/widgets/plate_thumb.h"
#include "features/plates/presentation/widgets/plate_viewer_sheet.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/picture_loader.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/text_line_layout.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr double kPlateCardPadX = 13.0;
constexpr double kPlateCardPadTop = 12.0;
constexpr double kPlateCardPadBottom = 13.0;
constexpr double kPlateChipPadX = 10.0;
constexpr double kPlateChipPadY = 5.0;
constexpr double kPlateChipIcon = 13.0;
constexpr double kPlateChipGap = 6.0;
constexpr double kPlateButtonPadX = 10.0;
constexpr double kPlateButtonIcon = 18.0;
constexpr double kPlateButtonHeight = 32.0;

// The second value, 1.28, lies above 1, so the curve runs slightly past its end before it comes
// back, and the block briefly grows taller than its content.
const Curve &plateSizeForward()
{
    static const Curve curve = Curve::cubic(0.34, 1.28, 0.64, 1.0);
    return curve;
}

QFont plateTitleFont()
{
    QFont font = fontPx(11.5, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

QFont plateChipFont()
{
    return fontPx(12.0, QFont::Bold);
}

// One wrapped paragraph of the card at a fixed line height (the font size × `lineHeight`).
struct PlateParagraph
{
    std::unique_ptr<QTextLayout> layout;
    QColor colour;
    double height = 0.0;

    // Each line takes the same step, and the difference to the font's own height is split above
    // and below. At 13.5 pixels and a line height of 1.5 the step is 20.25; a font 16 high then
    // gets a lead of 2.125.
    static PlateParagraph make(const QString &text, const QFont &font, double lineHeight, QColor colour, double width)
    {
        PlateParagraph paragraph;
        paragraph.layout = std::make_unique<QTextLayout>(text, font);
        paragraph.colour = colour;
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WordWrap);
        paragraph.layout->setTextOption(option);
        const double step = fontPxOf(font) * lineHeight;
        const double lead = (step - QFontMetricsF(font).height()) / 2.0;
        paragraph.height = layOutEvenLines(*paragraph.layout, width, 0.0, step, lead);
        return paragraph;
    }
};

} // namespace

// ---- motion

InlinePlateMotion::InlinePlateMotion(TickerProvider &ticker, std::chrono::milliseconds duration, bool expanded)
    : m_controller(std::make_unique<AnimationController>(ticker, duration))
    , m_duration(duration)
    , m_expanded(false)
{
    connect(m_controller.get(), &AnimationController::valueChanged, this, &ReaderPlateMotion::changed);
    // Folding is over when the controller is back at its start. The flag is checked too, so a
    // controller at rest while the block is meant to be open reports nothing.
    connect(m_controller.get(), &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        if (status == AnimationStatus::Dismissed && !m_expanded) {
            Q_EMIT closed();
        }
    });
    // The flag starts as false, so this call is not taken for a repeat and really starts the
    // opening.
    if (expanded) {
        setExpanded(true);
    }
}

InlinePlateMotion::~InlinePlateMotion() = default;

// Opens or folds the block; asking for the state it already has does nothing. A call during a
// running animation turns it round from the current value.
void InlinePlateMotion::setExpanded(bool expanded)
{
    if (expanded == m_expanded) {
        return;
    }
    // Set before the controller is touched, because its signals can fire inside the calls below
    // and their handlers read this flag.
    m_expanded = expanded;
    // Asked at every change, so a new motion preference applies from the next opening or folding.
    // A duration of zero means no animation, and the value is then set directly.
    m_controller->setDuration(std::chrono::milliseconds(MotionPolicy::duration(int(m_duration.count()))));
    m_controller->setReverseDuration(std::chrono::milliseconds(MotionPolicy::duration(int(m_duration.count() * kCloseShare))));
    if (expanded) {
        if (m_controller->duration().count() == 0) {
            m_controller->setValue(1.0);
        } else {
            m_controller->forward();
        }
    } else if (m_controller->reverseDuration()->count() == 0) {
        // Setting the value reports the fold when it moves; already folded, say so here.
        const bool moves = m_controller->value() != 0.0;
        m_controller->setValue(0.0);
        if (!moves) {
            Q_EMIT closed();
        }
    } else {
        m_controller->reverse();
    }
}

// The share of the full height shown, with one curve for opening and another for folding. It can
// exceed 1 for a moment while opening.
double InlinePlateMotion::size() const
{
    const double t = m_controller->value();
    return m_expanded ? plateSizeForward().transform(t) : Curves::easeInCubic().transform(t);
}

// The share of the width, running from 0.06 to 1, so the block starts as a narrow strip and not as
// nothing.
double InlinePlateMotion::spread() const
{
    const double t = m_controller->value();
    const double eased = m_expanded ? Curves::easeOutCubic().transform(t) : Curves::easeInCubic().transform(t);
    return 0.06 + 0.94 * eased;
}

// Opening reaches full opacity at 0.7 of the way, so a value of 0.35 gives the ease-out curve at
// its half. Folding runs from 1 down to 0.4, where the block is already invisible while the height
// goes on shrinking to zero.
double InlinePlateMotion::fade() const
{
    const double t = m_controller->value();
    if (m_expanded) {
        return t >= 0.7 ? 1.0 : Curves::easeOut().transform(t / 0.7);
    }
    return t <= 0.4 ? 0.0 : Curves::easeIn().transform((t - 0.4) / 0.6);
}

// A share of the full height, negative for upwards: a block 400 high starts 12 above its place and
// arrives there as the size reaches 1.
double InlinePlateMotion::settle() const
{
    return -0.03 * (1.0 - size());
}

// ---- passage chip

QSizeF PlatePassageChip::size(const PlateEntry &entry)
{
    const QFontMetricsF metrics(plateChipFont());
    return QSizeF(kPlateChipPadX + kPlateChipIcon + kPlateChipGap + metrics.horizontalAdvance(entry.ref) + kPlateChipPadX,
        kPlateChipPadY + std::max(kPlateChipIcon, metrics.height()) + kPlateChipPadY);
}

void PlatePassageChip::paint(QPainter &painter, const PlateEntry &entry, QPointF topLeft)
{
    const QRectF chip(topLeft, size(entry));
    QColor tint = toQColor(AppColors::primary());
    tint.setAlphaF(0.1);
    QPainterPath shape;
    shape.addRoundedRect(chip, 7.0, 7.0);
    painter.fillPath(shape, tint);
    const QColor primary = toQColor(AppColors::primary());
    MaterialIcons::paint(painter, QRectF(chip.left() + kPlateChipPadX, chip.top(), kPlateChipIcon, chip.height()),
        QStringLiteral("menu_book"), primary, kPlateChipIcon);
    painter.setFont(plateChipFont());
    painter.setPen(primary);
    painter.drawText(chip.adjusted(kPlateChipPadX + kPlateChipIcon + kPlateChipGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, entry.ref);
}

QString PlatePassageChip::location(const PlateEntry &entry)
{
    // For a plate without a verse the location names verse 1 with flash off; with verse 5 it names
    // 5 with flash on.
    BibleAtOptions options;
    // A whole chapter lands on its first verse without singling it out.
    options.flash = entry.verse.has_value();
    return bibleAtLocation(entry.bookId, entry.chapter, entry.verse.value_or(1), options);
}

// Does nothing without a context or when no router is found for it.
void PlatePassageChip::open(const PlateEntry &entry, QWidget *context)
{
    if (AppRouter *router = context ? routerOf(context) : nullptr) {
        router->go(location(entry));
    }
}

// ---- card

struct PlateCard::Layout
{
    double width = -1.0;
    PlateParagraph title;
    std::optional<PlateParagraph> caption;
    PlateParagraph credit;
    std::optional<PlateParagraph> provenance;
    PlateParagraph collection;
    double chipTop = 0.0;
    double height = 0.0;
};

PlateCard::PlateCard(PlateEntry entry, std::optional<QString> caption)
    : m_entry(std::move(entry))
    , m_caption(std::move(caption))
{ }

// Defaulted here, below the definition of Layout, where a held layout can be destroyed or
// replaced.
PlateCard::~PlateCard() = default;
PlateCard::PlateCard(PlateCard &&) noexcept = default;
PlateCard &PlateCard::operator=(PlateCard &&) noexcept = default;

// The card's texts from top to bottom. The order and the conditions match those in layoutFor, so a
// change to one belongs in the other.
QStringList PlateCard::lines() const
{
    QStringList lines{m_entry.title.toUpper()};
    if (m_caption) {
        lines.append(*m_caption);
    }
    lines.append(m_entry.credit());
    if (!m_entry.provenance().isEmpty()) {
        lines.append(m_entry.provenance());
    }
    lines.append(m_entry.collection() + QStringLiteral(" · ") + m_entry.licence);
    return lines;
}

// Keeps the layout of the last width only. A call with another width replaces it, so the returned
// reference must not be held across such a call.
const PlateCard::Layout &PlateCard::layoutFor(double width) const
{
    if (m_layout && m_layout->width == width) {
        return *m_layout;
    }
    auto layout = std::make_unique<Layout>();
    layout->width = width;
    // Kept at 1 or more, so a card narrower than its padding still gets a usable line width.
    const double inner = std::max(1.0, width - 2 * kPlateCardPadX);
    const QColor text = toQColor(AppColors::text());
    const QColor secondary = toQColor(AppColors::textSecondary());
    // Runs down the card as paragraphs are added. With a title 16 high, a credit of 18 and a
    // collection line of 18, and nothing optional, it ends 76 below the picture's bottom edge, and
    // the chip starts at 86.
    double y = kPictureHeight + kPlateCardPadTop;
    layout->title = PlateParagraph::make(m_entry.title.toUpper(), plateTitleFont(), 1.35, text, inner);
    y += layout->title.height;
    if (m_caption) {
        layout->caption = PlateParagraph::make(*m_caption, fontPx(13.5), 1.5, text, inner);
        y += 7.0 + layout->caption->height;
    }
    layout->credit = PlateParagraph::make(m_entry.credit(), fontPx(12.5, QFont::Bold), 1.45, text, inner);
    y += 9.0 + layout->credit.height;
    if (const QString provenance = m_entry.provenance(); !provenance.isEmpty()) {
        layout->provenance = PlateParagraph::make(provenance, fontPx(12.5), 1.45, secondary, inner);
        y += 3.0 + layout->provenance->height;
    }
    layout->collection
        = PlateParagraph::make(m_entry.collection() + QStringLiteral(" · ") + m_entry.licence, fontPx(12.5), 1.45, secondary, inner);
    y += 3.0 + layout->collection.height;
    layout->chipTop = y + 10.0;
    layout->height = layout->chipTop + PlatePassageChip::size(m_entry).height() + kPlateCardPadBottom;
    m_layout = std::move(layout);
    return *m_layout;
}

double PlateCard::height(double width) const
{
    return layoutFor(width).height;
}

QRectF PlateCard::pictureRect(const QRectF &card) const
{
    return QRectF(card.left(), card.top(), card.width(), kPictureHeight);
}

QRectF PlateCard::chipRect(const QRectF &card) const
{
    return QRectF(QPointF(card.left() + kPlateCardPadX, card.top() + layoutFor(card.width()).chipTop), PlatePassageChip::size(m_entry));
}

// Paints from the same layout that gave the height, with the picture or its placeholder at the
// top.
void PlateCard::paint(QPainter &painter, const QRectF &card, const QImage &picture, bool loading) const
{
    const Layout &layout = layoutFor(card.width());
    QPainterPath shape;
    // Moved in by half a pixel, so the border one pixel wide stays within the card's rectangle.
    shape.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(shape, toQColor(AppColors::surface()));
    painter.save();
    // Rounds off the picture's upper corners. The clip is lifted before the border is drawn, which
    // would otherwise lose its outer half.
    painter.setClipPath(shape);
    const QRectF pictureBox = pictureRect(card);
    if (picture.isNull()) {
        PlateThumb::paintPlaceholder(painter, pictureBox, loading);
    } else {
        PlateThumb::paintImage(painter, pictureBox, picture, PlateThumb::Fit::cover, QPointF(0, 0));
    }
    painter.restore();
    painter.setPen(QPen(toQColor(AppColors::border()), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);

    const double x = card.left() + kPlateCardPadX;
    double y = card.top() + kPictureHeight + kPlateCardPadTop;
    // The gaps passed below must equal those added in layoutFor (7, 9, 3 and 3), or the text would
    // drift away from the chip, whose place comes from the layout.
    const auto draw = [&](const PlateParagraph &paragraph, double gap) {
        y += gap;
        painter.setPen(paragraph.colour);
        paragraph.layout->draw(&painter, QPointF(x, y));
        y += paragraph.height;
    };
    draw(layout.title, 0.0);
    if (layout.caption) {
        draw(*layout.caption, 7.0);
    }
    draw(layout.credit, 9.0);
    if (layout.provenance) {
        draw(*layout.provenance, 3.0);
    }
    draw(layout.collection, 3.0);
    PlatePassageChip::paint(painter, m_entry, QPointF(x, card.top() + layout.chipTop));
}

// ---- block

InlinePlateBlock::InlinePlateBlock(QList<PlateEntry> plates, std::shared_ptr<const ReaderPlateMotion> motion, double devicePixelRatio)
    : m_plates(std::move(plates))
    , m_motion(std::move(motion))
    , m_decodeWidth(PlateThumb::decodeWidth(devicePixelRatio))
{
    const PlateIndex &index = PlateIndex::instance();
    // Cards, sources and plates share one index, which painting and pressing rely on. Captions and
    // sources are looked up once here, so the block shows what was known when it was made.
    for (const PlateEntry &plate : m_plates) {
        m_cards.emplace_back(plate, index.captionFor(plate));
        m_sources.append(plateThumbSource(plate));
    }
}

InlinePlateBlock::~InlinePlateBlock() = default;

// Stacks the cards at full height; the gap goes between cards, not above the first one.
QList<QRectF> InlinePlateBlock::cardRects(double width) const
{
    QList<QRectF> rects;
    double y = kAbove;
    for (size_t i = 0; i < m_cards.size(); ++i) {
        y += i > 0 ? kCardGap : 0.0;
        const double h = m_cards[i].height(width);
        rects.append(QRectF(0, y, width, h));
        y += h;
    }
    return rects;
}

QRectF InlinePlateBlock::buttonRect(double width) const
{
    const QList<QRectF> cards = cardRects(width);
    // Without cards the button sits directly below the top margin.
    const double top = (cards.isEmpty() ? kAbove : cards.last().bottom()) + kButtonGap;
    const QFontMetricsF label(fontPx(13.0, QFont::Bold));
    return QRectF(0.0, top,
        kPlateButtonPadX + kPlateButtonIcon + 4.0 + label.horizontalAdvance(QStringLiteral("Hide artwork")) + kPlateButtonPadX,
        kPlateButtonHeight);
}

double InlinePlateBlock::contentHeight(double width) const
{
    return buttonRect(width).bottom() + kBelow;
}

// The height the block takes up at this moment: content 400 high at size 0.5 gives 200. With a
// motion of another type, or none, the block counts as fully open.
double InlinePlateBlock::height(double width) const
{
    const auto *motion = dynamic_cast<const InlinePlateMotion *>(m_motion.get());
    return contentHeight(width) * (motion ? std::max(0.0, motion->size()) : 1.0);
}

// Takes the point relative to the block's top left corner and tests it against the fully open
// layout. False means that neither a picture nor a chip was hit; a press on the hide button also
// ends up there, so the caller has to test buttonRect itself.
bool InlinePlateBlock::press(QPointF point, double width, QWidget *context) const
{
    const QList<QRectF> rects = cardRects(width);
    for (qsizetype i = 0; i < rects.size(); ++i) {
        if (m_cards[size_t(i)].pictureRect(rects[i]).contains(point)) {
            fireAndForget(PlateViewerSheet::open(context, m_plates, int(i)), QStringLiteral("InlinePlateBlock"));
            return true;
        }
        if (m_cards[size_t(i)].chipRect(rects[i]).contains(point)) {
            PlatePassageChip::open(m_plates[i], context);
            return true;
        }
    }
    return false;
}

void InlinePlateBlock::paint(QPainter &painter, QPointF topLeft, double width) const
{
    const auto *motion = dynamic_cast<const InlinePlateMotion *>(m_motion.get());
    const double full = contentHeight(width);
    const double shown = height(width);
    // While folding, the fade reaches zero before the height does, and from then on nothing is
    // painted or requested.
    if (shown <= 0.0 || (motion && motion->fade() <= 0.0)) {
        return;
    }
    painter.save();
    painter.translate(topLeft);
    // Revealed from the top edge, faded, spread sideways about the top centre and settled
    // from a little above its place.
    painter.setClipRect(QRectF(0, 0, width, shown), Qt::IntersectClip);
    if (motion) {
        // Multiplied into the painter's opacity, so a fade set by the caller is kept.
        painter.setOpacity(painter.opacity() * std::clamp(motion->fade(), 0.0, 1.0));
        // Moves the origin to the middle, scales and moves it back, so the block widens evenly to
        // both sides: at width 300 and spread 0.5 it covers 75 to 225. The clip was set before
        // this and is not scaled along.
        painter.translate(width / 2.0, motion->settle() * full);
        painter.scale(std::clamp(motion->spread(), 0.0, 1.0), 1.0);
        painter.translate(-width / 2.0, 0.0);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    PictureLoader &pictures = PictureLoader::instance();
    const QList<QRectF> rects = cardRects(width);
    for (qsizetype i = 0; i < rects.size(); ++i) {
        PictureLoader::Picture picture;
        // Without a source there is nothing to request, and marking it failed makes the card paint
        // its placeholder as not loading.
        if (m_sources[i].isEmpty()) {
            picture.status = PictureLoader::Status::failed;
        } else {
            picture = pictures.request(m_sources[i], m_decodeWidth);
        }
        m_cards[size_t(i)].paint(painter, rects[i], picture.image, picture.status == PictureLoader::Status::loading);
    }
    // Drawn under the same transform and opacity as the cards, so the button moves and fades with
    // them.
    const QRectF button = buttonRect(width);
    const QColor primary = toQColor(AppColors::primary());
    MaterialIcons::paint(painter, QRectF(button.left() + kPlateButtonPadX, button.top(), kPlateButtonIcon, button.height()),
        QStringLiteral("expand_less"), primary, kPlateButtonIcon);
    painter.setFont(fontPx(13.0, QFont::Bold));
    painter.setPen(primary);
    painter.drawText(button.adjusted(kPlateButtonPadX + kPlateButtonIcon + 4.0, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Hide artwork"));
    painter.restore();
}

/*
 * Measures and paints the rows around a letter's text: the head card, the credits card, a gap or
 * message, and a wrapper that insets another row. In each row layout() works out the sizes that
 * paint() and accessibleNodes() rely on, so it has to run before them. The head card also carries
 * live widgets: widget() builds an overlay on its first call, and placeOverlay() sets its children
 * on the rectangles that layout() computed. Both methods end in placeOverlay(), so the children
 * land in place whichever of the two runs first.
 */
#include "features/letters/presentation/screens/reader/letter_reader_masthead.h"

#include "features/letters/presentation/widgets/letter_download_buttons.h"

#include "features/letters/presentation/widgets/letter_portrait_flight_views.h"
#include "models/letters/tradition_color.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/looping_vector_animation.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

// Breaks the text into lines of one common pitch and returns their total height, leaving the
// layout ready to draw. At a pixel size of 18 and a lineHeight of 1.25 the pitch is 22.5, so three
// lines take 67.5, unless the font's own line height is larger.
double layoutMastheadText(QTextLayout &layout, const QString &text, const QFont &font, double lineHeight, double width, bool centred)
{
    layout.setText(text);
    layout.setFont(font);
    QTextOption option;
    // A single word wider than the column is broken inside the word instead of running out of the
    // card.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    layout.setTextOption(option);
    const double pitch = fontPxOf(font) * lineHeight;
    double y = 0.0;
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // The line gets its text only once it has a width, so its height is read after this call.
        line.setLineWidth(std::max(1.0, width));
        // A line taller than the pitch keeps its full height, so lines never overlap. Spare room
        // is split above and below: a pitch of 22.5 with a 21 high line moves the line down by
        // 0.75.
        const double height = std::max(pitch, line.height());
        line.setPosition(QPointF(0, y + (height - line.height()) / 2.0));
        y += height;
    }
    layout.endLayout();
    return y;
}

// The cross shown while the author has no portrait: a gold outline on a soft glow.
void paintMastheadCross(QPainter &painter, const QRectF &box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c = box.center();
    QRadialGradient glow(c, box.width() / 2.0);
    glow.setColorAt(0.0, QColor(0xE7, 0xB8, 0x4B, 90));
    glow.setColorAt(1.0, QColor(0xE7, 0xB8, 0x4B, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(box);
    const double w = box.width() * 0.16;
    QPainterPath cross;
    // The bars scale with the box. For a box of 96 the upright is 15.36 wide and 65.28 high, and
    // the crossbar is 49.92 wide and starts 32.64 below the top.
    cross.addRect(QRectF(c.x() - w / 2, box.top() + box.height() * 0.16, w, box.height() * 0.68));
    cross.addRect(QRectF(c.x() - box.width() * 0.26, box.top() + box.height() * 0.34, box.width() * 0.52, w));
    painter.setBrush(QColor(0xE7, 0xB8, 0x4B, 60));
    painter.setPen(QPen(QColor(0xE7, 0xB8, 0x4B), 2.0));
    // Merging the two bars into one outline keeps the pen from drawing their edges inside the
    // crossing.
    painter.drawPath(cross.simplified());
    painter.restore();
}

} // namespace

// Prepares everything that doesn't depend on a width; breaking lines waits for layout(). An
// optional field that is absent or empty adds no block, so it leaves no gap either. The order of
// the add calls is the order in which the blocks are laid out, painted and reported.
LetterReaderMasthead::LetterReaderMasthead(Letter letter, std::optional<QString> portraitPath, double padLeft, double padRight)
    : m_letter(std::move(letter))
    , m_portraitPath(std::move(portraitPath))
    , m_padLeft(padLeft)
    , m_padRight(padRight)
{
    const QColor muted = toQColor(AppColors::textMuted());
    auto add = [this](QString text, QFont font, QColor color, double lineHeight, double gap) {
        // QTextLayout can't be copied, so a block holds it by shared pointer and can still be
        // moved or copied inside the vector.
        m_blocks.push_back(Block{std::move(text), std::move(font), std::move(color), lineHeight, gap, std::make_shared<QTextLayout>()});
    };
    m_chipText = m_letter.tradition;
    m_chipFont = fontPx(11, QFont::Bold);
    // A subcategory of spaces only counts as absent; otherwise the text is kept untrimmed.
    if (m_letter.subcategory && !m_letter.subcategory->trimmed().isEmpty()) {
        m_subcategory = m_letter.subcategory;
    }
    add(m_letter.title, fontPx(18, QFont::ExtraBold), toQColor(AppColors::text()), 1.25, 10);
    add(m_letter.author, fontPx(14, QFont::DemiBold), toQColor(AppColors::textSecondary()), 1.2, 6);
    if (m_letter.authorDates && !m_letter.authorDates->isEmpty()) {
        add(*m_letter.authorDates, fontPx(12), muted, 1.2, 0);
    }
    if (m_letter.recipient && !m_letter.recipient->isEmpty()) {
        QFont italic = fontPx(13);
        italic.setItalic(true);
        add(QStringLiteral("to ") + *m_letter.recipient, italic, toQColor(AppColors::textSecondary()), 1.2, 4);
    }
    if (const auto year = m_letter.formattedYear()) {
        add(*year, fontPx(12), muted, 1.2, 4);
    }
    if (m_letter.description && !m_letter.description->isEmpty()) {
        add(*m_letter.description, fontPx(13), toQColor(AppColors::textSecondary()), 1.45, 10);
    }
}

LetterReaderMasthead::~LetterReaderMasthead() = default;

// Builds the overlay on the first call and returns the same widget afterwards; m_overlay keeps the
// ownership. Until then the accessors for the portrait target, the cross and the buttons return
// null, and paint() draws its own still cross.
QWidget *LetterReaderMasthead::widget()
{
    if (!m_overlay) {
        // Read once per run; every masthead plays the same cross.
        static const std::optional<VectorAnimation> cross = LoopingVectorAnimation::load(kCrossAsset);
        m_overlay = std::make_unique<QWidget>();
        m_overlay->setObjectName(QStringLiteral("letterMastheadOverlay"));
        // Qt must not fill the overlay's background, as the card painted by paint() has to show
        // through.
        m_overlay->setAttribute(Qt::WA_NoSystemBackground);
        QWidget *fallback = nullptr;
        // An empty load result is kept by the static too, so it isn't tried again. In that case
        // m_cross stays null and the portrait target gets no fallback widget.
        if (cross) {
            m_cross = new LoopingVectorAnimation(cross);
            m_cross->setFixedSize(int(kPortrait), int(kPortrait));
            fallback = m_cross;
        }
        m_target = new LetterPortraitTarget(
            m_letter.id, m_portraitPath, traditionColor(m_letter.tradition), kPortrait, fallback, m_letter.author, m_overlay.get());
        // Mouse events over the portrait go to whatever lies beneath it.
        m_target->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_textDownload = new LetterDownloadButton(m_letter.id, LetterDownloadPart::text, kDownloadIcon, {}, m_overlay.get());
        m_audioDownload = new LetterDownloadButton(m_letter.id, LetterDownloadPart::audio, kDownloadIcon, {}, m_overlay.get());
        // A button that turns busy, hidden or shown again changes its width: the row is
        // placed again from the end.
        for (LetterDownloadButton *button : {m_textDownload, m_audioDownload}) {
            // The overlay is the context object, so the connection ends with it and the lambda
            // can't run once the overlay is gone.
            QObject::connect(button, &LetterDownloadButton::sizeChanged, m_overlay.get(), [this] { placeOverlay(); });
        }
        // If layout() has already run, this puts the children in place now; if not, the first
        // layout() places them again with real sizes.
        placeOverlay();
    }
    return m_overlay.get();
}

void LetterReaderMasthead::placeOverlay()
{
    if (!m_overlay) {
        return;
    }
    // The stored rectangles start at the card's left edge, so the page padding is added here, just
    // as paint() adds it to its origin.
    m_target->setGeometry(m_portrait.translated(m_padLeft, 0).toAlignedRect());
    // Right to left from the content's end, centred on the chip row.
    double right = m_padLeft + m_width - kPad;
    // The audio button takes the end and the text button stands before it. With a card 400 wide,
    // no padding and two hints of 34, the row ends at 384, audio starts at 350 and text at 316.
    for (LetterDownloadButton *button : {m_audioDownload, m_textDownload}) {
        const QSize size = button->sizeHint();
        right -= size.width();
        button->setGeometry(
            int(std::round(right)), int(std::round(m_chip.center().y() - size.height() / 2.0)), size.width(), size.height());
    }
}

// Takes the full row width with the page padding and returns the row's height; m_width keeps the
// card's width alone.
double LetterReaderMasthead::layout(double fullWidth)
{
    const double width = std::max(1.0, fullWidth - m_padLeft - m_padRight);
    // The texts don't change after construction, so an unchanged width can reuse the last height.
    // m_width starts at -1 and width is at least 1, so the first call always does the work.
    if (width == m_width) {
        return m_height;
    }
    m_width = width;
    const double left = kBar + kPad;
    // The bar takes room on the left only. A card 400 wide has its content from 20 to 384, so
    // inner is 364 and the portrait starts at 20 + (364 - 96) / 2 = 154.
    const double inner = std::max(1.0, width - left - kPad);
    double y = kPad;
    m_portrait = QRectF(left + (inner - kPortrait) / 2.0, y, kPortrait, kPortrait);
    y += kPortrait + 12;
    const QFontMetricsF chip(m_chipFont);
    const double chipHeight = chip.height() + 8;
    // The row is as tall as its tallest part: the chip or the download buttons.
    m_chipRowHeight = std::max(chipHeight, kDownloadIcon + 12);
    // The chip is centred in its row: 22 high in a row of 34, it starts 6 below the row's top. The
    // extra 20 of width leaves 10 on each side of the centred text.
    m_chip = QRectF(left, y + (m_chipRowHeight - chipHeight) / 2.0, chip.horizontalAdvance(m_chipText) + 20, chipHeight);
    y += m_chipRowHeight;
    for (auto &block : m_blocks) {
        y += block.gapBefore;
        block.top = y;
        block.height = layoutMastheadText(*block.layout, block.text, block.font, block.lineHeight, inner, false);
        y += block.height;
    }
    m_height = std::ceil(y + kPad);
    // A new width moves the portrait and the row's end, so the overlay has to follow; before
    // widget() has run this does nothing.
    placeOverlay();
    return m_height;
}

// Takes only the position from rect; all sizes come from the last layout().
void LetterReaderMasthead::paint(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft() + QPointF(m_padLeft, 0));
    const QRectF box(0, 0, m_width, m_height);
    paintCardDecoration(painter, box, stainedGlassPanelDecoration(AppColors::background(), kRadius));
    QPainterPath card;
    card.addRoundedRect(box, kRadius, kRadius);
    // The bar is a plain rectangle, and the clip gives it the card's rounded corners. The clip is
    // lifted again before the chip and the texts are drawn.
    painter.setClipPath(card);
    const QColor accent = toQColor(traditionColor(m_letter.tradition));
    painter.fillRect(QRectF(0, 0, kBar, m_height), accent);
    painter.setClipping(false);

    if (!m_overlay) {
        // Until the portrait target is placed over it, a still cross.
        paintMastheadCross(painter, m_portrait);
    }

    QColor chipFill = accent;
    chipFill.setAlphaF(0.15);
    painter.setBrush(chipFill);
    painter.setPen(QPen(accent, 1.2));
    // The inset of 0.6 is half the pen's 1.2, so the whole stroke stays inside m_chip.
    painter.drawRoundedRect(m_chip.adjusted(0.6, 0.6, -0.6, -0.6), m_chip.height() / 2, m_chip.height() / 2);
    painter.setFont(m_chipFont);
    painter.setPen(accent);
    painter.drawText(m_chip, Qt::AlignCenter, m_chipText);
    if (m_subcategory) {
        const QFont font = fontPx(11, QFont::DemiBold);
        // The download buttons keep their place at the end of the row.
        const double room = std::max(0.0, m_width - m_chip.right() - 6 - kPad - (kDownloadIcon + 12));
        painter.setFont(font);
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(m_chip.right() + 6, m_chip.top(), room, m_chip.height()), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(font).elidedText(QStringLiteral("\u00B7 ") + *m_subcategory, Qt::ElideRight, room));
    }
    for (const auto &block : m_blocks) {
        painter.setPen(block.color);
        // The layout holds the lines broken for the current width, and they take their colour from
        // the pen set just before.
        block.layout->draw(&painter, QPointF(kBar + kPad, block.top));
    }
    painter.restore();
}

// Needs no layout() first. The subcategory comes without the dot that paint() puts before it.
QStringList LetterReaderMasthead::shownTexts() const
{
    QStringList texts{m_chipText};
    if (m_subcategory) {
        texts << *m_subcategory;
    }
    for (const auto &block : m_blocks) {
        texts << block.text;
    }
    return texts;
}

QList<RowAccessibleNode> LetterReaderMasthead::accessibleNodes() const
{
    QList<RowAccessibleNode> nodes;
    for (const auto &block : m_blocks) {
        // The rectangles count from the row's left edge, padding included, and their width equals
        // the inner width the lines were broken to.
        nodes.append({block.text, QRectF(m_padLeft + kBar + kPad, block.top, m_width - kBar - 2 * kPad, block.height)});
    }
    return nodes;
}

// Fields that are absent or hold only spaces are skipped; the others keep their text as it is.
QStringList LetterReaderFooter::linesFor(const Letter &letter)
{
    QStringList lines;
    if (letter.translator && !letter.translator->trimmed().isEmpty()) {
        lines << *letter.translator;
    }
    if (letter.source && !letter.source->trimmed().isEmpty()) {
        lines << *letter.source;
    }
    if (letter.isPublicDomain) {
        lines << QStringLiteral("Public domain");
    }
    return lines;
}

LetterReaderFooter::LetterReaderFooter(const Letter &letter, double topGap)
    : m_lines(linesFor(letter))
    , m_topGap(topGap)
{ }

double LetterReaderFooter::layout(double width)
{
    m_width = width;
    if (m_lines.isEmpty()) {
        // The gap above stays; the card takes no room.
        m_height = m_topGap;
        return m_height;
    }
    const QFontMetricsF metrics(fontPx(11));
    // Each credit counts as one line with 2 below it, between paddings of 12. With a gap of 24,
    // three credits and a font height of 13 this gives 24 + 24 + 3 * 15 = 93.
    m_height = m_topGap + 2 * 12 + m_lines.size() * (metrics.height() + 2);
    return m_height;
}

void LetterReaderFooter::paint(QPainter &painter, const QRectF &rect)
{
    if (m_lines.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The top gap stays unpainted. The card fills the rest of rect, so rect should have the height
    // that layout() returned.
    const QRectF card(rect.left(), rect.top() + m_topGap, rect.width(), rect.height() - m_topGap);
    paintCardDecoration(painter, card, stainedGlassPanelDecoration(AppColors::surfaceLight(), 8));
    const QFont font = fontPx(11);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::textMuted()));
    double y = card.top() + 12;
    for (const auto &line : m_lines) {
        // A long credit is cut with an ellipsis instead of wrapped, because layout() reserved a
        // single line for it.
        painter.drawText(QRectF(card.left() + 12, y, card.width() - 24, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(line, Qt::ElideRight, card.width() - 24));
        y += metrics.height() + 2;
    }
    painter.restore();
}

QList<RowAccessibleNode> LetterReaderFooter::accessibleNodes() const
{
    QList<RowAccessibleNode> nodes;
    for (const auto &line : m_lines) {
        // Each credit reports the whole card as its area, not its own line.
        nodes.append({line, QRectF(0, m_topGap, m_width, m_height - m_topGap)});
    }
    return nodes;
}

LetterReaderSpacer::LetterReaderSpacer(double height, QString message)
    : m_fixed(height)
    , m_message(std::move(message))
{ }

double LetterReaderSpacer::layout(double width)
{
    m_width = width;
    if (m_message.isEmpty()) {
        m_height = m_fixed;
    } else {
        const QFontMetricsF metrics(fontPx(14));
        // The height of 1e6 stands for no limit: the message wraps at the width less 32, and the
        // box returns the height it really needs.
        const QRectF box
            = metrics.boundingRect(QRectF(0, 0, std::max(1.0, width - 32), 1e6), Qt::AlignHCenter | Qt::TextWordWrap, m_message);
        // The 48 is the 24 above and below the message, and the 32 taken from the width is 16 a
        // side. paint() uses the same insets, so the two must change together.
        m_height = m_fixed + box.height() + 48;
    }
    return m_height;
}

void LetterReaderSpacer::paint(QPainter &painter, const QRectF &rect)
{
    if (m_message.isEmpty()) {
        return;
    }
    painter.save();
    painter.setFont(fontPx(14));
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(rect.adjusted(16, m_fixed + 24, -16, -24), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_message);
    painter.restore();
}

QList<RowAccessibleNode> LetterReaderSpacer::accessibleNodes() const
{
    if (m_message.isEmpty()) {
        return {};
    }
    return {RowAccessibleNode{m_message, QRectF(0, 0, m_width, m_height)}};
}

// Takes ownership of the inner row, which must not be null, as the methods use it unchecked.
LetterInsetRow::LetterInsetRow(std::unique_ptr<ReaderRow> inner, double left, double right)
    : m_inner(std::move(inner))
    , m_left(left)
    , m_right(right)
{ }

double LetterInsetRow::layout(double width)
{
    return m_inner->layout(std::max(1.0, width - m_left - m_right));
}

void LetterInsetRow::paint(QPainter &painter, const QRectF &rect)
{
    painter.save();
    // The inner row is painted at the origin of a shifted painter, with the same width that
    // layout() gave it.
    painter.translate(rect.left() + m_left, rect.top());
    m_inner->paint(painter, QRectF(0, 0, std::max(1.0, rect.width() - m_left - m_right), rect.height()));
    painter.restore();
}

QList<RowAccessibleNode> LetterInsetRow::accessibleNodes() const
{
    QList<RowAccessibleNode> nodes = m_inner->accessibleNodes();
    for (auto &node : nodes) {
        // The inner row knows nothing of the inset, so its rectangles are moved to this row's
        // coordinates.
        node.rect.translate(m_left, 0);
    }
    return nodes;
}

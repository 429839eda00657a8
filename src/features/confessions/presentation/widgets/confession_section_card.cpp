/*
 * Lays out, paints and hit-tests one confession section as a single painted row, with no child
 * widgets. The constructor prepares the text pieces from the spec; layout() walks down the card
 * and stores a position for each part; paint(), the tap handling, tooltips and accessible nodes
 * all read those positions, so layout() must come first. The selectable base row holds the body
 * text and moves its selection for the list. Chip images are cached for all cards, so a repaint
 * mostly copies pixels.
 */
#include "features/confessions/presentation/widgets/confession_section_card.h"

#include "features/confessions/presentation/widgets/confession_proof_text_sheet.h"
#include "services/bible/translation_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/confession_serif.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/color.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>

namespace {

constexpr double kCardPadX = 18;
constexpr double kCardPadTop = 16;
constexpr double kCardRadius = 16;
constexpr double kCardRule = 3;
constexpr double kPanelPad = 14;
// Used both between chips in a row and between rows of chips.
constexpr double kChipGap = 8;
constexpr double kChipPadX = 10;
constexpr double kChipHeight = 30;
constexpr double kChipIcon = 14;

QColor cardAlpha(Color colour, double alpha)
{
    QColor c = toQColor(colour);
    c.setAlphaF(alpha);
    return c;
}

QFont spacedFont(double px, QFont::Weight weight, double spacing)
{
    QFont font = fontPx(px, weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

QFont serifFont(double px, QFont::Weight weight)
{
    ConfessionSerifOptions options;
    options.fontWeight = weight;
    return confessionSerif(px, options).font;
}

QFont chipFont()
{
    return fontPx(12, QFont::Bold);
}

QFont proofCaptionFont()
{
    // layout() measures the caption with this font and paint() draws with it, so the space kept
    // and the text agree.
    return spacedFont(11, QFont::Bold, 1.4);
}

// A chip's frame at its full height and `width` (logical, whole device pixels): two round
// caps around a run of the column between them. Made once per colour, ratio and width and
// then blitted: a card may carry a hundred chips, and a citation's width recurs card after
// card, where stretching one column over each chip's middle was sampled pixel by pixel.
QImage confessionChipFrame(qreal ratio, int pixelWidth)
{
    // The colour is part of the key, so after a palette change the old frames are simply not found
    // any more.
    const QString key = QStringLiteral("confession-chip-frame|%1|%2|%3").arg(AppColors::primary().toArgb(), 0, 16).arg(ratio).arg(pixelWidth);
    static QHash<QString, QImage> frames;
    if (auto found = frames.constFind(key); found != frames.constEnd())
        return *found;
    // Citations come in a few hundred widths; a palette change starts the set again.
    if (frames.size() > 1024)
        frames.clear();
    const int capPixels = int(std::ceil(kChipHeight / 2 * ratio));
    // Always at least one column wider than the two caps, so there is a middle to fill: 31 pixels
    // at ratio 1, where each cap is 15.
    QImage image(QSize(std::max(pixelWidth, 2 * capPixels + 1), int(std::ceil(kChipHeight * ratio))), QImage::Format_ARGB32_Premultiplied);
    // The image is counted in device pixels; paint() divides by the ratio itself when it places
    // the frame.
    image.setDevicePixelRatio(1.0);
    image.fill(Qt::transparent);
    {
        // The caps as they are drawn at the least width, then the middle column repeated.
        const double least = kChipHeight + 1.0 / ratio;
        QImage caps(QSize(int(std::ceil(least * ratio)), image.height()), QImage::Format_ARGB32_Premultiplied);
        caps.fill(Qt::transparent);
        QPainter painter(&caps);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        painter.setPen(QPen(cardAlpha(AppColors::primary(), 0.30), 1));
        painter.setBrush(cardAlpha(AppColors::primary(), 0.08));
        // Inset by half a unit so that the 1 px outline lies wholly inside the image.
        const QRectF box(0.5, 0.5, least - 1, kChipHeight - 1);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.end();
        const int cap = int(kChipHeight / 2 * ratio);
        for (int y = 0; y < image.height(); ++y) {
            // Both images use a format of 32 bits per pixel, which is what lets a scan line be
            // read and written as QRgb values.
            const auto *from = reinterpret_cast<const QRgb *>(caps.constScanLine(y));
            auto *to = reinterpret_cast<QRgb *>(image.scanLine(y));
            const int right = image.width() - cap;
            // At ratio 1 and a width of 100 pixels, columns 0 to 14 are the left cap, 15 to 84
            // repeat the source's column 15, and 85 to 99 take the source's columns 16 to 30.
            std::copy(from, from + cap, to);
            std::fill(to + cap, to + right, from[cap]);
            std::copy(from + cap + 1, from + cap + 1 + cap, to + right);
        }
    }
    frames.insert(key, image);
    // QImage shares its data by reference count, so a frame in a caller's hands outlives a later
    // clearing of the cache.
    return image;
}

// The chips' book icon, drawn once per colour and ratio.
QImage confessionChipBook(qreal ratio)
{
    const QString key = QStringLiteral("confession-chip-book|%1|%2").arg(AppColors::primary().toArgb(), 0, 16).arg(ratio);
    static QHash<QString, QImage> books;
    if (auto found = books.constFind(key); found != books.constEnd())
        return *found;
    QImage image(QSize(int(std::ceil(kChipIcon * ratio)), int(std::ceil(kChipIcon * ratio))), QImage::Format_ARGB32_Premultiplied);
    // Unlike the frame, the icon carries its ratio: it is painted in logical units and drawn at 14
    // × 14 without a target size. At ratio 1.5 it holds 21 × 21 pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    MaterialIcons::paint(
        painter, QRectF(0, 0, kChipIcon, kChipIcon), QStringLiteral("menu_book"), toQColor(AppColors::primary()), kChipIcon);
    painter.end();
    books.insert(key, image);
    return image;
}

} // namespace

ConfessionSectionCardSpec withConfessionReaderDefaults(ConfessionSectionCardSpec spec, QWidget *context)
{
    // Has to be applied before the card is constructed, since the body's fonts are fixed there
    // from the spec's size.
    if (spec.fontSize <= 0)
        spec.fontSize = AppStores::instance().reading().fontSize();
    if (!spec.onProofText) {
        // The callback may outlive the widget; the guarded pointer turns null when the widget is
        // destroyed, and the tap then does nothing. The same holds when no context was given.
        QPointer<QWidget> opener(context);
        spec.onProofText = [opener](const ConfessionProofText &proof) {
            if (!opener)
                return;
            // Asked for at the time of the tap, so the sheet uses the translation chosen then and
            // not the one in use when the card was built.
            const QString translationId = AppStores::instance().translations().translationId();
            fireAndForget(
                showConfessionProofTextPreviewSheet(opener, proof, translationId), QStringLiteral("[ConfessionSectionCard] proof"));
        };
    }
    return spec;
}

ConfessionSelectableRow::ConfessionSelectableRow(ConfessionSectionBody body)
    : m_body(std::move(body))
{ }

bool ConfessionSelectableRow::beginSelection(QPointF point)
{
    // m_bodyRect is set by the card's layout(). Returning false tells the list that the press is
    // not on text and should be handled as an ordinary one.
    if (!m_bodyRect.contains(point))
        return false;
    m_selectionAnchor = m_body.cursorAt(point - m_bodyRect.topLeft());
    // Anchor and cursor are equal, so nothing is selected yet and an earlier selection in this row
    // is gone. Moves extend it from the anchor.
    m_body.setSelection(m_selectionAnchor, m_selectionAnchor);
    requestRepaint();
    return true;
}

void ConfessionSelectableRow::extendSelection(QPointF point)
{
    // The point may lie outside the body: above it the cursor becomes 0, below it the end of the
    // text. The anchor stays, so the drag can change direction.
    m_body.setSelection(m_selectionAnchor, m_body.cursorAt(point - m_bodyRect.topLeft()));
    requestRepaint();
}

void ConfessionSelectableRow::clearSelection()
{
    // The list calls this on many rows at each press; returning early saves a repaint for those
    // with nothing selected.
    if (!m_body.hasSelection())
        return;
    m_body.clearSelection();
    requestRepaint();
}

QString ConfessionSelectableRow::selectedText() const
{
    return m_body.selectedText();
}

// The base is built first, while `spec` is still whole; then it is moved into m_spec, and the
// proofs, pill and actions read from there. That needs m_spec to be declared ahead of them in the
// class.
ConfessionSectionCard::ConfessionSectionCard(ConfessionSectionCardSpec spec)
    : ConfessionSelectableRow(ConfessionSectionBody::forSection(spec.section, spec.useModern, spec.fontSize, spec.query))
    , m_spec(std::move(spec))
    , m_proofs(m_spec.section.uniqueProofTexts())
    , m_pill(m_spec.section.label.toUpper(), spacedFont(12.5, QFont::ExtraBold, 1.2), toQColor(AppColors::primary()), m_spec.isAudioActive)
    , m_actions(m_spec.isBookmarked, false)
{
    if (m_spec.chapterLabel) {
        m_chapterLabel.emplace(m_spec.chapterLabel->toUpper(), spacedFont(11, QFont::Bold, 1.6), toQColor(AppColors::textMuted()));
        // A chapter title appears only together with a chapter label, and not when it equals the
        // section's title, which would put the same heading on the card twice.
        const QString chapterTitle = m_spec.chapterTitle.value_or(QString());
        if (!chapterTitle.isEmpty() && chapterTitle != m_spec.section.title)
            m_chapterTitle.emplace(chapterTitle, serifFont(16, QFont::DemiBold), toQColor(AppColors::text()));
    }
    if (!m_spec.section.title.isEmpty() && !m_spec.hideTitle)
        m_title.emplace(m_spec.section.title, serifFont(23, QFont::Bold), toQColor(AppColors::text()));
}

ConfessionSectionCard::~ConfessionSectionCard() = default;

void ConfessionSectionCard::setAudioActive(bool active)
{
    m_spec.isAudioActive = active;
    // The pill is given a way to ask for repaints of its own, next to the one requested here for
    // the new state.
    m_pill.setAudioActive(active, [this] { requestRepaint(); });
    requestRepaint();
}

void ConfessionSectionCard::setBookmarked(bool bookmarked)
{
    // The state is held twice: paint() reads the spec for the small mark beside the pill, and the
    // actions keep their own for the button. Both must change together.
    m_spec.isBookmarked = bookmarked;
    m_actions.setBookmarked(bookmarked);
    requestRepaint();
}

double ConfessionSectionCard::layout(double width)
{
    // Nothing that sets the height changes after construction, so the width alone decides whether
    // the stored positions still hold. Code that alters the text or the proofs would also have to
    // reset m_width.
    if (width == m_width)
        return m_height;
    m_width = width;
    const double left = kCardRule + kCardPadX;
    // With a width of 400 the content starts at 21 and is 400 - 21 - 18 = 361 wide. The floor of
    // 40 keeps the widths derived from it positive on a very narrow row.
    const double inner = std::max(40.0, width - left - kCardPadX);
    double y = kCardPadTop;

    if (m_chapterLabel) {
        // From here on y is the running top edge: each part stores it, then adds its own height
        // and the space after it.
        m_chapterTop = y;
        y += m_chapterLabel->layout(inner);
        if (m_chapterTitle) {
            y += 2;
            m_chapterTitleTop = y;
            y += m_chapterTitle->layout(inner);
        }
        y += 10;
    }

    m_pillAt = QPointF(left, y);
    y += m_pill.size().height();
    if (m_title) {
        y += 6;
        m_titleTop = y;
        y += m_title->layout(inner);
    }
    y += 8;
    m_ornamentTop = y;
    y += kConfessionOrnamentHeight + 10;

    const double bodyWidth = inner - 2 * kPanelPad;
    // Laid out before the panel, whose height follows from it. For the 361 above, the body is 333
    // wide after 14 px of padding at each side.
    const double bodyHeight = m_body.layout(bodyWidth);
    m_panelRect = QRectF(left, y, inner, bodyHeight + 2 * kPanelPad);
    m_bodyRect = QRectF(left + kPanelPad, y + kPanelPad, bodyWidth, bodyHeight);
    y = m_panelRect.bottom();

    m_chips.clear();
    // -1 stands for no proof texts; paint() tests for it before drawing the caption and chips.
    m_proofCaptionTop = -1;
    if (!m_proofs.isEmpty()) {
        y += 14;
        m_proofCaptionTop = y;
        y += QFontMetricsF(proofCaptionFont()).height() + 8;
        const QFontMetricsF metrics(chipFont());
        double x = left;
        for (const ConfessionProofText &proof : m_proofs) {
            // A citation 60 px wide gives a chip of 20 + 14 + 6 + 60 = 100 px. The content width
            // is the upper limit, and a longer citation is elided.
            const double chipWidth = std::min(inner, kChipPadX * 2 + kChipIcon + 6 + metrics.horizontalAdvance(proof.citation));
            // The first test keeps a chip that fills the row from wrapping away from an empty one.
            // With 361 px and chips of 100, three fit at offsets 0, 108 and 216; the fourth would
            // end at 424 and starts a new row 38 px lower.
            if (x > left && x + chipWidth > left + inner) {
                x = left;
                y += kChipHeight + kChipGap;
            }
            const double textWidth = chipWidth - 2 * kChipPadX - kChipIcon - 6;
            // Half a pixel of slack, so that rounding does not elide a citation that fits exactly.
            QStaticText label(metrics.elidedText(proof.citation, Qt::ElideRight, textWidth + 0.5));
            // Stops QStaticText from guessing at rich text, so a citation is shown character for
            // character.
            label.setTextFormat(Qt::PlainText);
            // Does the text layout here with the font paint() will set; a different font there
            // would make it happen again while painting.
            label.prepare(QTransform(), chipFont());
            m_chips.push_back({proof, QRectF(x, y, chipWidth, kChipHeight), std::move(label)});
            x += chipWidth + kChipGap;
        }
        // Inside the loop y is the top of the current row, so the height of the last row is still
        // to be added.
        y += kChipHeight;
    }

    y += 12;
    // The extra pixel is for the divider, which paint() draws 1 px above this rectangle.
    m_actionsRect = QRectF(left, y + 1, inner, m_actions.height());
    y = m_actionsRect.bottom() + 6;
    m_height = std::ceil(y);
    return m_height;
}

// The stored positions are used without adding the origin of `rect`, so the painter must already
// be in the row's coordinates.
void ConfessionSectionCard::paint(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    {
        // The shadow shows only around the card: its middle, under the opaque card, is
        // left out, so that a tall card does not blend a shadow the size of itself.
        painter.save();
        const QRectF around = card.adjusted(-40, -40, 40, 40);
        // Inset by the corner radius so that the cut-out stays clear of the rounded corners, where
        // the shadow shows. The outer rectangle reaches 40 px past the card to take in the
        // shadow's spread.
        const QRectF covered = card.adjusted(kCardRadius, kCardRadius, -kCardRadius, -kCardRadius);
        painter.setClipRegion(QRegion(around.toAlignedRect()) - QRegion(covered.toRect()));
        paintBoxShadow(painter, card, kCardRadius, cardShadow());
        painter.restore();
    }

    CardDecoration decoration;
    decoration.color = m_spec.isHighlighted ? lerpColor(AppColors::surface(), AppColors::primary(), 0.10) : AppColors::surface();
    // A highlighted card gives up the gradient for a flat surface colour moved a tenth of the way
    // towards primary. Selection is separate and shows in the stronger border.
    decoration.gradient = m_spec.isHighlighted ? std::nullopt : stainedGlassCardGradient();
    decoration.overlay = stainedGlassCardOverlay();
    decoration.borderColor = AppColors::primary().withOpacity(m_spec.isSelected ? 0.70 : 0.28);
    decoration.borderWidth = 1;
    decoration.radius = kCardRadius;
    paintCardDecoration(painter, card, decoration);

    // The left rule, inside the rounded frame.
    painter.save();
    // The rule is a plain rectangle; clipping it to the card's outline makes its ends follow the
    // rounded corners.
    QPainterPath clip;
    clip.addRoundedRect(card, kCardRadius, kCardRadius);
    painter.setClipPath(clip);
    painter.fillRect(QRectF(card.left(), card.top(), kCardRule, card.height()), cardAlpha(AppColors::primary(), 0.35));
    painter.restore();

    if (m_chapterLabel)
        m_chapterLabel->paint(painter, QPointF(m_pillAt.x(), m_chapterTop));
    if (m_chapterTitle)
        m_chapterTitle->paint(painter, QPointF(m_pillAt.x(), m_chapterTitleTop));
    m_pill.paint(painter, m_pillAt);
    if (m_spec.isBookmarked) {
        const QSizeF pill = m_pill.size();
        // Placed after the pill's shown width, not its full size, so the mark follows what is
        // drawn. It is centred on the height: a pill 26 high leaves 6 px above the 14 px icon.
        MaterialIcons::paint(painter, QRectF(m_pillAt.x() + m_pill.shownWidth() + 6, m_pillAt.y() + (pill.height() - 14) / 2, 14, 14),
            QStringLiteral("bookmark"), toQColor(AppColors::primary()), 14);
    }
    if (m_title)
        m_title->paint(painter, QPointF(m_pillAt.x(), m_titleTop));
    paintConfessionOrnamentRule(painter, QRectF(m_pillAt.x(), m_ornamentTop, m_panelRect.width(), kConfessionOrnamentHeight));

    paintCardDecoration(painter, m_panelRect, frostedInsetDecoration());
    m_body.paint(painter, m_bodyRect.topLeft());

    if (m_proofCaptionTop >= 0) {
        painter.setFont(proofCaptionFont());
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(
            QPointF(m_pillAt.x(), m_proofCaptionTop + QFontMetricsF(proofCaptionFont()).ascent()), QStringLiteral("PROOF TEXTS"));
        painter.setFont(chipFont());
        const QFontMetricsF metrics(chipFont());
        // A card may carry a hundred proofs: each chip is drawn from two images made once
        // per colour and ratio (its frame in three slices, and the book icon) and its
        // citation laid out at layout time.
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QImage book = confessionChipBook(ratio);
        painter.setPen(toQColor(AppColors::primary()));
        for (const Chip &chip : m_chips) {
            const QRectF r = chip.rect;
            // Rounded to whole device pixels, which is also the cache key: a chip 100.3 wide at
            // ratio 2 asks for a frame of 201 pixels.
            const QImage frame = confessionChipFrame(ratio, int(std::lround(r.width() * ratio)));
            // The target size comes from the image and not from the chip, so the frame is drawn
            // without scaling: 201 pixels at ratio 2 cover 100.5 units.
            painter.drawImage(QRectF(r.left(), r.top(), frame.width() / ratio, frame.height() / ratio), frame);
            const QPointF icon(r.left() + kChipPadX, r.center().y() - kChipIcon / 2);
            painter.drawImage(icon, book);
            painter.drawStaticText(QPointF(icon.x() + kChipIcon + 6, r.center().y() - metrics.height() / 2), chip.label);
        }
    }

    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawLine(QPointF(m_actionsRect.left(), m_actionsRect.top() - 1), QPointF(m_actionsRect.right(), m_actionsRect.top() - 1));
    m_actions.paint(painter, m_actionsRect);
    painter.restore();
}

QList<RowAnchor> ConfessionSectionCard::anchors() const
{
    // The anchor sits at the very top of the card; a card without a key cannot be scrolled to by
    // one.
    if (!m_spec.anchorKey)
        return {};
    return {RowAnchor{*m_spec.anchorKey, 0.0}};
}

// Has to agree with tap(), since the list asks here before it passes a click on. With onTap set,
// the whole card responds.
bool ConfessionSectionCard::hasActionAt(QPointF point) const
{
    if (m_actions.entryAt(m_actionsRect, point))
        return true;
    for (const Chip &chip : m_chips) {
        if (chip.rect.contains(point))
            return true;
    }
    return bool(m_spec.onTap);
}

void ConfessionSectionCard::tap(QPointF point)
{
    // Tested from the most specific target outwards: action, chip, then the card itself. Each hit
    // returns, so sharing or opening a proof does not run onTap as well.
    if (const auto entry = m_actions.entryAt(m_actionsRect, point)) {
        switch (*entry) {
        case ConfessionSectionActions::Entry::share:
            if (m_spec.onShare)
                m_spec.onShare();
            return;
        case ConfessionSectionActions::Entry::copy:
            if (m_spec.onCopy)
                m_spec.onCopy();
            return;
        case ConfessionSectionActions::Entry::bookmark:
            if (m_spec.onToggleBookmark)
                fireAndForget(m_spec.onToggleBookmark(), QStringLiteral("[ConfessionSectionCard] bookmark"));
            // The toggle's result is not awaited; the new state reaches the card through
            // setBookmarked().
            return;
        }
    }
    for (const Chip &chip : m_chips) {
        if (chip.rect.contains(point)) {
            if (m_spec.onProofText)
                m_spec.onProofText(chip.proof);
            return;
        }
    }
    if (m_spec.onTap)
        m_spec.onTap();
}

// Nodes follow the card from top to bottom, with rectangles from the last layout. The labels are
// given as written, not in the capitals that are painted.
QList<RowAccessibleNode> ConfessionSectionCard::accessibleNodes() const
{
    QList<RowAccessibleNode> nodes;
    if (m_chapterLabel)
        nodes.append({m_spec.chapterLabel.value_or(QString()), QRectF(m_pillAt.x(), m_chapterTop, m_panelRect.width(), 16)});
    nodes.append({m_spec.section.label, QRectF(m_pillAt, m_pill.size())});
    if (m_title)
        nodes.append({m_title->text(), QRectF(m_pillAt.x(), m_titleTop, m_panelRect.width(), m_title->height())});
    nodes.append({m_body.text(), m_bodyRect});
    for (const Chip &chip : m_chips)
        nodes.append({chip.proof.citation, chip.rect});
    for (const auto entry :
        {ConfessionSectionActions::Entry::share, ConfessionSectionActions::Entry::copy, ConfessionSectionActions::Entry::bookmark})
        nodes.append({ConfessionSectionActions::labelOf(entry, m_spec.isBookmarked), m_actions.entryRect(m_actionsRect, entry)});
    return nodes;
}

std::optional<RowToolTip> ConfessionSectionCard::toolTipAt(QPointF point) const
{
    for (const Chip &chip : m_chips) {
        // Gives the full citation, which matters for a chip whose text was elided to fit.
        if (chip.rect.contains(point))
            return RowToolTip{chip.proof.citation, chip.rect};
    }
    return std::nullopt;
}

QList<QRectF> ConfessionSectionCard::chipRects() const
{
    // In the order of the proofs, and empty until the card has been laid out.
    QList<QRectF> rects;
    for (const Chip &chip : m_chips)
        rects.append(chip.rect);
    return rects;
}

/*
 * Paints a paper texture and, over it, a centred card with the wordmark on top and the reference
 * under a short rule at the bottom. ParchmentPainter draws ruled lines, blurred speckles and a
 * vignette in that order, all in thin colours that add up. The speckle positions come from a
 * generator seeded anew on each call, so repeated paints match.
 */
#include "features/share_card/presentation/styles/share_card_parchment.h"

#include "features/share_card/presentation/styles/share_card_lexeme.h"
#include "features/share_card/presentation/styles/share_card_styles.h"
#include "shared/widgets/painted_shadow.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr std::uint32_t kSeed = 20250908;
constexpr int kBlots = 26;
constexpr double kBlurSigma = 8;

// The generator's output in [0, 1), the same with every standard library.
double unit(std::mt19937 &generator)
{
    // mt19937 gives whole numbers from 0 to 2^32 - 1, so the quotient stays below 1. Its sequence
    // is fixed by the standard, while the results of the standard distributions are not.
    return double(generator()) / 4294967296.0;
}

// How many device pixels one logical unit covers under the painter.
double deviceScale(const QPainter &painter)
{
    const QTransform transform = painter.deviceTransform();
    // The determinant is the area factor, so its root is the scale of a side: doubling both axes
    // gives 4, hence 2. The absolute value covers mirrored painters, and the floor keeps a
    // collapsed transform from giving an empty layer.
    return std::max(0.01, std::sqrt(std::abs(transform.determinant())));
}

} // namespace

std::vector<ParchmentBlot> parchmentBlots(QSizeF size)
{
    std::mt19937 generator(kSeed);
    std::vector<ParchmentBlot> blots;
    for (int i = 0; i < kBlots; ++i) {
        // The order of the draws is part of the texture: the first sets the radius, from 4 to just
        // under 20, the next two the position as fractions of the size. Swapping or adding a draw
        // moves the speckles.
        const double u1 = unit(generator);
        const double u2 = unit(generator);
        const double u3 = unit(generator);
        blots.push_back({size.width() * u2, size.height() * u3, 4 + 16 * u1});
    }
    return blots;
}

void ParchmentPainter::paint(QPainter &painter, const QRectF &rect) const
{
    const double w = rect.width();
    const double h = rect.height();
    painter.save();
    painter.translate(rect.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(cardColor(m_swatch.ink, 0.035), 0.6));
    for (double y = 6; y < h; y += 7) {
        painter.drawLine(QPointF(0, y), QPointF(w, y));
    }

    // QPainter has no blur: the speckles are drawn on a layer, blurred there and laid
    // over the paper. Blurred this softly they lose nothing at one pixel per unit, so the
    // layer never goes finer than that.
    const double scale = std::min(1.0, deviceScale(painter));
    // Three sigmas, 24 units, on each side give the blur room to fade out, so speckles near the
    // edge aren't cut off. A 360 unit paper needs a layer of 408 pixels at scale 1.
    const double margin = 3 * kBlurSigma;
    QImage layer(int(std::ceil((w + 2 * margin) * scale)), int(std::ceil((h + 2 * margin) * scale)), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before blurImage changes the layer's pixels.
        QPainter blots(&layer);
        blots.setRenderHint(QPainter::Antialiasing);
        blots.scale(scale, scale);
        // Translating after scaling keeps the margin in logical units, in step with the rectangle
        // the layer is drawn into below.
        blots.translate(margin, margin);
        blots.setPen(Qt::NoPen);
        blots.setBrush(cardColor(m_swatch.accent, 0.03));
        for (const ParchmentBlot &blot : parchmentBlots(QSizeF(w, h))) {
            blots.drawEllipse(QPointF(blot.x, blot.y), blot.radius, blot.radius);
        }
    }
    blurImage(layer, kBlurSigma * scale);
    painter.save();
    // The layer is larger than the paper, so its margin is clipped away; intersecting keeps a clip
    // the caller has set.
    painter.setClipRect(QRectF(0, 0, w, h), Qt::IntersectClip);
    painter.drawImage(QRectF(-margin, -margin, w + 2 * margin, h + 2 * margin), layer);
    painter.restore();

    // On a 360 square the radius is 309.6 and a corner lies about 254.6 from the centre, so the
    // darkening there reaches roughly 0.82 of the final 0.09.
    QRadialGradient vignette(QPointF(w / 2, h / 2), 0.86 * std::min(w, h));
    vignette.setColorAt(0, cardColor(m_swatch.ink, 0));
    vignette.setColorAt(1, cardColor(m_swatch.ink, 0.09));
    painter.fillRect(QRectF(0, 0, w, h), vignette);
    painter.restore();
}

void paintShareCardParchment(QPainter &painter, const ShareCardContext &card)
{
    ParchmentPainter(card.swatch).paint(painter, QRectF(0, 0, kShareCardSide, kShareCardSide));

    constexpr double pad = 34;
    constexpr double width = kShareCardSide - 2 * pad;
    const Qt::Alignment centre = Qt::AlignHCenter;
    const auto wordmark = shareCardWordmark(card, 8, centre, width);
    wordmark->paint(painter, QPointF(pad, pad));

    const CardPiecePtr reference = shareCardReference(card, 9.5, centre, width);
    const double referenceTop = kShareCardSide - pad - reference->size().height();
    reference->paint(painter, QPointF(pad, referenceTop));
    // Counted upwards from the reference: a gap of 12, then the rule's own thickness of 1.
    const double ruleTop = referenceTop - 12 - 1;
    painter.fillRect(QRectF((kShareCardSide - 46) / 2, ruleTop, 46, 1), cardColor(card.swatch.accent, 0.5));

    const double top = pad + wordmark->size().height();
    const QRectF middle(pad, top, width, ruleTop - 20 - top);
    const CardPiecePtr eyebrow = shareCardEyebrow(card, centre, width);
    const double eyebrowHeight = eyebrow ? eyebrow->size().height() : 0;
    const CardPiecePtr body = fitBody(
        shareCardBody(card, width, centre, 23, 0, 1.5), QSizeF(width, middle.height() - eyebrowHeight), shareCardBodyAnchor(card, centre));
    paintCentredGroup(painter, middle, {eyebrow, body}, centre);
}

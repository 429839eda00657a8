/*
 * Draws a share card and puts it on screen or into a picture. The widget and the image export both
 * end in paintShareCard: the widget scales its painter to its width, while the export leaves the
 * scaling to the image's device pixel ratio. Each card widget enters itself in a registry under
 * its capture key, so it can be found by key alone. The frame owns the card widget, keeps it
 * square and centred and paints the shadow behind it.
 */
#include "features/share_card/presentation/share_card_preview.h"

#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/presentation/share_card_fonts_loader.h"
#include "features/share_card/presentation/styles/share_card_styles.h"
#include "shared/widgets/painted_shadow.h"

#include <QBuffer>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// The pointers own nothing. They stay valid because ~ShareCard takes its own entry out, and there
// is no lock, so the registry belongs to the GUI thread like the widgets in it.
QHash<ShareCardCaptureKey, ShareCard *> &registry()
{
    static QHash<ShareCardCaptureKey, ShareCard *> cards;
    return cards;
}

constexpr double kPreviewRadius = 14;

} // namespace

void paintShareCard(QPainter &painter, const ShareCardContent &content, const ShareCardConfig &config)
{
    ensureShareCardFonts();
    const ShareCardSwatch &swatch = shareCardSwatch(config.swatchId);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Intersects, so the rounded clip set by ShareCard::paintEvent survives; a replacing clip
    // would bring the square corners back.
    painter.setClipRect(QRectF(0, 0, kShareCardSide, kShareCardSide), Qt::IntersectClip);
    painter.fillRect(QRectF(0, 0, kShareCardSide, kShareCardSide), cardColor(swatch.background));
    // The device travels along so the styles can size their fonts for its dpi.
    const ShareCardContext card{content, config, swatch, painter.device()};
    switch (config.style) {
    case ShareCardStyle::studio:
        paintShareCardStudio(painter, card);
        break;
    case ShareCardStyle::parchment:
        paintShareCardParchment(painter, card);
        break;
    case ShareCardStyle::margin:
        paintShareCardMargin(painter, card);
        break;
    case ShareCardStyle::stained:
        paintShareCardStained(painter, card);
        break;
    case ShareCardStyle::illuminated:
        paintShareCardIlluminated(painter, card);
        break;
    case ShareCardStyle::minimal:
        paintShareCardMinimal(painter, card);
        break;
    }
    painter.restore();
}

QImage renderShareCardImage(const ShareCardContent &content, const ShareCardConfig &config, double devicePixelRatio)
{
    // The fraction is cut off: 360 at a ratio of 1.33 is 478.8 and gives 478 pixels.
    const int pixels = int(kShareCardSide * devicePixelRatio);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintShareCard(painter, content, config);
    // Finishes drawing before the image is handed out, as an image should not be passed on while a
    // painter is active on it.
    painter.end();
    return image;
}

QByteArray renderShareCardPng(const ShareCardContent &content, const ShareCardConfig &config)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage image = renderShareCardImage(content, config);
    if (!image.save(&buffer, "PNG")) {
        return {};
    }
    return bytes;
}

ShareCardCaptureKey newShareCardCaptureKey()
{
    // The first key handed out is 1, which leaves 0 free.
    static ShareCardCaptureKey next = 0;
    return ++next;
}

ShareCard::ShareCard(ShareCardContent content, ShareCardConfig config, ShareCardCaptureKey key, QWidget *parent)
    : QWidget(parent)
    , m_content(std::move(content))
    , m_config(std::move(config))
    , m_key(key)
{
    registry().insert(m_key, this);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAccessibleName(m_content.reference);
}

ShareCard::~ShareCard()
{
    // A later card with the same key replaces the entry, so an older one may remove it only while
    // it is still its own. Otherwise its end would unregister the newer card.
    if (registry().value(m_key) == this) {
        registry().remove(m_key);
    }
}

ShareCard *ShareCard::forKey(ShareCardCaptureKey key)
{
    // Gives null for a key that no living card holds.
    return registry().value(key);
}

void ShareCard::setConfig(const ShareCardConfig &config)
{
    if (config == m_config) {
        return;
    }
    m_config = config;
    update();
}

void ShareCard::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

void ShareCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
        // Set before the scaling below, so the radius counts in widget pixels and not in card
        // units.
        painter.setClipPath(clip);
    }
    // Looks at the width alone and relies on a square widget; at 720 wide everything is drawn at
    // twice its size.
    const double scale = width() / kShareCardSide;
    painter.scale(scale, scale);
    paintShareCard(painter, m_content, m_config);
}

ShareCardPreviewFrame::ShareCardPreviewFrame(ShareCard *card, QWidget *parent)
    : QWidget(parent)
    , m_card(card)
{
    // The frame becomes the card's parent and deletes it with itself. The card must not be null.
    m_card->setParent(this);
    m_card->setCornerRadius(kPreviewRadius);
}

QRectF ShareCardPreviewFrame::cardRect() const
{
    // A frame of 400 × 300 gives a side of 300 at (50, 0).
    const double side = std::max(0.0, std::min<double>(width(), height()));
    return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

void ShareCardPreviewFrame::resizeEvent(QResizeEvent *)
{
    const QRectF box = cardRect();
    m_card->setGeometry(box.toAlignedRect());
    // The rounding follows the scale, so the preview looks like the picture at any size.
    m_card->setCornerRadius(kPreviewRadius * box.width() / kShareCardSide);
}

void ShareCardPreviewFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Takes the card's actual geometry, which was rounded to whole pixels, so the shadow sits
    // exactly under it.
    const QRectF box = m_card->geometry();
    paintBoxShadow(painter, box, kPreviewRadius * box.width() / kShareCardSide, BoxShadowSpec{Color::argb(0x59000000), QPointF(0, 10), 26});
}

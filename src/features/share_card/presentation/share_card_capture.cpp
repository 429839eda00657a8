/*
 * Finds the live card for a key after two frames and renders its content and configuration to PNG.
 */
#include "features/share_card/presentation/share_card_capture.h"

#include "features/share_card/presentation/share_card_fonts_loader.h"
#include "shared/widgets/frame_scheduler.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QPointer>
#include <QWidget>

Task<std::optional<QByteArray>> captureShareCard(ShareCardCaptureKey key)
{
    // The card fonts come from files registered up front; nothing loads in the meantime.
    ensureShareCardFonts();
    co_await awaitNextFrame();
    co_await awaitNextFrame();
    // Looked up after the waits because the card may have gone meanwhile. Its configuration is
    // read even later, so a change made during the two frames is in the picture.
    QPointer<ShareCard> card = ShareCard::forKey(key);
    if (!card) {
        co_return std::nullopt;
    }
    const QByteArray bytes = renderShareCardPng(card->content(), card->config());
    if (bytes.isEmpty()) {
        debugPrint(QStringLiteral("[ShareCard] capture failed: the picture could not be encoded"));
        co_return std::nullopt;
    }
    co_return bytes;
}

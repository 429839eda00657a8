#pragma once

#include "features/share_card/presentation/share_card_preview.h"
#include "utils/task.h"

#include <QByteArray>
#include <QRect>

#include <optional>

class QWidget;

// The card of `key` as PNG bytes, 1080 × 1080: drawn afresh at three times the card's
// units (never a grab of the scaled preview) after two frames, so that the fonts and the
// last change have reached it. None when no card holds the key or encoding fails.
Task<std::optional<QByteArray>> captureShareCard(ShareCardCaptureKey key);

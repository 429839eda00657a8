#pragma once

#include "features/share_card/application/share_card_content.h"
#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/application/share_card_style.h"
#include "features/share_card/presentation/styles/share_card_text.h"

class QPaintDevice;

// What every card style draws from.
struct ShareCardContext
{
    const ShareCardContent &content;
    const ShareCardConfig &config;
    const ShareCardSwatch &swatch;
    const QPaintDevice *device;
};

// The interface family of the cards' small lines and of the lemma.
QString shareCardInterfaceFamily();

// A small tracked line: the interface family at `size`, letter spacing `tracking`,
// weight `weight`, line height 1.2.
CardTextSpan shareCardTrim(
    const QString &text, QColor color, double size, const QPaintDevice *device, double tracking = 2.6, int weight = 600);
// A span in the card's reading font, at `weight` when given.
CardTextSpan shareCardReading(const QString &text, QColor color, double size, const ShareCardContext &card, std::optional<int> weight);

// The upper-case caption and a 10 gap, or null without an eyebrow.
CardPiecePtr shareCardEyebrow(const ShareCardContext &card, Qt::Alignment alignment, double width);
// The upper-case reference line (two lines at most) and, on a word card with a source,
// the source under it.
CardPiecePtr shareCardReference(const ShareCardContext &card, double size, Qt::Alignment alignment, double width);
// The product's web address.
std::shared_ptr<CardTextBlock> shareCardWordmark(const ShareCardContext &card, double size, Qt::Alignment alignment, double width);
// The address the wordmark prints.
QString shareCardWordmarkText();

QColor cardColor(Color color, double opacity = 1.0);

#pragma once

#include "features/share_card/presentation/styles/share_card_trim.h"

// The word card's block: the lemma, its transliteration, a rule, the gloss and the word
// as it reads in the verse, centred, laid out at `width`.
std::shared_ptr<CardColumn> shareCardLexemeBlock(
    const ShareCardContext &card, const ShareCardLexeme &lexeme, double width, double lemmaBase);

// A card's main text at its size for the text's length, in the reading font, laid out at
// `width`; the word block instead on a word card with a lexicon entry. Not yet fitted:
// the style fits it into the space it has.
CardPiecePtr shareCardBody(
    const ShareCardContext &card, double width, Qt::Alignment alignment, double baseSize, double minSize, double lineHeight);
// The point a body scales about: the centre for centred text and word blocks, else the
// top left.
QPointF shareCardBodyAnchor(const ShareCardContext &card, Qt::Alignment alignment);

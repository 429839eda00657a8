#pragma once

#include <QString>

// Type sizes of the cards, in logical units of the 360 × 360 card: a short verse fills
// the card and a long range still fits.

// The factor of the body size for a text of `length` characters.
double shareCardBodyFactor(int length);
// `baseSize` × the factor; from 421 characters on never below `minSize`.
double shareCardBodySize(int length, double baseSize, double minSize);
// A style's body line height, 0.12 taller for a blackletter font.
double shareCardBodyLineHeight(double styleLineHeight, const QString &fontId);

// The Margin style's own size table and line height.
double shareCardMarginSize(int length);
double shareCardMarginLineHeight(const QString &fontId);

// The Illuminated style's own size table.
double shareCardIlluminatedSize(int length);

// The lemma of a word card by its user-perceived characters: the base up to 10, × 0.8 up
// to 16, × 0.62 beyond.
double shareCardLemmaSize(const QString &lemma, double lemmaBase);
// The gloss of a word card by its characters: 17 up to 90, 15 up to 160, 13 beyond.
double shareCardGlossSize(int length);

#pragma once

#include "features/library/domain/library_history.h"
#include "utils/color.h"

#include <QString>

// The colours that give each history era its own look on every card, chip, dot and
// placeholder: a person, a creed and a hymn of one era share one accent.

// Parchment, the ink of text on accent-coloured library cards, and its 78 % form for
// secondary text there.
inline constexpr Color kParchment = Color::argb(0xFFF8F4EC);
inline constexpr Color kParchmentSecondary = Color::argb(0xC7F8F4EC);

// The era's accent; an id outside the six eras gets the Reformation's brick red.
Color eraAccent(const QString &eraId);
// The accent of the era of the entry's anchor (the fallback accent when no era holds it).
Color entryAccent(const HistoryEntry &entry);
// The era's accent made readable at 3.0 against `background`: dots, bars and rail marks.
Color eraMark(const QString &eraId, Color background);
// `color` 55 % of the way to opaque black on all four channels: ink on parchment chips.
Color inkOnLightChip(Color color);

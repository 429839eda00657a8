#pragma once

#include <QString>

#include <optional>

// Greek typed for the SPIonic font: Latin letters stand for the Greek ones ("a" α, "q" θ,
// "c" ξ, "j" final ς, "w" ω, ...) and the marks after a letter for its breathing, accent
// and iota subscript ("0" smooth, "9" rough, "/" acute, "\" grave, "=" circumflex, "!"
// smooth with acute, "#" and "\#" rough with acute, "[" rough with circumflex, "|" iota
// subscript). The edition of the councils' texts prints its Greek words so.
namespace SpionicGreek {

// The run in Unicode Greek, composed (NFC): "o9moou/sion" gives ὁμοούσιον. Spaces and the
// punctuation . , : ; ( ) stay, an apostrophe becomes ’. None when the run holds anything
// else (a digit, an entity, a letter the font has no Greek for), a mark that follows no
// letter or that its letter cannot carry (an accent on a consonant), or two accents on one
// letter: such a run cannot be read with certainty.
std::optional<QString> toUnicode(const QString &run);

} // namespace SpionicGreek

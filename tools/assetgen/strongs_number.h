#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

// The one form of a Strong's number in every generated asset: a capital "G" or "H" and
// at least four digits, zero-padded ("G0025", "H0430", "H7225"), as the KJV module writes
// them. The word-study sources, the aggregates, the lexicon keys and the tagged text are
// compared as plain strings by the app, so every input goes through here.
namespace StrongsNumber {

// "G" or "H" and the number padded to four digits; nullopt for a prefix other than G or
// H, or a number below 1.
std::optional<QString> fromNumber(QChar prefix, int number);

// Reads the spellings the inputs use: "G25", "g25", "G0025", "H1254a", "1254 a", "b/7225"
// (prefix morphemes before "/", the number last), "00025" or "1" with a default prefix.
// Suffix letters, "+" and anything after the digits are dropped. nullopt when no number
// can be read, or when neither the text nor the default gives G or H.
std::optional<QString> normalized(QStringView text, QChar defaultPrefix = QChar());

// The homograph letter that follows the digits in the spellings above ("1254 a",
// "H1254a", "c/1254 b" give 'a', 'a', 'b'); a null QChar when there is none. The Open
// Scriptures Hebrew Bible and its lexical index tell apart the homographs one Strong's
// number covers by these letters.
QChar homographLetter(QStringView text);

// Whether the text already has the padded form (and no needless leading zeros beyond it).
bool isPadded(QStringView text);

} // namespace StrongsNumber

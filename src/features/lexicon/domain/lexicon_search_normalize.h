#pragma once

#include <QHash>
#include <QString>

// Turns what a reader types into the word finder into a search key, and the generator's
// lemmas and transliterations into the keys they are found under, one way for both:
// original script folded to unaccented lower-case letters (Hebrew without points, final
// forms as ordinary letters), Latin transliterations to the letters a-z.
namespace LexiconSearchNormalize {

// Character -> its replacement in a transliteration ("ā" -> "a", "ß" -> "ss"); a character
// without an entry is dropped.
using FoldTable = QHash<QString, QString>;

// `script` of text in Greek or Hebrew script, else `translit`.
QString query(const QString &text, const FoldTable &fold);
// Lower case, letters a-z kept, apostrophe-like marks dropped, everything else folded or
// dropped; then "kh" and "ch" both read "h" ("Christos" and "Khristos" give "hristos").
QString translit(const QString &text, const FoldTable &fold);
// Greek to its unaccented lower-case letters (final sigma as σ); Hebrew to its consonants
// with the final forms as ordinary letters, every other character dropped.
QString script(const QString &text);

bool hasHebrew(const QString &text);
bool hasGreek(const QString &text);
bool hasOriginalScript(const QString &text);
// Something to search in English: Latin letters and no Greek or Hebrew.
bool looksEnglish(const QString &text);

// Without the zero-width and direction marks and soft hyphens that pasted text carries.
QString withoutInvisibles(const QString &text);

} // namespace LexiconSearchNormalize

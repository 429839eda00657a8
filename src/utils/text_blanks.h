#pragma once

#include <QString>

// The white space of the text rules that came with the product's data (lexicon clean-up,
// reference reading): ASCII white space and the Unicode blanks U+00A0, U+1680,
// U+2000–U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 and U+FEFF. QRegularExpression's
// `\s` is ASCII only, and the option that widens it widens `\d`, `\w` and `\b` as well,
// which these rules keep ASCII; so patterns spell the blanks out through withTextBlanks.

bool isTextBlank(QChar ch);

// `pattern` with every `\s` read as one blank of isTextBlank and every `\S` as anything
// else. Neither may stand inside a bracketed class of the pattern.
QString withTextBlanks(QString pattern);

// `text` without leading and trailing Unicode white space (NEL included) and blanks.
QString trimTextBlanks(const QString &text);

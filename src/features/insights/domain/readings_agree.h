#pragma once

#include <QString>
#include <QStringList>

// Whether two editions read a verse alike: their folded words (layout marks in braces
// dropped, split at blanks, maqaf and dashes) share a longest common subsequence of at
// least 94 % of both lengths together (2 · LCS / (a + b)), so that 19 of 20 words agree and
// 9 of 10 do not. Two empty readings agree; an empty one never agrees with a text.
bool readingsAgree(const QString &first, const QString &second);

// The folded words compared.
QStringList editionReadingTokens(const QString &text);

// readingsAgree over words already folded by editionReadingTokens (for callers that
// compare one text with many).
bool readingTokensAgree(const QStringList &first, const QStringList &second);

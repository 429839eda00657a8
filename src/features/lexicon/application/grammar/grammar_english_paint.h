#pragma once

#include "features/lexicon/application/grammar/grammar_reading.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What painting needs of one English token of an aligned verse.
struct PaintEnglishToken
{
    bool isWord = false;
    std::optional<QString> strong;
};

// The rule number each English token is painted with (0 for none), in token order: the
// first rule, or only `openRule` when it is not 0, whose match covers a source word of the
// same Strong's id. Function words (the Greek article, "and", the Hebrew object marker)
// never count. Tokens between two tokens of one rule take that rule when no other tagged
// word stands between them, so a stretch paints as one; the spaces and punctuation after
// a stretch stay unpainted. Never fails.
QList<int> paintEnglish(
    const QList<PaintEnglishToken> &english, const QStringList &sourceStrongs, const GrammarReading &reading, int openRule);

#pragma once

// An interpretive-weight result with one highlighted phrase per sense, for the synthesis
// board's tests.

#include "features/study/application/analysis/interpretive_weight.h"

#include <QList>
#include <QString>

#include <utility>

inline InterpretiveWeight synthesisFixtureWeight(QList<std::pair<const char *, const char *>> senses)
{
    InterpretiveWeight weight;
    for (const auto &[key, phrase] : senses) {
        const QString k = QString::fromLatin1(key);
        weight.senses.append(SenseWeight{k, k.left(1).toUpper() + k.mid(1), 30, {}});
        weight.highlights.append(PassageHighlight{QString::fromLatin1(phrase), k});
    }
    return weight;
}

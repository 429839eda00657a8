#pragma once

#include "utils/json.h"

#include <QByteArray>

// The local run's one canned chart explanation, so that a word chart's explanation panel can
// be tried without the hosted AI function: a reply script of "ai-generate" for the kind
// "lexeme_insight" (every chart, every word), whose headline, two points and caution say
// that it is a sample reply of the emulator and give the counts of ἀγάπη (G0026) per book
// from the generated lemma index. Null when the index lacks the word.
Json cannedLexemeInsightSeed(const QByteArray &lemmaIndex);

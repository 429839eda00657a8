#pragma once

#include "features/lexicon/application/grammar/grammar_places.h"

#include <QHash>
#include <QString>

// One place per rule where the rule shows plainly, for the library and the rule page: the
// same fixed table on every run. A rule the table lacks has no example.
const QHash<QString, GrammarPlace> &grammarExamplePlaces();

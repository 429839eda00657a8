#pragma once

#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/domain/lexicon_theme_set.h"
#include "utils/task.h"

#include <QString>

#include <memory>
#include <optional>

class LexiconFinderIndex;

// What a peer group is resolved against; left empty, the process's own (loaded once).
struct LexemePeerGroupSources
{
    LexemeChipSources chips;
    std::shared_ptr<const LexiconFinderIndex> finder;
};

// The words a word stands among: the built-in word group that lists it, or else the
// source-language words the reader's Bible renders with the word's most frequent English
// word.
namespace LexemePeerGroup {
// Words rendered fewer times than this with the English word are not its peers.
inline constexpr int kMinRenderings = 3;
// At most this many words of each language.
inline constexpr int kPerLanguage = 6;

// None when neither way finds two words that resolve to chips. A failed lexicon lookup
// reaches the caller.
Task<std::optional<ResolvedThemeSet>> resolve(QString strongId, QString translationId, LexemePeerGroupSources sources = {});

// The computed group's header for the English word and the number of its chips.
LexiconThemeSet computedHeader(const QString &english, int chipCount);
} // namespace LexemePeerGroup

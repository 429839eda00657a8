/*
 * Turns a scroll position into the next bound for the concordance list, keeping no state, so
 * repeated calls with the same numbers give the same answer.
 */
#include "features/lexicon/domain/lexeme_concordance_growth.h"

#include "features/lexicon/application/lexicon_view_state.h"

namespace LexemeConcordanceGrowth {

std::optional<int> bound(double pixels, double maxScrollExtent, std::optional<int> loaded, int window, std::optional<int> total)
{
    // The null test comes before the dereference; a list shorter than the window stops growth.
    if (pixels < maxScrollExtent - kFromEnd || !loaded || *loaded < window) {
        return std::nullopt;
    }
    return total ? *total : *loaded + LexiconViewState::kConcordanceWindow;
}

} // namespace LexemeConcordanceGrowth

#pragma once

#include "features/bible/domain/word_study/word_study_selection.h"

#include <QString>

#include <optional>

// How the verse sources sheet of one verse opens: from a word, the verse or word study.
struct VerseSourcesOptions
{
    // Without a source word, offer to study the verse's first word.
    bool allowWordFallback = true;
    std::optional<QString> initialMarkId;
    std::optional<QString> initialTab;
    std::optional<WordStudySelection> sourceWord;
    // The open sheet of this verse is built again rather than left as it is: with
    // `keepState` the view beside the column takes the new inputs and keeps its tab and
    // state; a bottom sheet, or `fresh`, starts a new one.
    enum class Reopen { no, keepState, fresh };
    Reopen reopen = Reopen::no;
};

#pragma once

#include "models/screen_chat_context.h"
#include "services/word_study/word_study_models.h"

#include <QString>

#include <optional>

// The sentences a word study shows and sends: where its Strong's number came from, and
// what the study assistant is told about it.

struct WordStudyAnchorInputs
{
    QString translationId;
    // The tagged edition the study ran against.
    QString sourceId;
    std::optional<WordAlignmentOutcome> outcome;
    std::optional<QString> stemForm;
    std::optional<QString> xSrc;
    QString languageLabel;

    static WordStudyAnchorInputs of(const WordStudyResult &result, const QString &translationId);
};

namespace WordStudyAnchorLine {
// The translation's abbreviation, or the id in capitals when the table lacks it.
QString labelOf(const QString &id);
// One muted sentence saying which tagged edition the word's number comes from.
QString text(const WordStudyAnchorInputs &inputs);
} // namespace WordStudyAnchorLine

// Whether the lexicon header shows the anchor line: not without a Strong's number, and not
// for the tagged edition itself read with an exact, uninherited match.
bool lexiconHeaderShowsAnchor(const WordStudyResult &result, const QString &translationId);

// Whether the "No original-language match" callout stands under the header.
bool wordStudyAnchorCalloutNeeded(const QString &sourceId, const std::optional<QString> &xSrc,
    const std::optional<WordAlignmentOutcome> &outcome, const QString &translationId);

// Why the tapped word has no original-language match: the reader's translation has no
// Strong's-tagged edition and the study ran against `anchorId`'s, or its tags are
// inherited from the BSB and KJV and neither uses the word here.
QString wordStudyAnchorCalloutText(const QString &translationId, const QString &anchorId, const QString &word);

// The assistant's first question about a studied word.
QString wordStudyPrompt(const WordStudyResult &result);
// What the assistant is told about a word study; each lexicon field from the shown entry
// when it has it, else from the result's own entry.
ScreenChatContext wordStudyChatContext(const WordStudyResult &result, const std::optional<LexiconEntryRecord> &shownEntry);

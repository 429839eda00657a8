#pragma once

#include "services/commentary/commentary_voice.h"

#include <QString>

#include <optional>

// The words of one voice that back a consensus point: an excerpt of the voice's digest
// text (consensusVoiceText) cut at sentence bounds to about 360 units around them, with
// "…" where it starts or ends inside a sentence. When the reply's quote was found, the
// quoted words are [highlightStart, highlightEnd) of the excerpt; otherwise both are 0.
struct ConsensusEvidence
{
    QString excerpt;
    int highlightStart = 0;
    int highlightEnd = 0;
    bool exact = false;

    bool operator==(const ConsensusEvidence &) const = default;
};

// The quote (of four words or more) found in the voice's text whatever its case,
// punctuation and spacing, else the first sentence sharing the most content words (at
// least two) with the point; none when neither is there. The quote is reply text: its
// words are matched literally, never as a pattern.
std::optional<ConsensusEvidence> consensusEvidenceFor(
    const CommentaryVoice &voice, const QString &point, const std::optional<QString> &quote);

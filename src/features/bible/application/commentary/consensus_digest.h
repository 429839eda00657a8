#pragma once

#include "constants/interpretive_senses.h"
#include "services/commentary/commentary_voice.h"

#include "utils/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <utility>

// What a commentator consensus is asked from: the digest text that numbers the voices of a
// passage, each with its share of a character budget, and the voices it took. Voice
// number k in the text and in the reply is voices[k - 1]. The text is also the
// consensus's identity (consensusDigestKey), so every character of its layout is fixed:
// a changed character is a new key for every stored consensus.
struct ConsensusDigest
{
    QString text;
    QList<CommentaryVoice> voices;

    bool operator==(const ConsensusDigest &) const = default;
};

// The characters a digest of n voices may use: n × 350 + 33, clamped to 7,600–19,600.
int consensusBudgetFor(int voiceCount);

// A voice's texts as a digest shows them: without "Introduction to " works, and without
// the "Original" works of a voice that also has its modern translation; each text's
// markup tags and white space runs made single blanks, trimmed; the non-empty ones joined
// with " … ". Empty when nothing is left.
QString consensusVoiceText(const CommentaryVoice &voice);

// "VERSE: <reference>\nCOMMENTATORS:\n", then for each voice that has text and fits the
// budget "[k] Author (period; Category)\n", its text cut to the voice's allowance (ending
// in "…") and a blank line; trailing white space removed from the whole. With no voice
// that fits, the header alone and no voices.
ConsensusDigest buildConsensusDigest(const QString &reference, const QList<CommentaryVoice> &voices);

// The SHA-1 of the digest text's UTF-8, as 40 lower-case hexadecimal digits. The voice
// list does not enter it.
QString consensusDigestKey(const ConsensusDigest &digest);

// One of the seven senses of Scripture a reading may name, as the reply keys it and as it
// is shown.
using ConsensusSense = InterpretiveSense;

// "literal", "historical", "poetic", "symbolic", "typological", "allegorical",
// "prophetic", in this order.
const QList<ConsensusSense> &consensusSenses();
// The sense's label, or the key itself for a key outside the seven.
QString consensusSenseLabel(const QString &key);

// Quotes by voice number: the words of that voice's commentary that back a point or view.
using ConsensusQuotes = QMap<int, QString>;

// One voice's reading of the passage: its number, the senses it takes (known keys, each
// once, in reply order) and the reading itself (trimmed, possibly empty).
struct ConsensusVoiceReading
{
    int id = 0;
    QStringList senses;
    QString reading;

    bool operator==(const ConsensusVoiceReading &) const = default;
};

// A point the given voices hold in common.
struct ConsensusAgreement
{
    QString point; // trimmed, never empty
    QList<int> voices;
    ConsensusQuotes quotes;

    bool operator==(const ConsensusAgreement &) const = default;
};

// One answer to a disputed question and the voices that give it.
struct ConsensusSide
{
    QString view; // trimmed, never empty
    QList<int> voices;
    ConsensusQuotes quotes;

    bool operator==(const ConsensusSide &) const = default;
};

// A question on which the voices divide.
struct ConsensusDisagreement
{
    QString question; // trimmed, never empty
    QList<ConsensusSide> sides;

    bool operator==(const ConsensusDisagreement &) const = default;
};

// The commentators' consensus on a digest, as the generation's reply gives it. Voice
// numbers are those of the digest; a reply's numbers outside 1..n are dropped.
struct CommentaryConsensus
{
    QString summary;
    QList<ConsensusVoiceReading> voices;
    QList<ConsensusAgreement> agreements;
    QList<ConsensusDisagreement> disagreements;

    // Lenient: whatever part of the reply is missing, of the wrong kind or out of range is
    // left out; never throws. n is the digest's voice count.
    static CommentaryConsensus fromJson(const Json &json, int voiceCount);

    // Each sense key of consensusSenses, in that order, with the number of readings that
    // name it.
    QList<std::pair<QString, int>> senseCounts() const;

    bool operator==(const CommentaryConsensus &) const = default;
};

// A reply's quotes list ([{"voice": k, "text": "…"}]): the first non-blank text, trimmed,
// of each voice number in 1..n. Anything else gives no quotes.
ConsensusQuotes parseConsensusQuotes(const Json &json, int voiceCount);

/*
 * Builds the numbered digest text that a consensus is asked from, and reads the reply back into
 * typed values. On the way out, each voice's entries are cleaned and joined, the budget decides
 * how many voices are kept, and the kept ones share the room equally. On the way back, the voice
 * count of that same digest bounds each number in the reply, so a reply must be parsed with the
 * count of the digest that produced it. The digest text is also hashed into the key under which a
 * consensus is stored.
 */
#include "features/bible/application/commentary/consensus_digest.h"

#include "utils/text_edges.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// What one voice may use of the budget before its heading is counted.
constexpr int kDigestUnitsPerVoice = 350;
constexpr int kDigestBudgetSlack = 33;
constexpr int kDigestMinBudget = 7600;
constexpr int kDigestMaxBudget = 19600;

const QRegularExpression &digestMarkupTag()
{
    // Needs at least one character between the brackets, so a bare "<>" stays in the text.
    static const QRegularExpression pattern(QStringLiteral("<[^>]+>"));
    return pattern;
}

QString digestHeading(int number, const CommentaryVoice &voice)
{
    QStringList details;
    // A blank period is treated like a missing one, so the brackets then hold the category alone,
    // without a stray "; ".
    const QString period = voice.period ? voice.period->trimmed() : QString();
    if (!period.isEmpty()) {
        details.append(period);
    }
    details.append(commentaryCategoryToLabel(voice.category));
    return QStringLiteral("[") + QString::number(number) + QStringLiteral("] ") + voice.author + QStringLiteral(" (")
        + details.join(QStringLiteral("; ")) + QStringLiteral(")\n");
}

QString digestShare(const QString &text, int allowance)
{
    if (text.size() <= allowance) {
        return text;
    }
    // One unit is kept back for the ellipsis: an allowance of 10 takes 9 units and adds the mark.
    // With an allowance of zero or less, the mark alone is left.
    return withoutTrailingSpace(text.left(std::max(0, allowance - 1))) + QChar(0x2026);
}

// A reply's voice number, when it is a number in 1..n (decimals cut toward zero).
std::optional<int> consensusVoiceNumber(const Json &value, int voiceCount)
{
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // The range is tested before the cut: with 3 voices, 2.7 gives 2, while 0.9 and 3.5 are
    // dropped. It also keeps a huge number from reaching the int conversion, where it would not
    // fit.
    if (number < 1 || number > voiceCount) {
        return std::nullopt;
    }
    return int(number);
}

QList<int> consensusVoiceNumbers(const Json &value, int voiceCount)
{
    QList<int> numbers;
    if (!value.is_array()) {
        return numbers;
    }
    for (const Json &element : value) {
        const std::optional<int> number = consensusVoiceNumber(element, voiceCount);
        // Duplicates are compared after the cut, so 2 and 2.4 give a single 2.
        if (number && !numbers.contains(*number)) {
            numbers.append(*number);
        }
    }
    return numbers;
}

QString consensusText(const Json &object, std::string_view key)
{
    return JsonRead::textOrEmpty(object, key).trimmed();
}

const QSet<QString> &consensusSenseKeys()
{
    static const QSet<QString> keys = [] {
        QSet<QString> all;
        for (const ConsensusSense &sense : consensusSenses()) {
            all.insert(sense.key);
        }
        return all;
    }();
    return keys;
}

QStringList consensusReadingSenses(const Json &value)
{
    QStringList senses;
    if (!value.is_array()) {
        return senses;
    }
    for (const Json &element : value) {
        if (!element.is_string()) {
            continue;
        }
        // Trimmed and lowered before the lookup, so " Literal " counts as "literal"; keys outside
        // the known set are dropped.
        const QString key = qs(element.get_ref<const std::string &>()).trimmed().toLower();
        if (consensusSenseKeys().contains(key) && !senses.contains(key)) {
            senses.append(key);
        }
    }
    return senses;
}

QList<ConsensusVoiceReading> consensusReadings(const Json &value, int voiceCount)
{
    QList<ConsensusVoiceReading> readings;
    if (!value.is_array()) {
        return readings;
    }
    QSet<int> seen;
    for (const Json &element : value) {
        if (!element.is_object()) {
            continue;
        }
        const std::optional<int> id = consensusVoiceNumber(JsonRead::memberOrNull(element, "id"), voiceCount);
        // The first reading of a voice wins. One with neither senses nor text is still kept, so a
        // single valid id is enough to make the consensus's voices non-empty, which is what the
        // service tests a reply by.
        if (!id || seen.contains(*id)) {
            continue;
        }
        seen.insert(*id);
        readings.append({*id, consensusReadingSenses(JsonRead::memberOrNull(element, "senses")), consensusText(element, "reading")});
    }
    return readings;
}

QList<ConsensusAgreement> consensusAgreements(const Json &value, int voiceCount)
{
    QList<ConsensusAgreement> agreements;
    if (!value.is_array()) {
        return agreements;
    }
    for (const Json &element : value) {
        const QString point = consensusText(element, "point");
        if (!element.is_object() || point.isEmpty()) {
            continue;
        }
        // The point alone decides whether an agreement is kept; its voices and quotes may both be
        // empty.
        agreements.append({point, consensusVoiceNumbers(JsonRead::memberOrNull(element, "voices"), voiceCount),
            parseConsensusQuotes(JsonRead::memberOrNull(element, "quotes"), voiceCount)});
    }
    return agreements;
}

QList<ConsensusSide> consensusSides(const Json &value, int voiceCount)
{
    QList<ConsensusSide> sides;
    if (!value.is_array()) {
        return sides;
    }
    for (const Json &element : value) {
        const QString view = consensusText(element, "view");
        if (!element.is_object() || view.isEmpty()) {
            continue;
        }
        sides.append({view, consensusVoiceNumbers(JsonRead::memberOrNull(element, "voices"), voiceCount),
            parseConsensusQuotes(JsonRead::memberOrNull(element, "quotes"), voiceCount)});
    }
    return sides;
}

QList<ConsensusDisagreement> consensusDisagreements(const Json &value, int voiceCount)
{
    QList<ConsensusDisagreement> disagreements;
    if (!value.is_array()) {
        return disagreements;
    }
    for (const Json &element : value) {
        const QString question = consensusText(element, "question");
        if (!element.is_object() || question.isEmpty()) {
            continue;
        }
        // A question stays even when none of its sides could be read.
        disagreements.append({question, consensusSides(JsonRead::memberOrNull(element, "sides"), voiceCount)});
    }
    return disagreements;
}

} // namespace

int consensusBudgetFor(int voiceCount)
{
    // The count is widened before the product so that it cannot overflow int. 10 voices give
    // 3,533, raised to 7,600; 30 give 10,533; 60 give 21,033, lowered to 19,600. The budget grows
    // with the count only from 22 to 55 voices.
    const qint64 budget = qint64(voiceCount) * kDigestUnitsPerVoice + kDigestBudgetSlack;
    return int(std::clamp<qint64>(budget, kDigestMinBudget, kDigestMaxBudget));
}

// The digest and the evidence search both read a voice through this function, so a quote is looked
// for in the same cleaned text the digest was cut from.
QString consensusVoiceText(const CommentaryVoice &voice)
{
    const bool variants = voice.hasTranslationVariants();
    QStringList texts;
    for (const CommentaryEntry &entry : voice.entries) {
        if (entry.work) {
            if (withoutLeadingSpace(*entry.work).startsWith(QLatin1String("Introduction to "))) {
                continue;
            }
            if (variants && entry.work->startsWith(QLatin1String("Original"))) {
                continue;
            }
        }
        QString text = entry.text;
        // A tag becomes a blank rather than nothing, so "faith<br>hope" does not run together;
        // simplified then folds the extra blanks, which is why it comes second.
        text.replace(digestMarkupTag(), QStringLiteral(" "));
        text = text.simplified();
        if (!text.isEmpty()) {
            texts.append(text);
        }
    }
    return texts.join(QStringLiteral(" \u2026 "));
}

ConsensusDigest buildConsensusDigest(const QString &reference, const QList<CommentaryVoice> &voices)
{
    // Pointers into the caller's list, valid because it does not change during this call; only the
    // voices that are kept get copied.
    QList<const CommentaryVoice *> candidates;
    QStringList texts;
    for (const CommentaryVoice &voice : voices) {
        QString text = consensusVoiceText(voice);
        if (!text.isEmpty()) {
            candidates.append(&voice);
            texts.append(std::move(text));
        }
    }
    const int count = int(candidates.size());
    const QString header = QStringLiteral("VERSE: ") + reference + QStringLiteral("\nCOMMENTATORS:\n");
    const qint64 room = qint64(consensusBudgetFor(count)) - header.size();
    // Voices past this count are dropped from the end. With 30 voices and a 9-character reference,
    // the header takes 31 units and the room is 10,502, so all 30 fit. A 12-character reference
    // makes the header 34 units and the room 10,499, and 29 are kept.
    const int kept = int(std::clamp<qint64>(room / kDigestUnitsPerVoice, 0, count));

    ConsensusDigest digest;
    if (kept == 0) {
        digest.text = header;
        return digest;
    }
    QStringList headings;
    qint64 headingUnits = 0;
    for (int i = 0; i < kept; ++i) {
        headings.append(digestHeading(i + 1, *candidates[i]));
        // The 2 stands for the two line breaks added after each text below.
        headingUnits += headings.last().size() + 2;
    }
    // Each voice gets the same allowance, and what a short text leaves over is not passed on. With
    // 30 voices, a room of 10,502 and headings of 40 units, this is (10,502 - 1,260) / 30 = 308.
    const int allowance = int((room - headingUnits) / kept);

    QString text = header;
    for (int i = 0; i < kept; ++i) {
        text += headings[i] + digestShare(texts[i], allowance) + QStringLiteral("\n\n");
        // Appended in the same pass and order as the headings numbered i + 1, which is what ties
        // voice number k to voices[k - 1].
        digest.voices.append(*candidates[i]);
    }
    digest.text = withoutTrailingSpace(text);
    return digest;
}

QString consensusDigestKey(const ConsensusDigest &digest)
{
    return QString::fromLatin1(QCryptographicHash::hash(digest.text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

const QList<ConsensusSense> &consensusSenses()
{
    return interpretiveSenses();
}

QString consensusSenseLabel(const QString &key)
{
    for (const ConsensusSense &sense : consensusSenses()) {
        if (sense.key == key) {
            return sense.label;
        }
    }
    return key;
}

// The parts are read independently, so a malformed agreements list still leaves the summary and
// readings usable.
CommentaryConsensus CommentaryConsensus::fromJson(const Json &json, int voiceCount)
{
    CommentaryConsensus consensus;
    consensus.summary = consensusText(json, "summary");
    consensus.voices = consensusReadings(JsonRead::memberOrNull(json, "voices"), voiceCount);
    consensus.agreements = consensusAgreements(JsonRead::memberOrNull(json, "agreements"), voiceCount);
    consensus.disagreements = consensusDisagreements(JsonRead::memberOrNull(json, "disagreements"), voiceCount);
    return consensus;
}

QList<std::pair<QString, int>> CommentaryConsensus::senseCounts() const
{
    QList<std::pair<QString, int>> counts;
    for (const ConsensusSense &sense : consensusSenses()) {
        int count = 0;
        for (const ConsensusVoiceReading &reading : voices) {
            // A reading lists a key at most once, so one voice adds at most 1 to a sense. Senses
            // nobody names stay in the result with 0.
            count += reading.senses.contains(sense.key) ? 1 : 0;
        }
        counts.append({sense.key, count});
    }
    return counts;
}

ConsensusQuotes parseConsensusQuotes(const Json &json, int voiceCount)
{
    ConsensusQuotes quotes;
    if (!json.is_array()) {
        return quotes;
    }
    for (const Json &element : json) {
        if (!element.is_object()) {
            continue;
        }
        const std::optional<int> voice = consensusVoiceNumber(JsonRead::memberOrNull(element, "voice"), voiceCount);
        const std::optional<QString> text = JsonRead::nonBlankString(JsonRead::memberOrNull(element, "text"));
        // An unusable quote does not take the voice's place: a blank text for voice 2 followed by
        // a real one keeps the real one.
        if (voice && text && !quotes.contains(*voice)) {
            quotes.insert(*voice, *text);
        }
    }
    return quotes;
}

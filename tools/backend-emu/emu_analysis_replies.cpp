#include "emu_analysis_replies.h"

#include "emu_ai_replies.h"

#include <QRegularExpression>

namespace EmuAnalysisReplies {

namespace {

constexpr int kCannedDeltas = 20;
constexpr int kCannedDeltaIntervalMs = 40;
constexpr int kCannedPhraseWords = 6;
constexpr int kInterpretivePhrases = 4;

struct CannedSense
{
    const char *key;
    const char *label;
};

constexpr CannedSense kCannedSenses[kInterpretivePhrases] = {
    {"literal", "Literal"},
    {"historical", "Historical"},
    {"typological", "Typological"},
    {"prophetic", "Prophetic"},
};

// The keys of the interpretive result's tradition table.
const char *const kCannedTraditions[] = {
    "ante_nicene", "early_church", "eastern", "medieval", "roman_catholic", "lutheran", "reformation", "confessional", "pietist", "modern"};

QString cannedText(const QString &what)
{
    return kCannedPrefix + what;
}

QString textOf(const Json &body, const char *key)
{
    const Json &value = JsonRead::memberOrNull(body, key);
    return value.is_string() ? qs(value.get<std::string>()) : QString();
}

// What follows the first " — " of the sent passage text: the text the app read.
QString sentPassage(const Json &body)
{
    const QString sent = textOf(body, "passage_text");
    const QString dash = QStringLiteral(" — ");
    const qsizetype at = sent.indexOf(dash);
    return at < 0 ? sent : sent.mid(at + dash.size());
}

// The phrase cut after its sixth word, as it stands in the text.
QString firstWords(const QString &clause, int words)
{
    static const QRegularExpression word(QStringLiteral("\\S+"));
    qsizetype end = 0;
    int seen = 0;
    for (auto it = word.globalMatch(clause); it.hasNext() && seen < words; ++seen) {
        end = it.next().capturedEnd();
    }
    return clause.left(end);
}

} // namespace

QStringList clausePhrases(const QString &text, int count)
{
    static const QRegularExpression cut(QStringLiteral("[,;:.?!]"));
    QStringList phrases;
    for (const QString &clause : text.split(cut)) {
        const QString trimmed = clause.trimmed();
        if (trimmed.isEmpty()) {
            continue;
        }
        phrases.append(firstWords(trimmed, kCannedPhraseWords));
        if (phrases.size() == count) {
            break;
        }
    }
    return phrases;
}

int wordCount(const QString &text)
{
    return int(text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
}

QList<int> wordShares(const QStringList &phrases)
{
    int total = 0;
    for (const QString &phrase : phrases) {
        total += wordCount(phrase);
    }
    QList<int> shares;
    if (total == 0) {
        return shares;
    }
    int given = 0;
    for (const QString &phrase : phrases) {
        shares.append(wordCount(phrase) * 100 / total);
        given += shares.back();
    }
    shares.front() += 100 - given;
    return shares;
}

Json interpretiveOutput(const Json &body)
{
    const QString reference = textOf(body, "passage_ref");
    const QStringList phrases = clausePhrases(sentPassage(body), kInterpretivePhrases);
    const QList<int> shares = wordShares(phrases);

    Json senses = Json::array();
    Json highlights = Json::array();
    Json percents = Json::object();
    if (phrases.isEmpty()) {
        senses.push_back({{"key", "literal"}, {"label", "Literal"}, {"percent", 100},
            {"note", ss(cannedText(QStringLiteral("the text as sent held no phrase to cut, so one sense holds every share.")))}});
        percents["literal"] = 100;
    }
    for (qsizetype i = 0; i < phrases.size(); ++i) {
        const CannedSense &sense = kCannedSenses[i];
        const QString note = cannedText(QStringLiteral(
            "the phrase \u201c%1\u201d cut from the text as sent; its share is its %2 words against the words of all the phrases.")
                                            .arg(phrases[i])
                                            .arg(wordCount(phrases[i])));
        senses.push_back({{"key", sense.key}, {"label", sense.label}, {"percent", shares[i]}, {"note", ss(note)}});
        highlights.push_back({{"text", ss(phrases[i])}, {"sense", sense.key}});
        percents[sense.key] = shares[i];
    }
    Json traditions = Json::object();
    for (const char *tradition : kCannedTraditions) {
        traditions[tradition] = percents;
    }
    const auto evidence = [](const QString &what) { return ss(cannedText(what + QStringLiteral(" No AI read this passage."))); };
    return Json{
        {"primary_reading", ss(cannedText(QStringLiteral("the first sense holds the first phrase of %1 as sent.").arg(reference)))},
        {"senses", senses},
        {"traditions", traditions},
        {"evidence",
            {{"genre", evidence(QStringLiteral("no genre was judged."))}, {"grammar", evidence(QStringLiteral("no grammar was read."))},
                {"context", evidence(QStringLiteral("no context was weighed."))},
                {"cross_references", evidence(QStringLiteral("no cross-reference was looked up."))},
                {"ot_nt_usage", evidence(QStringLiteral("no Old or New Testament usage was compared."))}}},
        {"explanation",
            ss(cannedText(
                QStringLiteral("phrases cut from the text of %1 as sent; the shares count their words. No AI weighed this passage.")
                    .arg(reference)))},
        {"highlights", highlights},
    };
}

Json streamedReply(const Json &output)
{
    return EmuAiReplies::sseReply(EmuAiReplies::streamedEvents(output, kCannedDeltas), kCannedDeltaIntervalMs);
}

std::function<std::optional<Json>(const Json &body)> localRunResponder()
{
    return [](const Json &body) -> std::optional<Json> {
        const QString kind = textOf(body, "kind");
        if (kind == QStringLiteral("interpretive_weight")) {
            return streamedReply(interpretiveOutput(body));
        }
        return std::nullopt;
    };
}

} // namespace EmuAnalysisReplies

/*
 * Computes canned answers for the analysis and chat calls from the request body alone, with no
 * model behind them. `localRunResponder` picks a builder by the body's "kind"; the four weight
 * builders read the sent passage text, cut phrases from it or match words in it, and turn counts
 * into whole percentages that sum to 100. Their output goes through `streamedReply`, while the
 * chat answer writes its own events. Nothing is kept between calls but constant tables and
 * compiled patterns, so the same body gives the same answer.
 */
#include "emu_analysis_replies.h"

#include "emu_ai_replies.h"

#include <QRegularExpression>

#include <algorithm>

namespace EmuAnalysisReplies {

namespace {

constexpr int kCannedDeltas = 20;
// Milliseconds between events: a status event, 20 deltas and "done" have 21 gaps, so a weight
// answer takes about 840 ms to play.
constexpr int kCannedDeltaIntervalMs = 40;
constexpr int kCannedPhraseWords = 6;
// Both the size of `kCannedSenses` and the most phrases `interpretiveOutput` cuts, which keeps its
// phrase index inside that table.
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

// Puts `kCannedPrefix` before a generated sentence, so that notes, summaries and evidence all
// carry the same mark.
QString cannedText(const QString &what)
{
    return kCannedPrefix + what;
}

// A member that is not a string reads as empty text, so the builders need one empty case and no
// type checks of their own.
QString textOf(const Json &body, const char *key)
{
    const Json &value = JsonRead::memberOrNull(body, key);
    return value.is_string() ? qs(value.get<std::string>()) : QString();
}

// What follows the first " — " of the sent passage text: the text the app read.
QString sentPassage(const Json &body)
{
    // The dash is matched with its spaces: "John 3:16 — For God" gives "For God". A text without
    // it is used whole, and a later dash stays part of the passage.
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
    // Cuts at the end offset of the last counted match instead of joining the words again, so the
    // inner spacing survives and the result can still be found in the sent text. A clause with
    // fewer words is kept up to its last one.
    for (auto it = word.globalMatch(clause); it.hasNext() && seen < words; ++seen) {
        end = it.next().capturedEnd();
    }
    return clause.left(end);
}

// The text after "<prefix>(<ref>): " of the first line that begins with `prefix`, and its
// reference.
struct CannedLine
{
    QString ref;
    QString text;
};

// With the prefix "SOURCE (", the line "SOURCE (John 1:1): In the beginning" gives the reference
// "John 1:1" and the text "In the beginning". The prefix has to include the opening bracket,
// because the reference is taken from right behind it.
std::optional<CannedLine> cannedLine(const QString &passageText, const QString &prefix)
{
    for (const QString &line : passageText.split(QLatin1Char('\n'))) {
        if (!line.startsWith(prefix)) {
            continue;
        }
        const qsizetype close = line.indexOf(QStringLiteral("): "), prefix.size());
        // A line without "): " is no error: the rest of it becomes the text and the reference
        // stays empty. `synthesisOutput` relies on this to read "MODE: deep" as the text "deep".
        if (close < 0) {
            return CannedLine{QString(), line.mid(prefix.size())};
        }
        return CannedLine{line.mid(prefix.size(), close - prefix.size()), line.mid(close + 3)};
    }
    return std::nullopt;
}

// Indexed by phrase number without a check, so the callers cut at most three phrases a side; a
// higher limit needs more keys here.
const char *const kCannedDimensions[] = {"verbal", "theme", "structure"};

// Dimensions over paired phrases of two sides (the target side may be empty): the i-th
// carries the i-th phrase of each, its share the words of both.
struct CannedDimensions
{
    Json dimensions = Json::array();
    Json sourceHighlights = Json::array();
    Json targetHighlights = Json::array();
};

// Phrases of 2 and 4 words on the source side and one of 4 on the target side pair up as 6 and 4
// words, which gives "verbal" 60 and "theme" 40. `what` only names the texts in the notes.
CannedDimensions cannedDimensions(const QStringList &source, const QStringList &target, const QString &what)
{
    CannedDimensions out;
    const qsizetype count = std::max(source.size(), target.size());
    QStringList paired;
    for (qsizetype i = 0; i < count; ++i) {
        // `value` gives an empty string past the end of the shorter list, so a phrase without a
        // partner counts its own words alone.
        paired.append((source.value(i) + QLatin1Char(' ') + target.value(i)).trimmed());
    }
    const QList<int> shares = wordShares(paired);
    // Has to come before the loop and return: `wordShares` gives an empty list here, and the
    // answer still needs one dimension that holds the full 100.
    if (count == 0) {
        out.dimensions.push_back({{"key", "verbal"}, {"percent", 100},
            {"note", ss(cannedText(QStringLiteral("the texts as sent held no phrase to cut, so one dimension holds every share.")))}});
        return out;
    }
    for (qsizetype i = 0; i < count; ++i) {
        const char *key = kCannedDimensions[i];
        out.dimensions.push_back({{"key", key}, {"percent", shares[i]},
            {"note",
                ss(cannedText(QStringLiteral("phrase %1 of %2 as sent; its share is its %3 words against the words of all the phrases.")
                                  .arg(i + 1)
                                  .arg(what)
                                  .arg(wordCount(paired[i]))))}});
        // The longer side decides how many dimensions there are; the shorter one just has no
        // highlight for the last of them. The shared key is what ties a highlight to its
        // dimension.
        if (i < source.size()) {
            out.sourceHighlights.push_back({{"text", ss(source[i])}, {"dimension", key}});
        }
        if (i < target.size()) {
            out.targetHighlights.push_back({{"text", ss(target[i])}, {"dimension", key}});
        }
    }
    return out;
}

// The words are joined by single spaces so that a caller can add a space at both ends and search
// for " word ", which matches whole words only.
QString lowerWordsText(const QStringList &words)
{
    QStringList lower;
    for (const QString &word : words) {
        lower.append(word.toLower());
    }
    return lower.join(QLatin1Char(' '));
}

// Compares without regard to case and, through `longWords`, ignores words under four letters, so
// "the" or "God" alone links nothing.
bool sharesLongWord(const QString &a, const QString &b)
{
    const QStringList theirs = longWords(b);
    QStringList lowered;
    for (const QString &word : theirs) {
        lowered.append(word.toLower());
    }
    for (const QString &word : longWords(a)) {
        if (lowered.contains(word.toLower())) {
            return true;
        }
    }
    return false;
}

} // namespace

// Keeps the first spelling of each word in order of appearance and drops repeats that differ only
// in case: "Love one another, love" gives "Love" and "another". Anything but a letter ends a word,
// so a hyphenated word counts as its parts.
QStringList longWords(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}{4,}"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList words;
    QStringList seen;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString found = it.next().captured();
        if (!seen.contains(found.toLower())) {
            seen.append(found.toLower());
            words.append(found);
        }
    }
    return words;
}

// "For God so loved the world, that he gave" gives "For God so loved the world" and "that he
// gave". Empty clauses, such as those between repeated marks, are skipped and do not use up
// `count`. The limit is tested after a phrase is added, so `count` has to be at least 1.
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

// Whole percentages in the order of the phrases. Each is rounded down and the first takes what is
// missing, so the sum is exactly 100: 6, 3 and 2 words give 54, 27 and 18, and the first becomes
// 55.
QList<int> wordShares(const QStringList &phrases)
{
    int total = 0;
    for (const QString &phrase : phrases) {
        total += wordCount(phrase);
    }
    QList<int> shares;
    // No words means no shares. This also covers an empty list, for which the division and
    // `front()` below would be invalid.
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

// The i-th phrase goes to the i-th sense, so a passage with two phrases yields only "literal" and
// "historical". Senses, highlights and the tradition table are filled from the same index and key
// and have to stay in step.
Json interpretiveOutput(const Json &body)
{
    const QString reference = textOf(body, "passage_ref");
    const QStringList phrases = clausePhrases(sentPassage(body), kInterpretivePhrases);
    const QList<int> shares = wordShares(phrases);

    Json senses = Json::array();
    Json highlights = Json::array();
    Json percents = Json::object();
    // Without a phrase the loop below does not run, so the single sense and its percentage are set
    // here and the highlights stay empty.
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
        // Every tradition gets the same numbers as the senses, since nothing here weighs one
        // against another.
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

// Reads one "SOURCE (" and one "TARGET (" line. A missing line counts as an empty text with an
// empty reference, so the reply keeps its full shape and falls back to the single dimension of
// `cannedDimensions`.
Json referenceOutput(const Json &body)
{
    const QString sent = textOf(body, "passage_text");
    const CannedLine source = cannedLine(sent, QStringLiteral("SOURCE (")).value_or(CannedLine{});
    const CannedLine target = cannedLine(sent, QStringLiteral("TARGET (")).value_or(CannedLine{});
    const CannedDimensions made = cannedDimensions(
        clausePhrases(source.text, 3), clausePhrases(target.text, 3), QStringLiteral("the texts of %1 and %2").arg(source.ref, target.ref));
    const QStringList targetWords = longWords(target.text);
    // The spaces at both ends let the first and last word match as well. With them "love" is not
    // found inside "beloved" or "loved".
    const QString targetLower = QLatin1Char(' ') + lowerWordsText(targetWords) + QLatin1Char(' ');
    QStringList shared;
    for (const QString &word : longWords(source.text)) {
        if (targetLower.contains(QLatin1Char(' ') + word.toLower() + QLatin1Char(' '))) {
            shared.append(word.toLower());
        }
    }
    const QString lexical = shared.isEmpty()
        ? cannedText(QStringLiteral("the two texts as sent share no word of four letters or more."))
        : cannedText(
            QStringLiteral("words of four letters or more that both texts as sent hold: %1.").arg(shared.join(QStringLiteral(", "))));
    return Json{
        {"summary",
            ss(cannedText(QStringLiteral("phrases cut from %1 and %2 as sent; the shares count their words. No AI weighed this link.")
                              .arg(source.ref, target.ref)))},
        {"dimensions", made.dimensions},
        {"source_highlights", made.sourceHighlights},
        {"target_highlights", made.targetHighlights},
        {"evidence", {{"lexical", ss(lexical)}}},
    };
}

// The aggregate and the source highlights are built for every mode; the list of single references
// is filled only for "deep" and is otherwise an empty array.
Json synthesisOutput(const Json &body)
{
    // "REF 2 (Rom 5:8) [type: theme]: But God" gives the number 2, the label "Rom 5:8", the type
    // "theme" and the text. The type part may be absent and is then empty. The label ends at the
    // first closing bracket.
    static const QRegularExpression refLine(QStringLiteral("^REF (\\d+) \\(([^)]*)\\)(?: \\[type: ([^\\]]*)\\])?: (.*)$"));
    const QString sent = textOf(body, "passage_text");
    const CannedLine source = cannedLine(sent, QStringLiteral("SOURCE (")).value_or(CannedLine{});
    const QString mode = cannedLine(sent, QStringLiteral("MODE: ")).value_or(CannedLine{}).text.trimmed();
    struct SentRef
    {
        int number;
        QString label;
        QString type;
        QString text;
    };
    QList<SentRef> refs;
    for (const QString &line : sent.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = refLine.match(line);
        if (match.hasMatch()) {
            refs.append({match.captured(1).toInt(), match.captured(2), match.captured(3), match.captured(4)});
        }
    }
    const QStringList phrases = clausePhrases(source.text, 3);
    // With no target side the shares count the source phrases alone. Only the dimensions are used
    // from this result, because the highlights below also need the reference numbers.
    const CannedDimensions aggregate = cannedDimensions(phrases, {}, QStringLiteral("the text of %1").arg(source.ref));
    Json sourceHighlights = Json::array();
    for (qsizetype i = 0; i < phrases.size(); ++i) {
        Json numbers = Json::array();
        for (const SentRef &ref : refs) {
            if (sharesLongWord(phrases[i], ref.text)) {
                numbers.push_back(ref.number);
            }
        }
        // A phrase that shares no long word with a reference is given number 1, so "refs" is never
        // an empty list.
        if (numbers.empty()) {
            numbers.push_back(1);
        }
        // The same index picks the key in `cannedDimensions`, so each highlight points at the
        // aggregate dimension made from its phrase.
        sourceHighlights.push_back({{"text", ss(phrases[i])}, {"dimension", kCannedDimensions[i]}, {"refs", numbers}});
    }
    Json references = Json::array();
    if (mode == QStringLiteral("deep")) {
        for (qsizetype i = 0; i < refs.size(); ++i) {
            QString label = refs[i].label;
            // The second REF line in the order sent, whatever its number: "Rom 5:8-9" goes back as
            // "rom 5:8–9". The summary and notes keep the label as sent, and a request with one
            // reference has no changed label.
            if (i == 1) {
                // Echoed in another form, as a model may write it: matched back to what was sent.
                label = label.toLower().replace(QLatin1Char('-'), QChar(0x2013));
            }
            // Here the source side is empty, so each reference is split by its own words and its
            // shares sum to 100 apart from the others.
            const CannedDimensions own
                = cannedDimensions({}, clausePhrases(refs[i].text, 3), QStringLiteral("the text of %1").arg(refs[i].label));
            Json dimensions = own.dimensions;
            references.push_back({{"ref", ss(label)}, {"type", ss(refs[i].type)},
                {"summary",
                    ss(cannedText(QStringLiteral("phrases cut from %1 as sent; the shares count their words.").arg(refs[i].label)))},
                {"dimensions", dimensions}, {"target_highlights", own.targetHighlights}, {"evidence", Json::object()}});
        }
    }
    return Json{
        {"aggregate",
            {{"summary",
                 ss(cannedText(
                     QStringLiteral("phrases cut from %1 as sent and the references sharing their words. No AI weighed these links.")
                         .arg(source.ref)))},
                {"dimensions", aggregate.dimensions}}},
        {"source_highlights", sourceHighlights},
        {"references", references},
    };
}

// Gives each "TOPIC n: name — definition" line a share by how many long words of the verse stand
// in it. The topics keep the order of their lines; the number is matched but not used.
Json topicOutput(const Json &body)
{
    static const QRegularExpression topicLine(QStringLiteral("^TOPIC (\\d+): (.*)$"));
    const QString sent = textOf(body, "passage_text");
    const CannedLine source = cannedLine(sent, QStringLiteral("SOURCE (")).value_or(CannedLine{});
    const QStringList verseWords = longWords(source.text);
    struct CannedTopic
    {
        QString name;
        Json highlights = Json::array();
        int count = 0;
        bool matched = false;
    };
    QList<CannedTopic> topics;
    const QString dash = QStringLiteral(" \u2014 ");
    for (const QString &line : sent.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = topicLine.match(line);
        if (!match.hasMatch()) {
            continue;
        }
        const QString rest = match.captured(2);
        const qsizetype at = rest.indexOf(dash);
        CannedTopic topic;
        topic.name = at < 0 ? rest : rest.left(at);
        // Built from the whole rest of the line, so a word counts whether it stands in the name or
        // in the definition.
        const QString described = QLatin1Char(' ') + lowerWordsText(longWords(rest)) + QLatin1Char(' ');
        for (const QString &word : verseWords) {
            if (described.contains(QLatin1Char(' ') + word.toLower() + QLatin1Char(' '))) {
                topic.highlights.push_back({{"text", ss(word)}, {"strength", 0.9}});
            }
        }
        const bool found = !topic.highlights.empty();
        // A topic without a match still gets a highlight, the verse's first three words at a lower
        // strength, unless the verse text is empty. `found` is taken before this, so the note can
        // tell the two cases apart.
        if (!found) {
            const QString firstThree = firstWords(source.text.trimmed(), 3);
            if (!firstThree.isEmpty()) {
                topic.highlights.push_back({{"text", ss(firstThree)}, {"strength", 0.4}});
            }
        }
        topic.count = int(topic.highlights.size());
        topic.matched = found;
        topics.append(topic);
    }
    int total = 0;
    for (const CannedTopic &topic : topics) {
        // The added 1 gives a topic without highlights some weight and keeps the divisor above
        // zero. Counts of 3 and 1 weigh 4 and 2 of 6, which is 66 and 33 percent.
        total += topic.count + 1;
    }
    Json written = Json::array();
    int given = 0;
    for (qsizetype i = 0; i < topics.size(); ++i) {
        const int share = (topics[i].count + 1) * 100 / total;
        given += share;
        written.push_back({{"name", ss(topics[i].name)}, {"share", share},
            {"note",
                ss(cannedText(topics[i].matched
                        ? QStringLiteral("%1 words of the verse as sent stand in the topic's name or definition.").arg(topics[i].count)
                        : QStringLiteral(
                            "no word of the verse as sent stands in the topic's name or definition; its first words stand in.")))},
            {"highlights", topics[i].highlights}});
    }
    // The first topic takes the rounding rest, so 66 and 33 become 67 and 33. Without topics there
    // is no first entry to correct.
    if (!written.empty()) {
        written[0]["share"] = written[0]["share"].get<int>() + 100 - given;
    }
    return Json{{"topics", written},
        {"summary",
            ss(cannedText(QStringLiteral("the words of %1 as sent, found in each topic's name or definition. No AI weighed these topics.")
                              .arg(source.ref)))}};
}

Json streamedReply(const Json &output)
{
    return EmuAiReplies::sseReply(EmuAiReplies::streamedEvents(output, kCannedDeltas), kCannedDeltaIntervalMs);
}

// Answers in Markdown text instead of a JSON output, and opens with a "tool" start and end pair
// where the weight answers send a status event.
Json screenChatReply(const Json &body)
{
    QString question;
    const Json &messages = JsonRead::memberOrNull(body, "messages");
    if (messages.is_array() && !messages.empty()) {
        // Takes the last message whatever its role. `simplified` folds line breaks into spaces,
        // which keeps the question inside its one list item.
        question = textOf(messages.back(), "content").simplified();
    }
    if (question.size() > 120) {
        // 119 characters and the ellipsis make 120, so a shortened question is no longer than the
        // longest one shown whole.
        question = question.left(119) + QChar(0x2026);
    }
    const QString text = QStringLiteral("## Local run\n")
        + cannedText(QStringLiteral("no AI read your question, so this answer says nothing about it.")) + QStringLiteral("\n\n")
        + QStringLiteral("- **You asked:** %1\n").arg(question.isEmpty() ? QStringLiteral("(nothing)") : question)
        + QStringLiteral("- Against the hosted backend the *study assistant* answers here, streamed as it is written.");
    const QString tool = QStringLiteral("Reading the question");
    Json events = Json::array();
    events.push_back({{"type", "tool"}, {"label", ss(tool)}, {"phase", "start"}});
    events.push_back({{"type", "tool"}, {"label", ss(tool)}, {"phase", "end"}, {"ok", true}});
    // Cut here and not by `deltaEvents`, which would send the text in JSON form with quotes and
    // escapes. The pieces joined in order equal the "text" of the "done" event.
    qsizetype from = 0;
    for (int piece = 1; piece <= kCannedDeltas; ++piece) {
        qsizetype to = text.size() * piece / kCannedDeltas;
        if (to < text.size() && to > 0 && text.at(to).isLowSurrogate()) {
            ++to;
        }
        if (to > from) {
            events.push_back({{"type", "delta"}, {"text", ss(text.mid(from, to - from))}});
        }
        from = to;
    }
    events.push_back({{"type", "done"}, {"text", ss(text)}});
    return EmuAiReplies::sseReply(events, kCannedDeltaIntervalMs);
}

// The returned function captures nothing and can outlive the call that made it. A "kind" outside
// this list, or one that is not a string, gives no reply at all, which differs from an empty
// answer.
std::function<std::optional<Json>(const Json &body)> localRunResponder()
{
    return [](const Json &body) -> std::optional<Json> {
        const QString kind = textOf(body, "kind");
        if (kind == QStringLiteral("interpretive_weight")) {
            return streamedReply(interpretiveOutput(body));
        }
        if (kind == QStringLiteral("reference_weight")) {
            return streamedReply(referenceOutput(body));
        }
        if (kind == QStringLiteral("multi_reference_weight")) {
            return streamedReply(synthesisOutput(body));
        }
        if (kind == QStringLiteral("topic_verse_weight")) {
            return streamedReply(topicOutput(body));
        }
        if (kind == QStringLiteral("screen_chat")) {
            return screenChatReply(body);
        }
        return std::nullopt;
    };
}

} // namespace EmuAnalysisReplies

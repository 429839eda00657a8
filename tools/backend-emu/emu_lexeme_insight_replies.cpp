/*
 * Builds reply scripts as JSON: each pairs a match on the request with a reply and a count of how
 * often it applies. The two output functions supply fixed readings, and the other builders wrap a
 * reading, or a failure in its place, as an event stream or a plain JSON body. They all go through
 * one helper, so every script has the same three keys.
 */
#include "emu_lexeme_insight_replies.h"

#include "emu_ai_replies.h"

namespace EmuLexemeInsight {

namespace {

// Shared by streamedEvents() and stall(), so that the cut stays at half of what a full stream
// sends.
constexpr int kLexemeInsightDeltas = 4;
// Long enough that no test outlasts it: the client's own limits end the wait first.
constexpr int kLexemeInsightHeadStallMs = 10 * 60 * 1000;

Json lexemeInsightScript(const QString &mode, const Json &reply, int times)
{
    return Json{{"match", match(mode)}, {"times", times}, {"reply", reply}};
}

} // namespace

// The text is parsed on each call, so a slip in the JSON shows up as an exception at run time, not
// when building.
Json compareOutput()
{
    return Json::parse(R"({
        "words": [
            {"strong": "G0025", "lemma": "ἀγαπάω", "line": "The will's choice to seek another's good, even unreturned."},
            {"strong": "G5368", "lemma": "φιλέω", "line": "The warmth of friendship and family affection."}
        ],
        "divergence": "ἀγαπάω names love as a settled resolve; φιλέω names love as felt fondness. John 21 sets them side by side.",
        "key_passage": {"ref": "John 21:15-17", "note": "Jesus asks with ἀγαπάω twice, then takes up Peter's φιλέω."}
    })");
}

// "beyond_corpus" is given as false, given as true and left out in different eras, so a reader of
// this reply meets all three cases.
Json historyOutput()
{
    return Json::parse(R"({
        "eras": [
            {"era": "classical", "text": "Rare before the Septuagint; the verb ἀγαπάω meant to be content with or to welcome.", "refs": []},
            {"era": "nt", "text": "The New Testament's word for God's love and the love it asks of believers.", "refs": ["John 3:16", "1 Corinthians 13:4"], "beyond_corpus": false},
            {"era": "septuagint", "text": "The translators chose it for אַהֲבָה, from the love of Song of Songs to God's love of Israel.", "refs": ["Song of Solomon 2:4", "Jeremiah 31:3"]},
            {"era": "reception", "text": "Early Christian writers used it for the common meal of the church, the love feast.", "refs": ["Jude 12"], "beyond_corpus": true}
        ],
        "summary": "A rare word that the Greek Bible made the name of self-giving love."
    })");
}

// The newline closes the mode's name: "compare" does not match a line "MODE:compared". The mode
// enters the pattern unescaped, so it should be a plain word.
Json match(const QString &mode)
{
    return Json{{"body", {{"kind", "lexeme_insight"}}}, {"passage_text_re", ("^MODE:" + mode + "\n").toStdString()}};
}

Json streamedEvents(const Json &output)
{
    return EmuAiReplies::streamedEvents(output, kLexemeInsightDeltas);
}

Json streamed(const QString &mode, const Json &output, int times)
{
    return lexemeInsightScript(mode, EmuAiReplies::sseReply(streamedEvents(output)), times);
}

// The doubled braces around "output" make an object; a single pair would become a two-element
// array.
Json plain(const QString &mode, const Json &output, int times)
{
    return lexemeInsightScript(mode, Json{{"mode", "json"}, {"status", 200}, {"body", {{"output", output}}}}, times);
}

Json withoutOutput(const QString &mode, int times)
{
    return lexemeInsightScript(mode, Json{{"mode", "json"}, {"status", 200}, {"body", {{"result", "nothing to report"}}}}, times);
}

Json errorEvent(const QString &mode, const QString &message, int times)
{
    return lexemeInsightScript(
        mode, Json{{"mode", "sse"}, {"events", Json::array({Json{{"type", "error"}, {"error", message.toStdString()}}})}}, times);
}

Json stall(const QString &mode, const Json &output, bool beforeHead, int times)
{
    if (beforeHead) {
        return lexemeInsightScript(
            mode, Json{{"mode", "json"}, {"status", 200}, {"delay_ms", kLexemeInsightHeadStallMs}, {"body", {{"output", output}}}}, times);
    }
    // The status event and the first half of the deltas.
    const Json events = streamedEvents(output);
    Json sent = Json::array();
    // With 4 deltas the loop takes indexes 0, 1 and 2: the status event and two deltas. The other
    // two and "done" are held back. The size check covers a shorter event list.
    for (std::size_t i = 0; i <= std::size_t(kLexemeInsightDeltas / 2) && i < events.size(); ++i) {
        sent.push_back(events.at(i));
    }
    return lexemeInsightScript(mode, Json{{"mode", "sse"}, {"events", sent}, {"then", "stall"}}, times);
}

// Both scripts pass 0 for `times`, so they do not run out during a long session.
Json localRunScripts()
{
    return Json{{"replies",
        Json::array({streamed(QStringLiteral("compare"), compareOutput(), 0), streamed(QStringLiteral("history"), historyOutput(), 0)})}};
}

} // namespace EmuLexemeInsight

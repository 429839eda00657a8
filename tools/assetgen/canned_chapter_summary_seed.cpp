/*
 * Builds scripted replies about chapter summaries for one chapter, using the commentators' own
 * sentences. Passages are first grouped by book, commentator and chapter; each commentator in
 * kCommentators then gets a summary whose movements, quotes and shares come from those groups, and
 * the summaries feed one comparison. Both kinds of record are decoded again before use, so an
 * unusable one stops generation. For each kind of request the replies run from narrow matches to
 * broad ones. The grouping keeps pointers into the caller's commentaries, which must stay in place
 * throughout.
 */
#include "canned_chapter_summary_seed.h"

#include "generator_failure.h"

#include "models/chapter_summary_records.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

using namespace CannedChapterSummaries;

constexpr qsizetype kSummarySeedTitleLength = 60;
constexpr qsizetype kSummarySeedSummaryLength = 400;
// Shorter sentences may open a title or summary but are not quoted.
constexpr int kSummarySeedQuoteWords = 8;
constexpr int kSummarySeedQuotes = 2;
constexpr int kSummarySeedDeltas = 8;
// Keeps fragments such as "Ver." or "Ps." from counting as sentences.
constexpr int kSummarySeedSentenceWords = 3;
constexpr int kSummarySeedDeltaIntervalMs = 100;

const QString kSummarySeedHeadlineStart = QStringLiteral("Sample for local runs: ");

// A sentence of a passage's plain text: its line and where it stands in it.
struct SummarySeedSentence
{
    qsizetype line = 0;
    // Offsets into the line, `to` exclusive, so lines[line].mid(from, to - from) gives `text`.
    qsizetype from = 0;
    qsizetype to = 0;
    QString text;
};

// Splits every line on its own, so a sentence does not run across a line break, and words after
// the last end mark are dropped. "The Lord is good. Ps. 23 says so." gives "The Lord is good." and
// "23 says so."; "Ps." is too short to keep.
QList<SummarySeedSentence> summarySeedSentencesOf(const QStringList &lines)
{
    // Closing quotes and brackets right after the end mark belong to the sentence they close.
    static const QRegularExpression sentence(QStringLiteral("[^.!?]*[.!?]+[\"'\u201D\u2019)\\]]*"));
    QList<SummarySeedSentence> found;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        auto matches = sentence.globalMatch(lines[line]);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            qsizetype from = match.capturedStart();
            // A match can start with the blank after the previous sentence; moving `from` past it
            // keeps the offsets in step with the trimmed text.
            while (from < match.capturedEnd() && lines[line].at(from).isSpace()) {
                ++from;
            }
            const QString text = lines[line].mid(from, match.capturedEnd() - from);
            if (wordCount(text) >= kSummarySeedSentenceWords) {
                found.append(SummarySeedSentence{line, from, match.capturedEnd(), text});
            }
        }
    }
    return found;
}

QString summarySeedTitle(const QString &sentence)
{
    if (sentence.size() <= kSummarySeedTitleLength) {
        return sentence;
    }
    // Cuts at the last blank among the first 60 characters, so no word is split and the ellipsis
    // still fits. A text with no such blank, or one only at the start, is cut after 59 characters,
    // again 60 with the ellipsis.
    const qsizetype blank = sentence.left(kSummarySeedTitleLength).lastIndexOf(QLatin1Char(' '));
    return sentence.left(blank > 0 ? blank : kSummarySeedTitleLength - 1) + QChar(0x2026);
}

// The opening sentences of the first sentence's line that fit, as the line spells them.
QString summarySeedSummary(const QStringList &lines, const QList<SummarySeedSentence> &found)
{
    const SummarySeedSentence &first = found.first();
    qsizetype to = first.to;
    for (qsizetype k = 1; k < found.size() && found[k].line == first.line; ++k) {
        // The length is measured from the first sentence's start, so fragments skipped in between
        // count and are spelled out too. The first sentence is taken whole even beyond the limit;
        // `found` must not be empty.
        if (found[k].to - first.from > kSummarySeedSummaryLength) {
            break;
        }
        to = found[k].to;
    }
    return lines[first.line].mid(first.from, to - first.from);
}

// The quote's line is the sentence itself, so its end is the sentence's length. It can be marked
// verified because the text is copied from the passage's own plain text.
Json summarySeedQuote(int verse, const QString &sentence)
{
    ChapterQuote quote;
    quote.verse = verse;
    quote.text = sentence;
    quote.line = sentence;
    quote.end = int(sentence.size());
    quote.verified = true;
    return quote.toJson();
}

// What one commentator wrote on one chapter.
struct SummarySeedChapter
{
    // Points into the passage lists of the commentaries given to summarySeedStandingOf(); they
    // must outlive this and not be changed meanwhile.
    QList<const CommentaryPassage *> passages;
    // A set, so a verse covered by two overlapping passages counts once, while `words` adds up
    // both.
    QSet<int> verses;
    int words = 0;
};

using SummarySeedChapters = QMap<int, SummarySeedChapter>;

// Chapters by book id, then commentator id; books in canonical order.
struct SummarySeedStanding
{
    QList<const SourceBook *> books;
    QHash<QString, QList<std::pair<QString, SummarySeedChapters>>> byBook;
};

// Groups in one pass. Within a book the commentators keep the order of the input list, and a
// commentator appears there only with at least one passage on that book.
SummarySeedStanding summarySeedStandingOf(const QList<BuiltCommentary> &commentaries)
{
    SummarySeedStanding standing;
    for (const BuiltCommentary &commentary : commentaries) {
        QHash<QString, SummarySeedChapters> chapters;
        for (const CommentaryPassage &passage : commentary.passages) {
            if (!passage.book) {
                continue;
            }
            if (!standing.books.contains(passage.book)) {
                standing.books.append(passage.book);
            }
            SummarySeedChapter &chapter = chapters[passage.book->id][passage.chapter];
            chapter.passages.append(&passage);
            // A lastVerse below the first verse, such as 0, stands for a single verse: 4 with 0
            // adds verse 4, 4 with 6 adds 4, 5 and 6.
            for (int verse = passage.verse; verse <= std::max(passage.verse, passage.lastVerse); ++verse) {
                chapter.verses.insert(verse);
            }
            chapter.words += wordCount(passage.text);
        }
        for (auto it = chapters.cbegin(); it != chapters.cend(); ++it) {
            standing.byBook[it.key()].append({commentary.spec.id, it.value()});
        }
    }
    std::sort(standing.books.begin(), standing.books.end(), [](const SourceBook *a, const SourceBook *b) { return a->order < b->order; });
    return standing;
}

// Answers null when the passage has no sentence long enough, so the caller can leave it out.
// Title, summary and quotes are all drawn from the same sentence list.
Json summarySeedMovement(const CommentaryPassage &passage, int chapterWords, QString *firstSentence)
{
    const QStringList lines = plainText(passage.text).split(QLatin1Char('\n'));
    const QList<SummarySeedSentence> found = summarySeedSentencesOf(lines);
    if (found.isEmpty()) {
        return nullptr;
    }
    Json quotes = Json::array();
    for (const SummarySeedSentence &sentence : found) {
        if (int(quotes.size()) == kSummarySeedQuotes) {
            break;
        }
        if (wordCount(sentence.text) >= kSummarySeedQuoteWords) {
            quotes.push_back(summarySeedQuote(passage.verse, sentence.text));
        }
    }
    // Filled by the first passage that has a sentence and left alone after, as the same string is
    // passed for the whole chapter.
    if (firstSentence->isEmpty()) {
        *firstSentence = found.first().text;
    }
    // The passage's part of the chapter's words: 300 of 1200 gives 0.25. Passages without
    // sentences still count in the total, so the shares of the listed movements can add up to less
    // than 1.
    const double share = chapterWords > 0 ? double(wordCount(passage.text)) / chapterWords : 0.0;
    return Json{{"from", passage.verse}, {"to", std::max(passage.verse, passage.lastVerse)},
        {"title", ss(summarySeedTitle(found.first().text))}, {"summary", ss(summarySeedSummary(lines, found))},
        {"quotes", std::move(quotes)}, {"share", share}};
}

// `firstSentence` is set to the first sentence the commentator wrote on the chapter.
Json summarySeedSummaryOf(const BuiltCommentary &commentary, const SummarySeedChapter &chapter, QString *firstSentence)
{
    Json movements = Json::array();
    for (const CommentaryPassage *passage : chapter.passages) {
        Json movement = summarySeedMovement(*passage, chapter.words, firstSentence);
        if (!movement.is_null()) {
            movements.push_back(std::move(movement));
        }
    }
    const QString headline = kSummarySeedHeadlineStart + commentary.spec.author
        + QStringLiteral("'s own opening lines on Psalms %1, not an AI summary.").arg(kChapter);
    return Json{{"commentator_id", ss(commentary.spec.id)}, {"book_id", ss(kBook)}, {"chapter", kChapter}, {"version", 1},
        {"verses", int(chapter.verses.size())}, {"words", chapter.words}, {"headline", ss(headline)}, {"movements", std::move(movements)},
        {"presses", Json::array()}};
}

// Two status events (nothing read yet, then all of it), the summary's text in pieces,
// then "done", as the function streams.
Json summarySeedSummaryEvents(const Json &summary)
{
    Json events = Json::array({Json{{"type", "status"}, {"verses", 0}, {"words", 0}},
        Json{{"type", "status"}, {"verses", summary["verses"]}, {"words", summary["words"]}}});
    const QString text = toJsonString(summary);
    // Adding one guarantees progress and at most 8 deltas: 1000 characters give pieces of 126, the
    // eighth holding 118.
    const qsizetype piece = text.size() / kSummarySeedDeltas + 1;
    for (qsizetype from = 0; from < text.size(); from += piece) {
        events.push_back(Json{{"type", "delta"}, {"text", ss(text.mid(from, piece))}});
    }
    events.push_back(Json{{"type", "done"}, {"output", summary}});
    return events;
}

// The three lists run in parallel, one entry per commentator. Each summary needs at least one
// movement, as its first one gives the quote's verse; that is also the passage the first sentence
// came from.
Json summarySeedCompareOf(const QList<Json> &summaries, const QStringList &names, const QStringList &firstSentences)
{
    QList<QList<int>> ranges;
    for (const Json &summary : summaries) {
        for (const Json &movement : summary["movements"]) {
            const QList<int> range{movement["from"].get<int>(), movement["to"].get<int>()};
            if (!ranges.contains(range)) {
                ranges.append(range);
            }
        }
    }
    // Lists compare element by element, so ranges sort by start and then by end: 1-3, 1-6, 2-2.
    std::sort(ranges.begin(), ranges.end());
    Json rangeList = Json::array();
    for (const QList<int> &range : ranges) {
        rangeList.push_back(Json::array({range[0], range[1]}));
    }
    Json voices = Json::array();
    Json quotes = Json::array();
    Json ids = Json::array();
    for (qsizetype k = 0; k < summaries.size(); ++k) {
        const Json &summary = summaries[k];
        const int words = summary["words"].get<int>();
        Json shares = Json::array();
        for (const QList<int> &range : ranges) {
            // One share per range, in the order of `ranges`. It stays 0 where the commentator has
            // no such range and sums up where several passages share it; a merely overlapping
            // range does not count.
            double share = 0;
            for (const Json &movement : summary["movements"]) {
                if (movement["from"].get<int>() == range[0] && movement["to"].get<int>() == range[1]) {
                    share += movement["share"].get<double>();
                }
            }
            shares.push_back(share);
        }
        voices.push_back(Json{{"id", summary["commentator_id"]}, {"name", ss(names[k])}, {"words", words}, {"shares", std::move(shares)}});
        Json quote = summarySeedQuote(summary["movements"][0]["from"].get<int>(), firstSentences[k]);
        Json voiceQuote = Json{{"voice", summary["commentator_id"]}};
        for (const auto &[key, value] : quote.items()) {
            voiceQuote[key] = value;
        }
        quotes.push_back(std::move(voiceQuote));
        ids.push_back(summary["commentator_id"]);
    }
    return Json{{"book_id", ss(kBook)}, {"chapter", kChapter}, {"ranges", std::move(rangeList)}, {"voices", std::move(voices)},
        {"headline",
            ss(kSummarySeedHeadlineStart
                + QStringLiteral("the commentators' own opening lines on Psalms %1, not an AI comparison.").arg(kChapter))},
        {"agreements",
            Json::array({Json{{"point", "Sample: both commentators write on this chapter; below is each one's own first sentence on it."},
                {"voices", std::move(ids)}, {"quotes", std::move(quotes)}}})},
        {"disagreements", Json::array()}};
}

void checkCannedUsable(bool usable, const QString &what)
{
    // Ends generation rather than write a seed with a record that its own model class rejects.
    if (!usable) {
        failGeneration(QStringLiteral("canned chapter summaries: %1 does not decode as a usable record").arg(what));
    }
}

} // namespace

QString CannedChapterSummaries::plainText(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList lines;
    // Splitting at newlines comes before the blanks are collapsed, since \s would swallow the
    // newlines as well. "A  b\n\n c" becomes the two lines "A b" and "c".
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        QString line = raw;
        line.replace(blanks, QStringLiteral(" "));
        line = line.trimmed();
        if (!line.isEmpty()) {
            lines.append(line);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList CannedChapterSummaries::sentences(const QString &plainText)
{
    QStringList texts;
    for (const SummarySeedSentence &sentence : summarySeedSentencesOf(plainText.split(QLatin1Char('\n')))) {
        texts.append(sentence.text);
    }
    return texts;
}

int CannedChapterSummaries::wordCount(const QString &text)
{
    return int(text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
}

// Answers null when a commentator in kCommentators is missing or has nothing on the chapter;
// otherwise the whole seed.
Json cannedChapterSummarySeed(const QList<BuiltCommentary> &commentaries)
{
    const SummarySeedStanding standing = summarySeedStandingOf(commentaries);
    QList<Json> summaries;
    QStringList names;
    QStringList firstSentences;
    for (const QString &id : kCommentators) {
        const auto commentary
            = std::find_if(commentaries.begin(), commentaries.end(), [&](const BuiltCommentary &c) { return c.spec.id == id; });
        if (commentary == commentaries.end()) {
            return nullptr;
        }
        // value() gives a temporary; binding it to a reference keeps it alive for the iterator
        // `own` used further down.
        const auto &chapters = standing.byBook.value(kBook);
        const auto own = std::find_if(chapters.begin(), chapters.end(), [&](const auto &entry) { return entry.first == id; });
        if (own == chapters.end() || !own->second.contains(kChapter)) {
            return nullptr;
        }
        QString firstSentence;
        Json summary = summarySeedSummaryOf(*commentary, own->second[kChapter], &firstSentence);
        checkCannedUsable(ChapterSummary::fromJson(summary).isUsable(), QStringLiteral("the summary of %1").arg(id));
        summaries.append(std::move(summary));
        names.append(commentary->spec.author);
        firstSentences.append(firstSentence);
    }
    const Json compare = summarySeedCompareOf(summaries, names, firstSentences);
    checkCannedUsable(ChapterCompare::fromJson(compare).isUsable(), QStringLiteral("the comparison"));

    const std::string kind = ss(QStringLiteral("commentary_chapter_summary"));
    Json replies = Json::array();
    for (const SourceBook *book : standing.books) {
        Json items = Json::array();
        for (const auto &[commentatorId, chapters] : standing.byBook.value(book->id)) {
            for (auto it = chapters.cbegin(); it != chapters.cend(); ++it) {
                Json item{{"commentator_id", ss(commentatorId)}, {"chapter", it.key()}, {"verses", int(it.value().verses.size())},
                    {"words", it.value().words}, {"ready", false}, {"headline", nullptr}};
                // `summaries` was filled in kCommentators order, so the index of the id there
                // finds its headline. Everything else is listed as not ready, with no headline.
                if (book->id == kBook && it.key() == kChapter && kCommentators.contains(commentatorId)) {
                    item["ready"] = true;
                    item["headline"] = summaries[kCommentators.indexOf(commentatorId)]["headline"];
                }
                items.push_back(std::move(item));
            }
        }
        replies.push_back(
            Json{{"name", ss(QStringLiteral("canned reply (local run): standing of chapter summaries in %1").arg(book->name))},
                {"match", {{"body", {{"kind", kind}, {"mode", "quote"}, {"book_id", ss(book->id)}}}}}, {"times", 0},
                {"reply", {{"mode", "json"}, {"body", {{"book_id", ss(book->id)}, {"items", std::move(items)}}}}}});
    }
    // Fits the requests of the per-book replies too, so it comes after them and serves the
    // remaining books with an empty list.
    replies.push_back(Json{{"name", "canned reply (local run): no standing of chapter summaries for other books"},
        {"match", {{"body", {{"kind", kind}, {"mode", "quote"}}}}}, {"times", 0},
        {"reply", {{"mode", "json"}, {"body", {{"book_id", ""}, {"items", Json::array()}}}}}});
    for (qsizetype k = 0; k < summaries.size(); ++k) {
        replies.push_back(
            Json{{"name", ss(QStringLiteral("canned reply (local run): %1's summary of Psalms %2").arg(names[k]).arg(kChapter))},
                {"match",
                    {{"body", {{"kind", kind}, {"commentator_id", ss(kCommentators[k])}, {"book_id", ss(kBook)}, {"chapter", kChapter}}}}},
                {"times", 0},
                {"reply",
                    {{"mode", "sse"}, {"interval_ms", kSummarySeedDeltaIntervalMs}, {"events", summarySeedSummaryEvents(summaries[k])}}}});
    }
    // The broadest match for this kind, placed behind the quote and summary replies. Its text
    // names Psalm 23 literally and does not follow kChapter.
    replies.push_back(Json{{"name", "canned reply (local run): no other chapter summaries"}, {"match", {{"body", {{"kind", kind}}}}},
        {"times", 0},
        {"reply",
            {{"mode", "sse"},
                {"events",
                    Json::array({Json{{"type", "error"}, {"error", "The local backend keeps canned summaries for Psalm 23 only."}}})}}}});
    const QString pair = kCommentators.join(QLatin1Char(','));
    // The request may name the two commentators in either order, so the pattern takes both, as in
    // ^(a,b|b,a)$.
    const QString reversed = QStringList{kCommentators[1], kCommentators[0]}.join(QLatin1Char(','));
    replies.push_back(Json{{"name",
                               ss(QStringLiteral("canned reply (local run): comparison of %1 on Psalms %2")
                                       .arg(names.join(QStringLiteral(" and ")))
                                       .arg(kChapter))},
        {"match",
            {{"body", {{"kind", "commentary_chapter_compare"}, {"book_id", ss(kBook)}, {"chapter", kChapter}}},
                {"passage_text_re", ss(QStringLiteral("^(%1|%2)$").arg(pair, reversed))}}},
        {"times", 0}, {"reply", {{"mode", "json"}, {"body", {{"output", compare}}}}}});
    // Answers comparisons of other chapters or pairs with status 400, behind the specific reply.
    replies.push_back(Json{{"name", "canned reply (local run): no other comparisons"},
        {"match", {{"body", {{"kind", "commentary_chapter_compare"}}}}}, {"times", 0},
        {"reply",
            {{"mode", "json"}, {"status", 400}, {"body", {{"error", "The local backend keeps one canned comparison, of Psalm 23."}}}}}});
    return Json{{"functions", {{"ai-generate", {{"replies", std::move(replies)}}}}}};
}

/*
 * Reads chapter summaries, comparisons of voices and quote results from JSON, and writes the
 * summary records back. Members are fetched through chapterMember, which turns an absent key or a
 * non-object into null, so one missing part does not stop the rest from decoding. Whole numbers
 * are read in two ways: lenientInt falls back to 0 for what it cannot read, while strictChapterInt
 * takes only a number or nothing and throws otherwise. Both end in the same clamp to the range of
 * int. Choose between them with care when adding a field, as the choice decides whether bad input
 * gives 0 or fails the decode.
 */
#include "models/chapter_summary_records.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Clamping has to come before the cast, because converting a floating value outside the range of
// int is undefined behaviour. So 3000000000 becomes 2147483647 instead of an arbitrary number.
int clampedChapterInt(long double value)
{
    constexpr auto low = static_cast<long double>(std::numeric_limits<int>::min());
    constexpr auto high = static_cast<long double>(std::numeric_limits<int>::max());
    return int(std::clamp(value, low, high));
}

// The strict whole numbers: a number truncated, null or absent 0, anything else throws.
int strictChapterInt(const Json &object, std::string_view key)
{
    const std::optional<double> number = JsonRead::optionalNumber(object, key);
    // Truncation goes toward zero: 12.9 gives 12 and -3.7 gives -3.
    return number ? clampedChapterInt(std::trunc(static_cast<long double>(*number))) : 0;
}

// Null for an absent key and for a value that is no object.
const Json &chapterMember(const Json &object, std::string_view key)
{
    return JsonRead::memberOrNull(object, key);
}

// Anything but an array gives an empty list. Entries are converted one for one, so order and
// duplicates are kept.
QStringList chapterVoiceIds(const Json &value)
{
    QStringList ids;
    if (value.is_array()) {
        for (const Json &id : value) {
            ids.append(ChapterSummaryJson::text(id));
        }
    }
    return ids;
}

} // namespace

// Tries an integer, then a fraction, then null, and last the value's text. The number 12.5 gives
// 12, but the text "12.5" gives 0, because only text that is a whole number parses.
int ChapterSummaryJson::lenientInt(const Json &value)
{
    if (value.is_number_integer()) {
        // is_number_integer also holds for unsigned values, so they are told apart here: read as
        // qint64, one above its maximum would turn negative and clamp to the wrong end.
        return value.is_number_unsigned() ? clampedChapterInt(static_cast<long double>(value.get<quint64>()))
                                          : clampedChapterInt(static_cast<long double>(value.get<qint64>()));
    }
    if (value.is_number_float()) {
        return clampedChapterInt(std::trunc(static_cast<long double>(value.get<double>())));
    }
    if (value.is_null()) {
        return 0;
    }
    bool parsed = false;
    // Text too large for 64 bits fails to parse and gives 0, whereas "3000000000" parses and is
    // clamped to 2147483647.
    const qlonglong number = text(value).toLongLong(&parsed);
    return parsed ? clampedChapterInt(static_cast<long double>(number)) : 0;
}

// The text fields and the number fallback in lenientInt share this one conversion, so a change
// here affects both.
QString ChapterSummaryJson::text(const Json &value)
{
    return jsonText(value);
}

using ChapterSummaryJson::lenientInt;
using ChapterSummaryJson::records;

ChapterQuote ChapterQuote::fromJson(const Json &json)
{
    ChapterQuote quote;
    quote.verse = lenientInt(chapterMember(json, "verse"));
    quote.text = ChapterSummaryJson::text(chapterMember(json, "text"));
    // The JsonRead call is made only on an object; any other value simply has no line.
    quote.line = json.is_object() ? JsonRead::optionalString(json, "line") : std::nullopt;
    quote.start = lenientInt(chapterMember(json, "start"));
    quote.end = lenientInt(chapterMember(json, "end"));
    // Only the JSON boolean true counts. The number 1, the text "true" and an absent key all leave
    // the quote unverified.
    quote.verified = chapterMember(json, "verified") == Json(true);
    return quote;
}

Json ChapterQuote::toJson() const
{
    // Every inner pair begins with a string, which is what makes the JSON library build an object
    // from the braces and not an array.
    return Json{{"verse", verse}, {"text", ss(text)}, {"line", jsonOrNull(line)}, {"start", start}, {"end", end}, {"verified", verified}};
}

// A movement from 3 to 3 gives "v. 3", and one from 3 to 8 gives "vv. 3–8" with an en dash.
QString ChapterMovement::rangeLabel() const
{
    if (from == to) {
        return QStringLiteral("v. %1").arg(from);
    }
    return QStringLiteral("vv. %1\u2013%2").arg(from).arg(to);
}

ChapterMovement ChapterMovement::fromJson(const Json &json)
{
    ChapterMovement movement;
    movement.from = lenientInt(chapterMember(json, "from"));
    movement.to = lenientInt(chapterMember(json, "to"));
    movement.title = ChapterSummaryJson::text(chapterMember(json, "title"));
    movement.summary = ChapterSummaryJson::text(chapterMember(json, "summary"));
    movement.quotes = records<ChapterQuote>(chapterMember(json, "quotes"));
    // Unlike the fields above, the share is kept as a fraction and not cut to a whole number; it
    // is 0.0 when absent.
    movement.share = json.is_object() ? JsonRead::numberOr(json, "share", 0.0) : 0.0;
    return movement;
}

Json ChapterMovement::toJson() const
{
    Json quoteList = Json::array();
    for (const ChapterQuote &quote : quotes) {
        quoteList.push_back(quote.toJson());
    }
    return Json{{"from", from}, {"to", to}, {"title", ss(title)}, {"summary", ss(summary)}, {"quotes", std::move(quoteList)},
        {"share", double(share)}};
}

ChapterPress ChapterPress::fromJson(const Json &json)
{
    ChapterPress press;
    press.point = ChapterSummaryJson::text(chapterMember(json, "point"));
    const Json &verses = chapterMember(json, "verses");
    if (verses.is_array()) {
        for (const Json &verse : verses) {
            // An entry that cannot be read becomes 0 and is not skipped, so the list is as long as
            // the array.
            press.verses.append(lenientInt(verse));
        }
    }
    return press;
}

Json ChapterPress::toJson() const
{
    Json verseList = Json::array();
    for (const int verse : verses) {
        verseList.push_back(verse);
    }
    return Json{{"point", ss(point)}, {"verses", std::move(verseList)}};
}

// All whole numbers are read leniently here. `verses` is a single number in this record, while
// under the same key ChapterPress holds a list.
ChapterSummary ChapterSummary::fromJson(const Json &json)
{
    ChapterSummary summary;
    summary.commentatorId = ChapterSummaryJson::text(chapterMember(json, "commentator_id"));
    summary.bookId = ChapterSummaryJson::text(chapterMember(json, "book_id"));
    summary.chapter = lenientInt(chapterMember(json, "chapter"));
    summary.version = lenientInt(chapterMember(json, "version"));
    summary.verses = lenientInt(chapterMember(json, "verses"));
    summary.words = lenientInt(chapterMember(json, "words"));
    summary.headline = ChapterSummaryJson::text(chapterMember(json, "headline"));
    summary.movements = records<ChapterMovement>(chapterMember(json, "movements"));
    summary.presses = records<ChapterPress>(chapterMember(json, "presses"));
    return summary;
}

// Uses the same snake_case keys as fromJson; rename a key in both or a saved summary loses that
// field when read back.
Json ChapterSummary::toJson() const
{
    Json movementList = Json::array();
    for (const ChapterMovement &movement : movements) {
        movementList.push_back(movement.toJson());
    }
    Json pressList = Json::array();
    for (const ChapterPress &press : presses) {
        pressList.push_back(press.toJson());
    }
    return Json{{"commentator_id", ss(commentatorId)}, {"book_id", ss(bookId)}, {"chapter", chapter}, {"version", version},
        {"verses", verses}, {"words", words}, {"headline", ss(headline)}, {"movements", std::move(movementList)},
        {"presses", std::move(pressList)}};
}

// A value that is no object gives the default status, but an object whose count is text throws,
// although ChapterSummary accepts the same text.
ChapterSummaryStatus ChapterSummaryStatus::fromJson(const Json &json)
{
    if (!json.is_object()) {
        return {};
    }
    return ChapterSummaryStatus{strictChapterInt(json, "verses"), strictChapterInt(json, "words")};
}

CompareQuote CompareQuote::fromJson(const Json &json)
{
    // The voice sits beside the quote's own keys in one flat object, so the same JSON is handed on
    // to ChapterQuote.
    return CompareQuote{ChapterSummaryJson::text(chapterMember(json, "voice")), ChapterQuote::fromJson(json)};
}

CompareVoice CompareVoice::fromJson(const Json &json)
{
    CompareVoice voice;
    voice.id = ChapterSummaryJson::text(chapterMember(json, "id"));
    voice.name = ChapterSummaryJson::text(chapterMember(json, "name"));
    voice.words = json.is_object() ? strictChapterInt(json, "words") : 0;
    const Json &shares = chapterMember(json, "shares");
    if (shares.is_array()) {
        for (const Json &share : shares) {
            // Entries that are no numbers are skipped: [0.5, null, 0.2] gives two shares.
            if (share.is_number()) {
                voice.shares.append(share.get<double>());
            }
        }
    }
    return voice;
}

CompareAgreement CompareAgreement::fromJson(const Json &json)
{
    // Filled by position, so the order here must follow the order in which the struct declares its
    // members.
    return CompareAgreement{ChapterSummaryJson::text(chapterMember(json, "point")), chapterVoiceIds(chapterMember(json, "voices")),
        records<CompareQuote>(chapterMember(json, "quotes"))};
}

CompareSide CompareSide::fromJson(const Json &json)
{
    return CompareSide{ChapterSummaryJson::text(chapterMember(json, "view")), chapterVoiceIds(chapterMember(json, "voices")),
        records<CompareQuote>(chapterMember(json, "quotes"))};
}

CompareDisagreement CompareDisagreement::fromJson(const Json &json)
{
    // Decoding goes down from here: each side reads its own voices and quotes.
    return CompareDisagreement{
        ChapterSummaryJson::text(chapterMember(json, "question")), records<CompareSide>(chapterMember(json, "sides"))};
}

ChapterCompare ChapterCompare::fromJson(const Json &json)
{
    ChapterCompare compare;
    compare.bookId = ChapterSummaryJson::text(chapterMember(json, "book_id"));
    compare.chapter = json.is_object() ? strictChapterInt(json, "chapter") : 0;
    const Json &ranges = chapterMember(json, "ranges");
    if (ranges.is_array()) {
        for (const Json &range : ranges) {
            if (!range.is_array()) {
                continue;
            }
            // The number of bounds is not checked, so test the size before indexing. For example,
            // [[1, 5], "x", [6, "b"]] gives the ranges [1, 5] and [6].
            QList<int> bounds;
            for (const Json &bound : range) {
                if (bound.is_number()) {
                    bounds.append(lenientInt(bound));
                }
            }
            compare.ranges.append(bounds);
        }
    }
    compare.voices = records<CompareVoice>(chapterMember(json, "voices"));
    compare.headline = ChapterSummaryJson::text(chapterMember(json, "headline"));
    compare.agreements = records<CompareAgreement>(chapterMember(json, "agreements"));
    compare.disagreements = records<CompareDisagreement>(chapterMember(json, "disagreements"));
    return compare;
}

ChapterQuoteItem ChapterQuoteItem::fromJson(const Json &json)
{
    ChapterQuoteItem item;
    item.commentatorId = ChapterSummaryJson::text(chapterMember(json, "commentator_id"));
    // strictChapterInt needs an object; for any other value the three numbers keep the record's
    // defaults.
    if (json.is_object()) {
        item.chapter = strictChapterInt(json, "chapter");
        item.verses = strictChapterInt(json, "verses");
        item.words = strictChapterInt(json, "words");
    }
    item.ready = chapterMember(json, "ready") == Json(true);
    item.headline = JsonRead::nonBlankString(chapterMember(json, "headline"));
    return item;
}

// Returns copies, sorted by chapter, and an empty list for an id that is not among the items.
QList<ChapterQuoteItem> ChapterQuoteResult::chaptersOf(const QString &commentatorId) const
{
    QList<ChapterQuoteItem> chapters;
    for (const ChapterQuoteItem &entry : items) {
        if (entry.commentatorId == commentatorId) {
            chapters.append(entry);
        }
    }
    // The stable sort keeps entries of the same chapter in their original order, so the first of
    // them is the one item() finds.
    std::stable_sort(
        chapters.begin(), chapters.end(), [](const ChapterQuoteItem &a, const ChapterQuoteItem &b) { return a.chapter < b.chapter; });
    return chapters;
}

// With duplicates the first match in list order wins. The caller gets a copy, so changing it
// leaves the result untouched.
std::optional<ChapterQuoteItem> ChapterQuoteResult::item(const QString &commentatorId, int chapter) const
{
    for (const ChapterQuoteItem &entry : items) {
        if (entry.commentatorId == commentatorId && entry.chapter == chapter) {
            return entry;
        }
    }
    return std::nullopt;
}

ChapterQuoteResult ChapterQuoteResult::fromJson(const Json &json)
{
    return ChapterQuoteResult{
        ChapterSummaryJson::text(chapterMember(json, "book_id")), records<ChapterQuoteItem>(chapterMember(json, "items"))};
}

// A bookName of "John" with chapter 3 gives "John 3".
QString ChapterScope::label() const
{
    return bookName + QLatin1Char(' ') + QString::number(chapter);
}

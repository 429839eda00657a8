// The local run's canned chapter summaries: the standing of every book, two summaries
// and a comparison of Psalms 23 made only of the commentators' own sentences, and the
// catch-alls; checked on a small set of passages and on the commentaries as the
// converter builds them from the installed modules.

#include "canned_chapter_summary_seed.h"

#include "book_codes.h"
#include "commentary_generator.h"
#include "sword_commentary.h"

#include "models/chapter_summary_records.h"

#include "generated_seed.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using namespace CannedChapterSummaries;

// Checks the seed of canned replies that cannedChapterSummarySeed builds from commentary passages,
// first on a small fixture with exact expected strings, then on the commentaries read from the
// installed SWORD modules. The helpers make the fixture, find replies inside the seed's JSON and
// recompute chapter text and counts from the passages. expectSummarySeedHonest runs in both tests
// and holds titles, quotes and offsets against that recomputed text, so the seed is not measured
// by itself. Replies are handed around as pointers and references into the seed, which must
// therefore outlive them.
CommentaryPassage summarySeedPassage(const QString &book, int chapter, int verse, int lastVerse, const QString &text)
{
    return CommentaryPassage{BookCodes::byId(book), chapter, verse, lastVerse, text};
}

// Only the id and the author of the spec are filled in. The id is what the replies are matched by,
// and the author's name ends up in the summary's headline.
BuiltCommentary summarySeedCommentary(const QString &id, const QString &author, const QList<CommentaryPassage> &passages)
{
    BuiltCommentary built;
    built.spec.id = id;
    built.spec.author = author;
    built.passages = passages;
    return built;
}

// The texts hold the awkward shapes the sentence picker meets: a "Chapter 23" heading line, a
// quotation opened by dashes, a doubled space, a stray "v. He comforts." and a passage linked over
// verses 1 to 3. Psalms 1 and John 3 have entries but no canned summary. The order matters,
// because the first test ends by picking entries 0 and 2 to leave tdavid out.
QList<BuiltCommentary> summarySeedFixture()
{
    return {
        summarySeedCommentary(QStringLiteral("mhcc"), QStringLiteral("Matthew Henry"),
            {summarySeedPassage(QStringLiteral("psalms"), 23, 1, 3,
                 QStringLiteral("Chapter 23\nConfidence in God's grace and care.\n--\"The Lord is my shepherd.\" In these words,  the "
                                "believer is taught to express his satisfaction in the care of the great Pastor.")),
                summarySeedPassage(QStringLiteral("psalms"), 23, 4, 4,
                    QStringLiteral("Though the believer walks through the valley of the shadow of death, he shall fear no evil at "
                                   "all, for the Lord is with him. v. He comforts.")),
                summarySeedPassage(QStringLiteral("psalms"), 1, 1, 1, QStringLiteral("Blessed is the man that walketh not in counsel."))}),
        summarySeedCommentary(QStringLiteral("tdavid"), QStringLiteral("C. H. Spurgeon"),
            {summarySeedPassage(QStringLiteral("psalms"), 23, 1, 1,
                QStringLiteral(
                    "Psalm 23 OVERVIEW\nThere is no inspired title to this psalm, and none is needed, for it records no special "
                    "event. It is David's Heavenly Pastoral; a surpassing ode, which none of the daughters of music can excel."))}),
        summarySeedCommentary(QStringLiteral("scofield"), QStringLiteral("C. I. Scofield"),
            {summarySeedPassage(QStringLiteral("john"), 3, 16, 16, QStringLiteral("The love of God is the motive of the gift."))})};
}

// The whole seed hangs on one function's reply list, so the lookups below go through this one
// path. The result is a reference into the seed, not a copy.
const Json &summarySeedReplies(const Json &seed)
{
    return seed["functions"]["ai-generate"]["replies"];
}

// Returns the first reply whose name contains the text, so a text shared by several names finds
// just the earliest one. With no match the result is nullptr, which callers must rule out before
// they dereference it.
const Json *summarySeedScript(const Json &seed, const QString &nameContains)
{
    for (const Json &script : summarySeedReplies(seed)) {
        if (qs(script["name"].get<std::string>()).contains(nameContains)) {
            return &script;
        }
    }
    return nullptr;
}

// The commentator's plain text on Psalms 23, all passages.
QString summarySeedChapterText(const QList<BuiltCommentary> &commentaries, const QString &id)
{
    QStringList texts;
    for (const BuiltCommentary &commentary : commentaries) {
        for (const CommentaryPassage &passage : commentary.passages) {
            // The book pointer is tested before its id is read, since BookCodes::byId or a
            // converter may leave it null. Passages of other books and chapters are left out, so a
            // quote taken from Psalms 1 would fail the checks on Psalms 23.
            if (commentary.spec.id == id && passage.book && passage.book->id == kBook && passage.chapter == kChapter) {
                texts.append(plainText(passage.text));
            }
        }
    }
    return texts.join(QLatin1Char('\n'));
}

// The standing item of a commentator on Psalms 23, recomputed from the passages.
Json summarySeedExpectedItem(const QList<BuiltCommentary> &commentaries, const QString &id)
{
    // A set, because two passages may cover the same verse and it must count once. For mhcc in the
    // fixture, verses 1 to 3 and verse 4 give 4.
    QSet<int> verses;
    int words = 0;
    for (const BuiltCommentary &commentary : commentaries) {
        for (const CommentaryPassage &passage : commentary.passages) {
            if (commentary.spec.id != id || !passage.book || passage.book->id != kBook || passage.chapter != kChapter) {
                continue;
            }
            // std::max keeps a passage whose lastVerse is below its verse from counting no verse
            // at all; it still counts its first one.
            for (int verse = passage.verse; verse <= std::max(passage.verse, passage.lastVerse); ++verse) {
                verses.insert(verse);
            }
            // Words are counted in the passage's text as it stands, not in its plainText form, by
            // splitting at runs of whitespace. The doubled space in the fixture therefore adds no
            // word, and the heading's "Chapter" and "23" count as two.
            words += int(passage.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
        }
    }
    return Json{{"chapter", kChapter}, {"verses", int(verses.size())}, {"words", words}};
}

// Every canned summary and comparison decodes usable, quotes only the commentators' own
// sentences with offsets that hold, and says in its headline that it is a sample.
void expectSummarySeedHonest(const Json &seed, const QList<BuiltCommentary> &commentaries)
{
    // An ASSERT in this helper returns from the helper alone; the test that called it records the
    // failure and runs on.
    for (const QString &id : kCommentators) {
        const QString chapterText = summarySeedChapterText(commentaries, id);
        // This name lookup shows only that some summary of the chapter exists, and it finds the
        // same reply for both commentators. The loop below finds the one for this id by the
        // request fields it matches.
        const Json *script = summarySeedScript(seed, QStringLiteral("summary of Psalms 23"));
        ASSERT_NE(script, nullptr);
        const Json *found = nullptr;
        for (const Json &candidate : summarySeedReplies(seed)) {
            // The empty default covers replies that match on no commentator, such as the
            // catch-alls; without it, value() would have nothing to return for them.
            if (candidate["match"]["body"].value("commentator_id", std::string()) == ss(id)) {
                found = &candidate;
            }
        }
        ASSERT_NE(found, nullptr) << id.toStdString();
        const Json &events = (*found)["reply"]["events"];
        EXPECT_EQ(events[0]["type"], "status");
        EXPECT_EQ(events[1]["type"], "status");
        ASSERT_EQ(events.back()["type"], "done");
        // One delta may end in the middle of a JSON string, so the pieces are joined in order and
        // parsed only as a whole.
        QString streamed;
        for (const Json &event : events) {
            if (event["type"] == "delta") {
                streamed += qs(event["text"].get<std::string>());
            }
        }
        // The streamed text and the final output must be the same document, or a reader following
        // the deltas would end up with another summary than one waiting for the done event. Both
        // sides are parsed, so spacing does not matter.
        EXPECT_EQ(parseJson(streamed), events.back()["output"]);

        const ChapterSummary summary = ChapterSummary::fromJson(events.back()["output"]);
        EXPECT_TRUE(summary.isUsable()) << id.toStdString();
        EXPECT_TRUE(summary.headline.startsWith(QStringLiteral("Sample for local runs: "))) << summary.headline.toStdString();
        EXPECT_TRUE(summary.presses.isEmpty());
        for (const ChapterMovement &movement : summary.movements) {
            QString title = movement.title;
            // A shortened title ends in an ellipsis that the commentator did not write. With that
            // one character cut off, the rest must be found word for word in the chapter.
            if (title.endsWith(QChar(0x2026))) {
                title.chop(1);
            }
            EXPECT_TRUE(chapterText.contains(title)) << title.toStdString();
            EXPECT_TRUE(chapterText.contains(movement.summary)) << movement.summary.toStdString();
            for (const ChapterQuote &quote : movement.quotes) {
                EXPECT_TRUE(chapterText.contains(quote.text)) << quote.text.toStdString();
                // The line is optional and is dereferenced two lines below, so its absence has to
                // stop the helper here.
                ASSERT_TRUE(quote.line.has_value());
                EXPECT_TRUE(quote.verified);
                // The offsets count from the start of the quote's line and the end is exclusive: a
                // quote of 10 characters starting at 5 has start 5 and end 15. An end off by one
                // would cut or lengthen the text and fail here.
                EXPECT_EQ(quote.line->mid(quote.start, quote.end - quote.start), quote.text);
            }
        }
    }
    // The comparison is answered as one body, with its output read directly, while the summaries
    // above come as a list of events.
    const Json *compareScript = summarySeedScript(seed, QStringLiteral("comparison of"));
    ASSERT_NE(compareScript, nullptr);
    const ChapterCompare compare = ChapterCompare::fromJson((*compareScript)["reply"]["body"]["output"]);
    EXPECT_TRUE(compare.isUsable());
    EXPECT_TRUE(compare.disagreements.isEmpty());
    EXPECT_TRUE(compare.headline.startsWith(QStringLiteral("Sample for local runs: ")));
    // Both sizes are asserted before anything is indexed. There is one agreement with one quote
    // from each of two voices, and no disagreement, as a sample has no ground to claim one.
    ASSERT_EQ(compare.agreements.size(), 1);
    ASSERT_EQ(compare.agreements[0].quotes.size(), 2);
    for (const CompareQuote &quote : compare.agreements[0].quotes) {
        // The voice holds a commentator's id, so each quote is looked for in that commentator's
        // chapter only. A quote credited to the wrong one fails even if the other wrote it.
        EXPECT_TRUE(summarySeedChapterText(commentaries, quote.voice).contains(quote.quote.text)) << quote.quote.text.toStdString();
        EXPECT_EQ(quote.quote.line->mid(quote.quote.start, quote.quote.end - quote.quote.start), quote.quote.text);
        EXPECT_TRUE(quote.quote.verified);
    }
}

// The standing items of a book, by commentator and chapter.
Json summarySeedStandingItem(const Json &seed, const QString &book, const QString &id, int chapter)
{
    // Replies for other books are passed over first, so only those matching this book_id are asked
    // for their items. When no item fits, the nullptr at the end becomes a JSON null.
    for (const Json &script : summarySeedReplies(seed)) {
        if (script["match"]["body"].value("book_id", std::string()) != ss(book)) {
            continue;
        }
        for (const Json &item : script["reply"]["body"]["items"]) {
            if (item["commentator_id"] == ss(id) && item["chapter"] == chapter) {
                return item;
            }
        }
    }
    return nullptr;
}

} // namespace

TEST(CannedChapterSummarySeed, SamplesOnlyTheCommentatorsOwnSentences)
{
    const QList<BuiltCommentary> commentaries = summarySeedFixture();
    const Json seed = cannedChapterSummarySeed(commentaries);
    ASSERT_TRUE(seed.is_object());
    expectSummarySeedHonest(seed, commentaries);

    // Found by the commentator's id and not by name, as the names of the two summaries share their
    // wording.
    const Json *henry = nullptr;
    for (const Json &script : summarySeedReplies(seed)) {
        if (script["match"]["body"].value("commentator_id", std::string()) == "mhcc") {
            henry = &script;
        }
    }
    ASSERT_NE(henry, nullptr);
    const ChapterSummary summary = ChapterSummary::fromJson((*henry)["reply"]["events"].back()["output"]);
    // The heading line is no sentence; a linked passage spans its verses.
    ASSERT_EQ(summary.movements.size(), 2);
    // The title is the first sentence after the heading line. The quote checked further down is
    // the sentence after the quoted verse, with the doubled space of "In these words,  the"
    // reduced to one.
    EXPECT_EQ(summary.movements[0].title, QStringLiteral("Confidence in God's grace and care."));
    EXPECT_EQ(summary.movements[0].rangeLabel(), QStringLiteral("vv. 1–3"));
    // The title stops at a whole word, before "of death", and takes an ellipsis. The movement's
    // summary keeps the full sentence and leaves out the fragment "v. He comforts."
    EXPECT_EQ(summary.movements[1].title, QStringLiteral("Though the believer walks through the valley of the shadow…"));
    EXPECT_EQ(summary.movements[1].summary,
        QStringLiteral("Though the believer walks through the valley of the shadow of death, he shall fear no evil at all, for the Lord is "
                       "with him."));
    ASSERT_EQ(summary.movements[0].quotes.size(), 1);
    EXPECT_EQ(summary.movements[0].quotes[0].text,
        QStringLiteral("In these words, the believer is taught to express his satisfaction in the care of the great Pastor."));
    EXPECT_EQ(
        summary.headline, QStringLiteral("Sample for local runs: Matthew Henry's own opening lines on Psalms 23, not an AI summary."));
    // Verses 1 to 3 from the linked passage and verse 4 from the second make 4.
    EXPECT_EQ(summary.verses, 4);
    // The shares are fractions of the whole chapter, so they must add up to 1; EXPECT_DOUBLE_EQ
    // allows for rounding in the sum.
    EXPECT_DOUBLE_EQ(summary.movements[0].share + summary.movements[1].share, 1.0);

    // The standing: every chapter with entries, ready only where a summary is canned.
    Json psalm23 = summarySeedStandingItem(seed, kBook, QStringLiteral("mhcc"), 23);
    EXPECT_EQ(psalm23["verses"], 4);
    EXPECT_EQ(psalm23["words"], summarySeedExpectedItem(commentaries, QStringLiteral("mhcc"))["words"]);
    EXPECT_EQ(psalm23["ready"], true);
    // The standing repeats the summary's headline, so a list of chapters and the opened summary
    // show the same line.
    EXPECT_EQ(psalm23["headline"], ss(summary.headline));
    Json psalm1 = summarySeedStandingItem(seed, kBook, QStringLiteral("mhcc"), 1);
    // Psalms 1 has an mhcc entry, so it is listed with its counts, but no summary is canned for
    // it: ready is false and the headline is null, not an empty string.
    EXPECT_EQ(psalm1["ready"], false);
    EXPECT_TRUE(psalm1["headline"].is_null());
    // "The love of God is the motive of the gift." has 10 words. This also shows that a book
    // without any canned summary still gets a standing.
    EXPECT_EQ(summarySeedStandingItem(seed, QStringLiteral("john"), QStringLiteral("scofield"), 3)["words"], 10);
    // "in Psalms" picks the standing reply of that book, and decoding it gives mhcc two chapters,
    // 1 and 23.
    EXPECT_EQ(
        ChapterQuoteResult::fromJson((*summarySeedScript(seed, QStringLiteral("in Psalms")))["reply"]["body"]).chaptersOf("mhcc").size(),
        2);

    // The catch-alls follow what they cover.
    const QStringList names = [&] {
        QStringList all;
        for (const Json &script : summarySeedReplies(seed)) {
            all.append(qs(script["name"].get<std::string>()));
        }
        return all;
    }();
    for (const QString &name : names) {
        EXPECT_TRUE(name.startsWith(QStringLiteral("canned reply (local run): "))) << name.toStdString();
    }
    EXPECT_LT(names.indexOf(QStringLiteral("canned reply (local run): standing of chapter summaries in Psalms")),
        names.indexOf(QStringLiteral("canned reply (local run): no standing of chapter summaries for other books")));
    EXPECT_EQ(names.last(), QStringLiteral("canned reply (local run): no other comparisons"));
    EXPECT_EQ((*summarySeedScript(seed, QStringLiteral("no other comparisons")))["reply"]["body"]["error"],
        "The local backend keeps one canned comparison, of Psalm 23.");
    // The refusal for summaries comes as an event, as their stream would; the one for comparisons
    // just above is read from the body.
    EXPECT_EQ((*summarySeedScript(seed, QStringLiteral("no other chapter summaries")))["reply"]["events"][0]["error"],
        "The local backend keeps canned summaries for Psalm 23 only.");

    // Without the Treasury of David there is nothing to compare, and no file.
    EXPECT_TRUE(cannedChapterSummarySeed({commentaries[0], commentaries[2]}).is_null());
}

// Runs on the real texts, where sentences and links are less tidy than in the fixture, and is
// skipped as a whole as soon as one module of commentarySpecs() is absent. A partial set would
// give other standings than the generated file holds.
TEST(CannedChapterSummarySeed, TheInstalledCommentariesGiveTheGeneratedFile)
{
    QList<BuiltCommentary> commentaries;
    for (const CommentarySpec &spec : commentarySpecs()) {
        if (!QFile::exists(QStringLiteral("/usr/share/sword/mods.d/") + spec.confName)) {
            GTEST_SKIP() << spec.package.toStdString() << " is not installed";
        }
        // The source address is left empty. The passages come from the module alone, read from the
        // same root whose mods.d folder was checked above.
        commentaries.append(CommentaryAssets::build(spec, QString(), readSwordCommentary(QStringLiteral("/usr/share/sword"), spec)));
    }
    const Json seed = cannedChapterSummarySeed(commentaries);
    ASSERT_TRUE(seed.is_object());
    expectSummarySeedHonest(seed, commentaries);
    for (const QString &id : kCommentators) {
        const Json item = summarySeedStandingItem(seed, kBook, id, kChapter);
        const Json expected = summarySeedExpectedItem(commentaries, id);
        // The counts are recomputed here and not written down as numbers, so another release of a
        // module does not break the test by itself.
        EXPECT_EQ(item["verses"], expected["verses"]) << id.toStdString();
        EXPECT_EQ(item["words"], expected["words"]) << id.toStdString();
        EXPECT_EQ(item["ready"], true);
    }
    // The generated file is compared only where it exists. Both sides are parsed JSON, so layout
    // makes no difference, but the order of the replies does.
    if (TestSupport::hasGeneratedSeed(QStringLiteral("canned_chapter_summaries"))) {
        QFile file(TestSupport::generatedSeedPath(QStringLiteral("canned_chapter_summaries")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(parseJson(file.readAll()), seed);
    }
}

// The local run's canned commentator comparison of Psalms 23:1, made from the rows of the
// hosted verse index: numbered as a device reads that index, quoting each commentary's
// own words, and marked as canned.

#include "canned_consensus_seed.h"

#include "features/bible/application/commentary/consensus_digest.h"
#include "features/bible/application/commentary/range_consensus_service.h"

#include <gtest/gtest.h>

// Builds the canned comparison from a small catalogue and a few verse rows, then reads it back
// through the decoders of the Bible feature, CommentaryConsensus and RangeConsensusService. The
// first reply covers the single verse and the second the range of verses 1 to 3. Voice numbers are
// the link between the parts: quotes and readings refer to a commentator by a number starting at
// 1, so the order of the voices must agree with the order the decoders give. The test ends with
// the case that gives no seed.
TEST(CannedConsensusSeed, QuotesEachCommentaryOfTheVerseInTheIndexOrder)
{
    // The entry "gone" has no rows, so it must not become a voice or take up a number.
    const Json catalog = Json::parse(R"([{"id":"mhcc","author":"Matthew Henry"},{"id":"tdavid","author":"C. H. Spurgeon"},
        {"id":"gone","author":"Not Listed"}])");
    // The rows put mhcc first, yet Spurgeon is expected as voice 1, so the order of the rows does
    // not decide the numbering. The second tdavid segment and the verse 2 row separate the two
    // replies: the first compares verse 1 only, the range takes in both.
    const Json rows = Json::parse(R"([
        {"commentary_id":"mhcc","text":"Chapter 23\n--\"The Lord is my shepherd.\" In these words,  the believer is taught to express his satisfaction in the care of the great Pastor.","segment_index":0,"book_id":"psalms","chapter":23,"verse":1},
        {"commentary_id":"tdavid","text":"Psalm 23 OVERVIEW\nThere is no inspired title to this psalm, and none is needed, for it records no special event.","segment_index":0,"book_id":"psalms","chapter":23,"verse":1},
        {"commentary_id":"tdavid","text":"A second passage of the same commentary on the verse, long enough to be a line of its own.","segment_index":1,"book_id":"psalms","chapter":23,"verse":1},
        {"commentary_id":"tdavid","text":"He maketh me to lie down in green pastures, a verse that is not the one compared here.","segment_index":0,"book_id":"psalms","chapter":23,"verse":2}])");
    const Json seed = cannedConsensusSeed(catalog, rows);
    ASSERT_TRUE(seed.is_object());
    const Json &script = seed["functions"]["ai-generate"]["replies"][0];
    EXPECT_TRUE(qs(script["name"].get<std::string>()).startsWith(QStringLiteral("canned reply")));
    // The pattern accepts "Psalm" and "Psalms", and its end anchor keeps out "Psalms 23:10" and a
    // range such as "Psalms 23:1-3".
    EXPECT_EQ(script["match"], Json::parse(R"({"body":{"kind":"commentary_consensus"},"passage_ref_re":"^Psalms? 23:1$"})"));

    const Json &events = script["reply"]["events"];
    ASSERT_EQ(events.back()["type"], "done");
    const Json &output = events.back()["output"];
    QString streamed;
    for (const Json &event : events) {
        if (event["type"] == "delta") {
            streamed += qs(event["text"].get<std::string>());
        }
    }
    EXPECT_EQ(parseJson(streamed), output);

    const CommentaryConsensus consensus = CommentaryConsensus::fromJson(output, 2);
    ASSERT_EQ(consensus.voices.size(), 2);
    // The heading line "Psalm 23 OVERVIEW" is passed over, and so are "Chapter 23" and the dashes
    // in Henry's text; the reading starts at the commentator's first real words.
    EXPECT_TRUE(consensus.voices[0].reading.startsWith(QStringLiteral("C. H. Spurgeon opens with: There is no inspired title")));
    EXPECT_TRUE(consensus.voices[1].reading.startsWith(QStringLiteral("Matthew Henry opens with: \"The Lord is my shepherd.\"")));
    ASSERT_EQ(consensus.agreements.size(), 1);
    // Quotes are keyed by voice number, so 1 is voices[0] and 2 is voices[1]. Both expected quotes
    // are the first 14 words of the text, cut without an ellipsis.
    EXPECT_EQ(
        consensus.agreements[0].quotes.value(1), QStringLiteral("There is no inspired title to this psalm, and none is needed, for it"));
    EXPECT_EQ(consensus.agreements[0].quotes.value(2),
        QStringLiteral("\"The Lord is my shepherd.\" In these words, the believer is taught to express"));
    EXPECT_TRUE(consensus.summary.contains(QStringLiteral("canned")));
    // A sample claims nothing the commentators did not write: no senses, a sample's point.
    EXPECT_TRUE(consensus.voices[0].senses.isEmpty());
    EXPECT_EQ(
        consensus.agreements[0].point, QStringLiteral("Sample: each commentator writes on this verse; below are their own opening words."));

    // The range script of Psalms 23:1–3: the roster first, their own words as readings.
    const Json &rangeScript = seed["functions"]["ai-generate"]["replies"][1];
    // The range is matched by separate number fields, not by a pattern over a reference as for the
    // single verse.
    EXPECT_EQ(rangeScript["match"], Json::parse(R"({"body":{"kind":"commentary_range_consensus","book_id":"psalms","chapter":23,
        "verse_from":1,"verse_to":3}})"));
    const Json &rangeEvents = rangeScript["reply"]["events"];
    ASSERT_EQ(rangeEvents[0]["type"], "status");
    const ConsensusRange range(QStringLiteral("psalms"), QStringLiteral("Psalms"), 23, 1, 3);
    // The opening status event already carries the roster, so both voices can be read from it
    // before the output arrives. The final output must give the same number.
    EXPECT_EQ(RangeConsensusService::rangeVoicesFrom(range, rangeEvents[0]).size(), 2);
    const Json &rangeOutput = rangeEvents.back()["output"];
    const QList<CommentaryVoice> rangeVoices = RangeConsensusService::rangeVoicesFrom(range, rangeOutput);
    ASSERT_EQ(rangeVoices.size(), 2);
    EXPECT_EQ(rangeVoices[0].author, QStringLiteral("C. H. Spurgeon"));
    const CommentaryConsensus ranged = CommentaryConsensus::fromJson(rangeOutput, 2);
    EXPECT_EQ(ranged.summary,
        QStringLiteral("A sample served by the local backend, not a generated comparison: each reading is the "
                       "commentator's own opening words on Psalms 23:1\u20133."));
    EXPECT_TRUE(ranged.agreements.isEmpty());
    EXPECT_TRUE(ranged.disagreements.isEmpty());
    ASSERT_EQ(ranged.voices.size(), 2);
    for (const ConsensusVoiceReading &reading : ranged.voices) {
        // Reading ids start at 1 and the list at 0. A wrong numbering would put one commentator's
        // words under the other's name and fail at the prefix.
        const CommentaryVoice &voice = rangeVoices[reading.id - 1];
        const QString prefix = voice.author + QStringLiteral(" opens with: ");
        ASSERT_TRUE(reading.reading.startsWith(prefix)) << reading.reading.toStdString();
        EXPECT_TRUE(reading.senses.isEmpty());
        QString quoted = reading.reading.mid(prefix.size());
        quoted.chop(1); // the ellipsis
        // The voice's entries are joined with spaces, so an opening that runs on from one entry
        // into the next is still found.
        QString words;
        for (const CommentaryEntry &entry : voice.entries) {
            words += entry.text + QLatin1Char(' ');
        }
        EXPECT_TRUE(words.contains(quoted)) << quoted.toStdString();
    }
    // Verse 2 of the Treasury of David is among its texts; verse 1's second passage too.
    EXPECT_EQ(rangeVoices[0].entries.size(), 3);

    // One commentary on the verse is nothing to compare.
    EXPECT_TRUE(cannedConsensusSeed(catalog, Json::array({rows[0], rows[3]})).is_null());
}

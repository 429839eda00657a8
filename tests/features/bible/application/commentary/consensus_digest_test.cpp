/*
 * Follows a consensus from commentary entries to the numbered digest text, and from a reply's JSON
 * back to a structured result. Voices are built from small fixture entries, reduced to plain text
 * and then fitted into a size budget that depends on how many there are. The numbers in the
 * digest's headings are the ids a reply uses, so parsing needs the digest's voice count to reject
 * ids out of range. Sizes are QString lengths, in UTF-16 units, and the expected numbers depend on
 * the exact wording of the header and headings.
 */
#include "features/bible/application/commentary/consensus_digest.h"

#include "commentary_fixtures.h"

#include <gtest/gtest.h>

namespace {

using C = CommentaryCategory;

// Builds one voice from pairs of work and text. The pairs share author, category and period, so
// grouping is expected to give a single voice, with the entries in the order given. At least one
// pair is needed, because first() must not be called on an empty list.
CommentaryVoice digestTestVoice(const QString &author, const QList<QPair<std::optional<QString>, QString>> &worksAndTexts,
    C category = C::puritans, std::optional<QString> period = std::nullopt)
{
    QList<CommentaryEntry> entries;
    for (const auto &[work, text] : worksAndTexts) {
        CommentaryEntry entry = commentaryFixtureEntry(author, text, 16, work, category);
        entry.period = period;
        entries.append(entry);
    }
    return groupCommentaryVoices(entries).first();
}

// The names and texts carry the number, counted from 1, so a digest's last line tells which voice
// was the last one kept.
QList<CommentaryVoice> numberedDigestVoices(int count)
{
    QList<CommentaryVoice> voices;
    for (int i = 1; i <= count; ++i) {
        voices.append(digestTestVoice(QStringLiteral("Voice %1").arg(i), {{std::nullopt, QStringLiteral("Text of voice %1.").arg(i)}}));
    }
    return voices;
}

} // namespace

TEST(ConsensusDigestTest, Budget)
{
    // Between the limits the budget grows by 350 units a voice: from 22 to 30 voices it gains
    // 2,800. The same line would give 7,383 for 21 voices and 19,633 for 56, so those rows show
    // the floor of 7,600 and the ceiling of 19,600.
    for (const auto &[voices, budget] : QList<QPair<int, int>>{{0, 7600}, {21, 7600}, {22, 7733}, {30, 10533}, {55, 19283}, {56, 19600}}) {
        EXPECT_EQ(consensusBudgetFor(voices), budget) << voices;
    }
}

TEST(ConsensusDigestTest, VoiceText)
{
    // Tags and white space runs become single blanks; the texts are joined with " … ".
    EXPECT_EQ(consensusVoiceText(digestTestVoice("Henry",
                  {{std::nullopt, " For <i>God</i> so\n loved\tthe <a href=\"x\">world</a> "}, {std::nullopt, "<p></p>"},
                      {std::nullopt, "He gave."}})),
        QStringLiteral("For God so loved the world \u2026 He gave."));
    // A voice with both wordings gives its modern text and the entries without a wording.
    EXPECT_EQ(consensusVoiceText(digestTestVoice("Chrysostom",
                  {{QStringLiteral("Original (Homilies)"), "Old words"},
                      {QStringLiteral("Modern (AI translation) \u2014 Homilies"), "New words"}, {std::nullopt, "A note."}})),
        QStringLiteral("New words \u2026 A note."));
    // Only the original wording: nothing is left out.
    EXPECT_EQ(consensusVoiceText(digestTestVoice("Chrysostom", {{QStringLiteral("Original (Homilies)"), "Old words"}})),
        QStringLiteral("Old words"));
    // A work whose trimmed title begins with "Introduction to" is left out of the voice's text,
    // while a work called just "Introduction" stays.
    EXPECT_EQ(consensusVoiceText(digestTestVoice(
                  "Henry", {{QStringLiteral("  Introduction to the Psalms"), "Preface"}, {QStringLiteral("Introduction"), "Kept"}})),
        QStringLiteral("Kept"));
}

TEST(ConsensusDigestTest, Digests)
{
    const QString header = QStringLiteral("VERSE: John 3:16\nCOMMENTATORS:\n");

    // No voice has text: the header alone, ending in its line break.
    const ConsensusDigest empty = buildConsensusDigest(QStringLiteral("John 3:16"),
        {digestTestVoice("Henry", {{std::nullopt, "<br/>  "}}), digestTestVoice("Gill", {{QStringLiteral("Introduction to John"), "x"}})});
    EXPECT_EQ(empty.text, header);
    // Both voices are dropped for different reasons: one holds nothing but a tag and blanks, the
    // other nothing but an introduction.
    EXPECT_TRUE(empty.voices.isEmpty());

    // Two short voices, whole; a voice without text is not numbered.
    const QList<CommentaryVoice> two{
        digestTestVoice("Matthew Henry", {{std::nullopt, "For <i>God</i> so loved\n the world"}, {std::nullopt, "He gave."}}, C::puritans,
            QStringLiteral(" 1706 ")),
        digestTestVoice("Gill", {{QStringLiteral(" Introduction to John"), "Preface"}}),
        digestTestVoice("Chrysostom", {{std::nullopt, "He shows the love.\n\n"}}, C::earlyFathers, QStringLiteral("  "))};
    // The period is trimmed before it goes into the heading, and a blank one leaves the category
    // alone in the brackets. Numbers are given after the empty voice is dropped, so the third
    // voice of the input becomes [2].
    const ConsensusDigest digest = buildConsensusDigest(QStringLiteral("John 3:16"), two);
    EXPECT_EQ(digest.text,
        header
            + QStringLiteral("[1] Matthew Henry (1706; Puritans)\nFor God so loved the world \u2026 He gave.\n\n"
                             "[2] Chrysostom (Early Fathers)\nHe shows the love."));
    ASSERT_EQ(digest.voices.size(), 2);
    // Heading [k] belongs to voices[k - 1]. A reply names voices by these numbers, so the list has
    // to skip the same voices as the text does.
    EXPECT_EQ(digest.voices[0], two[0]);
    EXPECT_EQ(digest.voices[1], two[2]);
    // The key is pinned as a literal, so a change in how it is derived from this digest shows
    // here.
    EXPECT_EQ(consensusDigestKey(digest), QStringLiteral("f3d6e0f0f058de1db3186c3c7373f4512620f83c"));

    struct CountCase
    {
        QString reference;
        int voices;
        qsizetype kept;
    };
    // The kept counts fit a minimum of 350 units for each voice, taken from the budget less the
    // header, which is 22 units plus the reference. With 30 voices the budget is 10,533: "Romans
    // 8:28" leaves 10,500, just enough for 30, and "Romans 12:10" leaves 10,499, enough for 29.
    // With 21 voices, 228 units of reference leave 7,350, exactly 21 shares, and one more unit
    // costs a voice.
    for (const CountCase &c : QList<CountCase>{{QStringLiteral("John 3:16"), 30, 30}, {QStringLiteral("Romans 8:28"), 30, 30},
             {QStringLiteral("Romans 12:10"), 30, 29}, {QStringLiteral("John 3:16"), 60, 55}, {QString(300, QLatin1Char('R')), 60, 55},
             {QString(228, QLatin1Char('R')), 21, 21}, {QString(229, QLatin1Char('R')), 21, 20}}) {
        const QList<CommentaryVoice> voices = numberedDigestVoices(c.voices);
        const ConsensusDigest counted = buildConsensusDigest(c.reference, voices);
        ASSERT_EQ(counted.voices.size(), c.kept) << c.reference.size() << " " << c.voices;
        // Voices that don't fit are dropped from the end, so the ones kept hold their numbers.
        EXPECT_EQ(counted.voices, voices.mid(0, c.kept));
        // The last voice kept is whole, and no line break follows it.
        EXPECT_TRUE(counted.text.endsWith(QStringLiteral("\nText of voice %1.").arg(c.kept)));
    }
}

TEST(ConsensusDigestTest, LongTextIsCutToItsAllowance)
{
    // Budget 7,600; room 7,600 − 31; the heading "[1] Long (Puritans)\n" is 20 units and two
    // line breaks follow the text: an allowance of 7,547.
    const QString header = QStringLiteral("VERSE: John 3:16\nCOMMENTATORS:\n[1] Long (Puritans)\n");
    const ConsensusDigest cut
        = buildConsensusDigest(QStringLiteral("John 3:16"), {digestTestVoice("Long", {{std::nullopt, QString(20000, QLatin1Char('x'))}})});
    ASSERT_TRUE(cut.text.startsWith(header));
    const QString share = cut.text.mid(header.size());
    EXPECT_EQ(share.size(), 7547);
    // The ellipsis counts towards the allowance: 7,546 units of text and one for the mark.
    EXPECT_EQ(share, QString(7546, QLatin1Char('x')) + QChar(0x2026));

    // A cut right after white space loses the white space.
    const QString spaced = QString(7543, QLatin1Char('x')) + QStringLiteral(" y   ") + QString(100, QLatin1Char('z'));
    const ConsensusDigest trimmed = buildConsensusDigest(QStringLiteral("John 3:16"), {digestTestVoice("Long", {{std::nullopt, spaced}})});
    EXPECT_EQ(trimmed.text.mid(header.size()), QString(7543, QLatin1Char('x')) + QStringLiteral(" y") + QChar(0x2026));

    // A text of exactly the allowance is kept whole.
    const QString exact = QString(7547, QLatin1Char('x'));
    EXPECT_EQ(buildConsensusDigest(QStringLiteral("John 3:16"), {digestTestVoice("Long", {{std::nullopt, exact}})}).text, header + exact);
}

TEST(ConsensusDigestTest, ParsesRepliesLeniently)
{
    struct ParseCase
    {
        const char *name;
        const char *json;
        // The number of voices in the digest; ids from 1 up to it are valid.
        int voices;
        CommentaryConsensus expected;
    };
    // An unusable item is dropped without spoiling its neighbours. Numbers lose their fraction, so
    // id 2.9 is voice 2 and 0.5 is voice 0, out of range; strings and booleans are no ids. The
    // first reading or quote of a voice wins, but a blank quote doesn't take the place, which is
    // why voice 1 gets "later". An agreement without a point, a disagreement without a question
    // and a side without a view are dropped, whereas missing or malformed lists inside a valid
    // item become empty.
    const QList<ParseCase> cases{
        {"readings: the first of a number, in range", R"({"summary":"  All agree. ","voices":[
            {"id":1,"senses":[" Literal","typological","literal","other",7],"reading":" First "},
            {"id":1,"reading":"again"},{"id":5,"reading":"out of range"},{"id":0},{"id":"2"},{"id":true},"text",
            {"id":2.9,"senses":"literal","reading":3},{"id":3}]})",
            3,
            {QStringLiteral("All agree."),
                {{1, {QStringLiteral("literal"), QStringLiteral("typological")}, QStringLiteral("First")}, {2, {}, QString()},
                    {3, {}, QString()}},
                {}, {}}},
        {"agreements and their quotes", R"({"agreements":[
            {"point":" Love is the cause ","voices":[2,2,1,9,"3",0.5],"quotes":[
                {"voice":2,"text":" first "},{"voice":2,"text":"second"},{"voice":1,"text":"   "},{"voice":1,"text":"later"},
                {"voice":4,"text":"out"},{"text":"no voice"},"x"]},
            {"point":"   ","voices":[1]},{"voices":[1]},"point",
            {"point":"Bare","voices":{},"quotes":{"voice":1,"text":"t"}}]})",
            3,
            {QString(), {},
                {{QStringLiteral("Love is the cause"), {2, 1}, {{1, QStringLiteral("later")}, {2, QStringLiteral("first")}}},
                    {QStringLiteral("Bare"), {}, {}}},
                {}}},
        {"disagreements and their sides", R"({"disagreements":[
            {"question":" Who is meant? ","sides":[{"view":" The Church ","voices":[1],"quotes":[{"voice":1,"text":"the bride"}]},
                {"view":"  ","voices":[2]},{"voices":[2]},5]},
            {"question":"","sides":[{"view":"x"}]},
            {"question":"No sides","sides":"none"}]})",
            2,
            {QString(), {}, {},
                {{QStringLiteral("Who is meant?"), {{QStringLiteral("The Church"), {1}, {{1, QStringLiteral("the bride")}}}}},
                    {QStringLiteral("No sides"), {}}}}},
        {"top-level keys of the wrong kind", R"({"summary":5,"voices":{"id":1},"agreements":"many","disagreements":null})", 3, {}},
        {"not an object", R"([{"summary":"x"}])", 3, {}},
        {"no voices in the digest", R"({"voices":[{"id":1,"reading":"r"}],"summary":"s"})", 0, {QStringLiteral("s"), {}, {}, {}}},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CommentaryConsensus::fromJson(parseJson(QString::fromUtf8(c.json)), c.voices), c.expected);
    }
    // A null value parses like an empty reply, so callers get a default consensus instead of an
    // error.
    EXPECT_EQ(CommentaryConsensus::fromJson(Json(), 3), CommentaryConsensus());
    // The object would be a valid quote inside a list; on its own it is the wrong kind and gives
    // nothing.
    EXPECT_TRUE(parseConsensusQuotes(parseJson(QStringLiteral(R"({"voice":1,"text":"t"})")), 3).isEmpty());
}

TEST(ConsensusDigestTest, SenseCounts)
{
    // Senses nobody uses are listed too, with a count of zero, so the result has the same rows in
    // the same order for an empty consensus.
    const QList<std::pair<QString, int>> none = CommentaryConsensus().senseCounts();
    QStringList keys;
    for (const auto &[key, count] : none) {
        keys.append(key);
        EXPECT_EQ(count, 0);
    }
    EXPECT_EQ(keys, QStringList({"literal", "historical", "poetic", "symbolic", "typological", "allegorical", "prophetic"}));
    ASSERT_EQ(consensusSenses().size(), 7);
    EXPECT_EQ(consensusSenses()[4].label, QStringLiteral("Typological"));

    // Voice 1 names "literal" twice, but parsing keeps a sense once per voice, so the counts are
    // numbers of voices and not of mentions: literal 1, prophetic 1 + 1 = 2.
    const CommentaryConsensus consensus = CommentaryConsensus::fromJson(
        parseJson(QStringLiteral(R"({"voices":[{"id":1,"senses":["literal","prophetic","literal"]},{"id":2,"senses":["prophetic"]}]})")),
        2);
    const QList<std::pair<QString, int>> counts = consensus.senseCounts();
    // Positions follow the fixed order of the senses checked above, not the order in the reply.
    EXPECT_EQ(counts[0], std::pair(QStringLiteral("literal"), 1));
    EXPECT_EQ(counts[6], std::pair(QStringLiteral("prophetic"), 2));
    EXPECT_EQ(counts[1].second, 0);
}

// The passages the verse and topic orbits place and the sentences of their links.

#include "features/topic_orbit/domain/orbit_passages.h"

#include <gtest/gtest.h>

namespace {

// The label defaults because the spread cases compare keys only. The three numbers after the verse
// stay zero here; the node test at the end fills two of them.
OrbitPassageCandidate spreadCandidate(const char *book, int chapter, int verse, const char *label = "Cited")
{
    return OrbitPassageCandidate{TopicVerseRef{QString::fromLatin1(book), chapter, verse, 0, 0, 0}, QString::fromLatin1(label), false};
}

// Reduces the picks to their keys in picked order, so one comparison checks both which passages
// were taken and in what order.
QStringList spreadKeys(const QList<OrbitPassageCandidate> &chosen)
{
    QStringList keys;
    for (const OrbitPassageCandidate &candidate : chosen) {
        keys << verseKey(candidate.reference);
    }
    return keys;
}

} // namespace

TEST(OrbitPassages, KeysLabelsAndBookNames)
{
    // The key keeps the hyphenated book id as it stands and joins the parts with bars. This call
    // passes the parts one by one, while spreadKeys passes a whole reference.
    EXPECT_EQ(verseKey(QStringLiteral("1-john"), 3, 16), QStringLiteral("1-john|3|16"));
    // The full book label turns each hyphen into a space and capitalises the words, except the
    // "of" of Song of Songs. The passage label then shortens some books (Romans to Rom, 1
    // Corinthians to 1 Cor) and leaves John alone. Two hyphens in a row give two spaces, so "a--b"
    // becomes "A  B" and the gap is not collapsed.
    const struct
    {
        const char *book;
        const char *bookLabel;
        const char *label;
    } cases[] = {
        {"1-john", "1 John", "1 John 4:9"},
        {"song-of-songs", "Song of Songs", "Song 4:9"},
        {"romans", "Romans", "Rom 4:9"},
        {"1-corinthians", "1 Corinthians", "1 Cor 4:9"},
        {"john", "John", "John 4:9"},
        {"a--b", "A  B", "A  B 4:9"},
    };
    for (const auto &c : cases) {
        const TopicVerseRef ref{QString::fromLatin1(c.book), 4, 9, 0, 0, 0};
        EXPECT_EQ(ref.bookLabel(), QString::fromLatin1(c.bookLabel)) << c.book;
        EXPECT_EQ(passageLabel(ref), QString::fromLatin1(c.label)) << c.book;
    }
}

TEST(OrbitPassages, SpreadPicksPreferOtherChaptersAndNeverRepeatAKey)
{
    // The first case shows the order of work: romans 5:1 is taken, 5:2 and 5:3 are passed over
    // because their chapter already has a pick, and john 3:16 fills the limit of 2. Had the list
    // been cut at the limit instead, both picks would be from Romans 5.
    const struct
    {
        const char *name;
        QList<OrbitPassageCandidate> candidates;
        // An upper bound and no promise: the cap case asks for 3 and gets 2, because a third verse
        // of Romans 5 is refused even with room left.
        int limit;
        // A key that must not be picked. In the case that sets it, john 3:16 drops out and the
        // second romans 5:8 counts as a repeat, so a limit of 3 yields two passages.
        std::optional<QString> exclude;
        QStringList chosen;
    } cases[] = {
        {"first three share a chapter",
            {spreadCandidate("romans", 5, 1), spreadCandidate("romans", 5, 2), spreadCandidate("romans", 5, 3), spreadCandidate("john", 3, 16)}, 2,
            std::nullopt, {"romans|5|1", "john|3|16"}},
        {"one chapter only: two of it in the second pass", {spreadCandidate("romans", 5, 1), spreadCandidate("romans", 5, 2)}, 2, std::nullopt,
            {"romans|5|1", "romans|5|2"}},
        {"the excluded key and duplicates",
            {spreadCandidate("john", 3, 16), spreadCandidate("romans", 5, 8), spreadCandidate("romans", 5, 8), spreadCandidate("romans", 6, 1)}, 3,
            QStringLiteral("john|3|16"), {"romans|5|8", "romans|6|1"}},
        {"the cap of two per chapter holds",
            {spreadCandidate("romans", 5, 1), spreadCandidate("romans", 5, 2), spreadCandidate("romans", 5, 3)}, 3, std::nullopt,
            {"romans|5|1", "romans|5|2"}},
        {"none", {}, 2, std::nullopt, {}},
        {"limit zero", {spreadCandidate("romans", 5, 1)}, 0, std::nullopt, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(spreadKeys(pickSpreadPassages(c.candidates, c.limit, c.exclude)), c.chosen) << c.name;
    }
}

TEST(OrbitPassages, LinkSentences)
{
    // The wording follows the form of the label. A bare count gives a sentence about authors, with
    // 1 spelled out as "One author". A count followed by a topic is no longer a bare count and
    // gets the same neutral sentence as an unknown label.
    const struct
    {
        const char *label;
        const char *sentence;
    } passages[] = {
        {"Cited by 1 author", "One author cites Rom 5:8 on Love"},
        {"Cited by 12 authors", "12 authors cite Rom 5:8 on Love"},
        {"Cited by 3 authors · Love", "Rom 5:8 is linked to Love"},
        {"Your topic", "You tagged Rom 5:8 with Love"},
        {"Cited", "Theologians cite Rom 5:8 on Love"},
        {"Cited by the Reformers", "The Reformers cite Rom 5:8 on Love"},
        {"From your AI scan", "Your AI scan tagged Rom 5:8 with Love"},
        {"AI-tagged", "AI-tagged: Rom 5:8 speaks to Love"},
        {"Something else", "Rom 5:8 is linked to Love"},
    };
    for (const auto &c : passages) {
        // The labels are read as UTF-8 because one holds a middle dot, which fromLatin1 would turn
        // into two characters.
        EXPECT_EQ(whyPassageTopic(QString::fromUtf8(c.label), QStringLiteral("Rom 5:8"), QStringLiteral("Love")), QString::fromUtf8(c.sentence))
            << c.label;
    }
    // The third argument chooses the sentence: "word" quotes the topic, "definition" says the word
    // itself is absent, and any other value here falls back to the tagged wording.
    EXPECT_EQ(whyLetterTopic(QStringLiteral("Calvin"), QStringLiteral("Grace"), QStringLiteral("word")),
        QString::fromUtf8("Calvin uses the word \u201CGrace\u201D here"));
    EXPECT_EQ(whyLetterTopic(QStringLiteral("Calvin"), QStringLiteral("Grace"), QStringLiteral("definition")),
        QStringLiteral("Calvin teaches Grace here without the word"));
    EXPECT_EQ(whyLetterTopic(QStringLiteral("Calvin"), QStringLiteral("Grace"), QStringLiteral("other")),
        QString::fromUtf8("Calvin\u2019s letter is tagged Grace"));
    // Leaving the argument out gives the same sentence as an unknown value.
    EXPECT_EQ(whyLetterTopic(QStringLiteral("Calvin"), QStringLiteral("Grace")), QString::fromUtf8("Calvin\u2019s letter is tagged Grace"));
}

TEST(OrbitPassages, APassageNodeShortensCitedByInItsDetailOnly)
{
    const TopicVerseRef ref{QStringLiteral("1-john"), 4, 9, 2, 3, 0};
    const OrbitNode cited = orbitPassageNode(QStringLiteral("p:1-john|4|9"), ref, QStringLiteral("Cited by 3 authors · Grace"));
    EXPECT_EQ(cited.kind, OrbitNodeKind::passage);
    EXPECT_EQ(cited.label, QStringLiteral("1 John 4:9"));
    EXPECT_EQ(cited.detail, QStringLiteral("Cited by 3 · Grace"));
    // get_if gives null when the payload holds another type, so the assertion has to stop the test
    // before the fields below are read.
    const auto *payload = std::get_if<OrbitVersePayload>(&cited.payload);
    ASSERT_TRUE(payload);
    // The payload keeps the label in full; only the detail loses the word "authors".
    EXPECT_EQ(payload->why, QStringLiteral("Cited by 3 authors · Grace"));
    EXPECT_EQ(payload->bookId, QStringLiteral("1-john"));
    EXPECT_EQ(payload->bookLabel, QStringLiteral("1 John"));
    EXPECT_EQ(payload->chapter, 4);
    EXPECT_EQ(payload->verse, 9);
    EXPECT_EQ(orbitPassageNode(QStringLiteral("p"), ref, QStringLiteral("Cited by 1 author · Grace")).detail, QStringLiteral("Cited by 1 · Grace"));
    // The word "authors" is dropped only as part of a "Cited by" count. This label ends in it
    // without such a count and stays whole.
    EXPECT_EQ(orbitPassageNode(QStringLiteral("p"), ref, QStringLiteral("AI-tagged · Grace authors")).detail,
        QStringLiteral("AI-tagged · Grace authors"));
}

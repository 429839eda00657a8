/*
 * Checks how an orbit node turns into the content of its card: kind label, title, text blocks and
 * an optional action. A table of cases runs through one loop, each case handing a node, the centre
 * flag, a footnote and a stored topic to orbitCardContent and comparing the result field by field.
 * A second test covers what the table leaves out: the number a Bible action adds to its location
 * on each call, and the title flags of an info card.
 */
#include "features/topic_orbit/application/orbit_card_content.h"

#include "models/study_records.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using Style = OrbitCardBlock::Style;

// The first five fields are the inputs and the rest the expected card. The rows are filled by
// position, so a field added in the middle shifts the later values of every row.
struct CardContentCase
{
    const char *name;
    OrbitNode node;
    bool centre = false;
    std::optional<QString> footnote;
    std::optional<Topic> stored;
    QString kindLabel;
    QString title;
    std::vector<OrbitCardBlock> blocks;
    // Empty means the card must have no action; route and replace are then not compared.
    std::optional<QString> actionLabel;
    // The route without the landing flash.
    QString route;
    bool replace = false;
};

// The stored name differs from the node's "Grace", so the title "Grace (stored)" shows that the
// store's topic was used.
Topic cardContentTopic(const QString &description)
{
    Topic topic;
    topic.id = QStringLiteral("grace");
    topic.name = QStringLiteral("Grace (stored)");
    topic.description = description;
    return topic;
}

// A null year must drop out of the meta line together with its separator: 1539 gives "John Calvin
// · 1539 · Reformed", null gives "John Calvin · Reformed".
OrbitLetterPayload cardContentLetter(std::optional<int> year)
{
    return {QStringLiteral("calvin-1539"), QStringLiteral("Reply to Sadoleto"), QStringLiteral("John Calvin"), year,
        QStringLiteral("Reformed"), QStringLiteral("Defends justification by faith")};
}

// Being the centre takes the action away: the Shape node carries the route "/x" in two rows, yet
// only the row that is not the centre expects "See all". An info payload without its own label
// falls back to "Open". The row without a payload expects an empty title, although its node is
// labelled "A note".
TEST(OrbitCardContentTest, EachPayloadGivesItsTitleLinesAndAction)
{
    // Shared by the verse root and the passage, so their different kind labels must come from the
    // node kind.
    const OrbitVersePayload john316{QStringLiteral("john"), QStringLiteral("John"), 3, 16, QStringLiteral("Cited by 3 topics")};
    const std::vector<CardContentCase> cases{
        {"topic with stored description", OrbitNode("t:grace", OrbitNodeKind::topic, "Grace", "", OrbitTopicPayload{"grace", "Shared tag"}),
            false, std::nullopt, cardContentTopic("Unmerited favour"), "TOPIC", "Grace (stored)",
            {{Style::meta, "Shared tag", 1}, {Style::body, "Unmerited favour", 3}}, "Open topic", "/topics/grace"},
        {"topic as centre, unknown to the store", OrbitNode("t:grace", OrbitNodeKind::topic, "Grace", "", OrbitTopicPayload{"grace", ""}),
            true, std::nullopt, std::nullopt, "TOPIC", "Grace", {}, std::nullopt, ""},
        {"verse root", OrbitNode("v", OrbitNodeKind::verse, "John 3:16", "", john316), true, std::nullopt, std::nullopt, "THIS VERSE",
            "John 3:16", {{Style::verseText, "", 5}, {Style::meta, "Cited by 3 topics", 1}}, std::nullopt, ""},
        {"passage", OrbitNode("p", OrbitNodeKind::passage, "John 3:16", "", john316), false, std::nullopt, std::nullopt, "PASSAGE",
            "John 3:16", {{Style::verseText, "", 5}, {Style::meta, "Cited by 3 topics", 1}}, "Read in Bible",
            "/bible?book=john&chapter=3&verse=16", true},
        {"letter", OrbitNode("l", OrbitNodeKind::letter, "Calvin", "", cardContentLetter(1539)), false, std::nullopt, std::nullopt,
            "CHURCH LETTER", "Reply to Sadoleto",
            {{Style::meta, "John Calvin · 1539 · Reformed", 1}, {Style::body, "Defends justification by faith", 4}}, "Read letter",
            "/letters/calvin-1539"},
        {"letter without a year", OrbitNode("l", OrbitNodeKind::letter, "Calvin", "", cardContentLetter(std::nullopt)), false,
            std::nullopt, std::nullopt, "CHURCH LETTER", "Reply to Sadoleto",
            {{Style::meta, "John Calvin · Reformed", 1}, {Style::body, "Defends justification by faith", 4}}, "Read letter",
            "/letters/calvin-1539"},
        {"hymn", OrbitNode("h", OrbitNodeKind::hymn, "Amazing Grace", "",
                     OrbitHymnPayload{"amazing grace", "Amazing Grace", QStringLiteral("John Newton"), QStringLiteral("Amazing grace! how sweet the sound")}),
            false, std::nullopt, std::nullopt, "HYMN", "Amazing Grace",
            {{Style::meta, "John Newton", 1}, {Style::hymnLine, "Amazing grace! how sweet the sound", 4}}, "Play hymn",
            "/now-playing?play=amazing%20grace"},
        {"info with route and footnote", OrbitNode("i", OrbitNodeKind::hebrew, "chesed", "",
                                             OrbitInfoPayload{"חֶסֶד", {"H2617", "steadfast love"}, QStringLiteral("/lexicon/H2617"), std::nullopt, true}),
            false, QStringLiteral("248 occurrences"), std::nullopt, "HEBREW WORD", "חֶסֶד",
            {{Style::meta, "H2617", 1}, {Style::meta, "steadfast love", 1}, {Style::meta, "248 occurrences", 2}}, "Open", "/lexicon/H2617"},
        {"info as centre", OrbitNode("i", OrbitNodeKind::dimension, "Shape", "",
                               OrbitInfoPayload{"Shape", {}, QStringLiteral("/x"), QStringLiteral("See all"), false}),
            true, std::nullopt, std::nullopt, "CONNECTION", "Shape", {}, std::nullopt, ""},
        {"info with its own action label", OrbitNode("i", OrbitNodeKind::dimension, "Shape", "",
                                               OrbitInfoPayload{"Shape", {}, QStringLiteral("/x"), QStringLiteral("See all"), false}),
            false, std::nullopt, std::nullopt, "CONNECTION", "Shape", {}, "See all", "/x"},
        {"no payload", OrbitNode("n", OrbitNodeKind::note, "A note", ""), false, QStringLiteral("Footnote"), std::nullopt, "NOTE", "",
            {{Style::meta, "Footnote", 2}}, std::nullopt, ""},
    };
    for (const CardContentCase &c : cases) {
        SCOPED_TRACE(c.name);
        const OrbitCardContent content = orbitCardContent(c.node, c.centre, c.footnote, c.stored);
        EXPECT_EQ(content.kindLabel, c.kindLabel);
        EXPECT_EQ(content.title, c.title);
        EXPECT_EQ(content.blocks, c.blocks);
        // Fatal on a mismatch, because the block below dereferences actionLabel, which would be
        // undefined if only the card had an action. A failure here also ends the remaining rows.
        ASSERT_EQ(content.action.has_value(), c.actionLabel.has_value());
        if (content.action) {
            EXPECT_EQ(content.action->label, *c.actionLabel);
            EXPECT_EQ(content.action->route, c.route);
            EXPECT_EQ(content.action->replace, c.replace);
        }
    }
}

// One action is asked twice for its location, so the number has to be made at the call and not
// stored when the card is built.
TEST(OrbitCardContentTest, ReadInBibleFlashesAnewOnEveryRun)
{
    const OrbitNode passage("p", OrbitNodeKind::passage, "John 3:16", "", OrbitVersePayload{"john", "John", 3, 16, ""});
    const OrbitCardContent content = orbitCardContent(passage, false, std::nullopt, std::nullopt);
    ASSERT_TRUE(content.action);
    const QRegularExpression shape(QStringLiteral("^/bible\\?book=john&chapter=3&verse=16&flash=(\\d+)$"));
    const auto first = shape.match(content.action->location());
    const auto second = shape.match(content.action->location());
    // Without a match captured(1) is empty and toInt() gives 0, so both matches are required
    // before the numbers are compared.
    ASSERT_TRUE(first.hasMatch());
    ASSERT_TRUE(second.hasMatch());
    // toInt() also gives 0 for a number too large for int, so the flash must stay within that
    // range.
    EXPECT_GT(second.captured(1).toInt(), first.captured(1).toInt());

    // The last payload field is set here and both title flags are expected, on a node that is not
    // a Hebrew word.
    const OrbitNode info("i", OrbitNodeKind::dimension, "Info", "", OrbitInfoPayload{"Info", {}, QStringLiteral("/x"), std::nullopt, true});
    const OrbitCardContent rtl = orbitCardContent(info, false, std::nullopt, std::nullopt);
    EXPECT_TRUE(rtl.largeTitle);
    EXPECT_TRUE(rtl.rightToLeft);
}

} // namespace

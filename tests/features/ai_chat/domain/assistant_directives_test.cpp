// The blocks of an assistant reply: the cleaning of what is shown, each extractor's
// checks and limits, their order in finishing a reply, and the preview of a proposal
// still being written.

#include "features/ai_chat/domain/assistant_directives.h"

#include <gtest/gtest.h>

namespace {

QString directiveText(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(StripAssistantDirectivesTest, CleansBlocksMarkersAndCitations)
{
    // One row of the table: the input, whether the reply is still arriving, and the exact text
    // expected. The name is printed on failure, since the loop gives every row the same source
    // line.
    struct Case
    {
        const char *name;
        const char *text;
        // Matters for a marker cut off at the end of the text. "The answer [[POS" loses the
        // fragment while streaming, because more may follow, and keeps it once the reply is
        // finished.
        bool streaming;
        const char *cleaned;
    };
    // A block runs from an opening marker to the nearest closing one, whatever its name, and
    // closing markers left over are removed. Spaces inside the text are not merged, so "mid  end"
    // keeps both, but the ends are trimmed. A citation has one or two digits and takes the space
    // before it along. A run may join markers with spaces and one comma: in "A [C1] , [C2][C3] , ,
    // [C4] b" the first three go as one run, the two commas end it, and [C4] goes alone.
    const Case cases[] = {
        {"complete blocks of every name", "Intro [[PROPOSAL]]{\"from\":\"a\"}[[/PROPOSAL]]\nmid [[RESOURCES]]\n[1,\n2]\n[[/RESOURCES]] end",
            false, "Intro \nmid  end"},
        {"a quiz block goes", "Before [[QUIZ]]{\"q\":1}[[/QUIZ]]after", false, "Before after"},
        {"mismatched names form a block", "A [[PROPOSAL]] x [[/POSITIONS]] B", false, "A  B"},
        {"the nearest closing marker ends a block", "a[[RESOURCES]]1[[/RESOURCES]]b[[/RESOURCES]]c", false, "abc"},
        {"an unclosed block drops the rest", "Keep this. [[RESOURCES]][{\"label\":\"x\"", false, "Keep this."},
        {"an unclosed block after a complete one", "One [[QUIZ]]q[[/QUIZ]] two [[CONFESSIONS]] [ three", false, "One  two"},
        {"stray closing markers go", "Text [[/PROPOSAL]] more", false, "Text  more"},
        {"lower-case markers stay", "Keep [[proposal]]{}[[/proposal]]", false, "Keep [[proposal]]{}[[/proposal]]"},
        {"citation runs", "Grace abounds. [C1], [C2]\n[C3] Second line. [C12]", false, "Grace abounds.\nSecond line."},
        {"a three-digit marker is no citation", "See [C123] here", false, "See [C123] here"},
        {"runs joined by spaces and one comma", "A\t[C1] ,\t[C2][C3] , , [C4] b", false, "A , , b"},
        {"a run after indented line start", "x\n  [C1]  y\n[C2]\tz", false, "x\n  y\nz"},
        {"a run at the very start", "[C1], [C2]  Text", false, "Text"},
        {"a broken marker before a run", "[C[C1] [Cx]", false, "[C [Cx]"},
        {"a marker being written, streaming", "The answer [[POS", true, "The answer"},
        {"a marker being written, finished", "The answer [[POS", false, "The answer [[POS"},
        {"a closing marker being written", "Done [[/", true, "Done"},
        {"brackets before a line break stay", "Line [[PO\nnext", true, "Line [[PO\nnext"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(stripAssistantDirectives(directiveText(c.text), c.streaming), directiveText(c.cleaned)) << c.name;
    }
}

TEST(AssistantDirectiveExtractionTest, ProposalsTakeTheFeatureBlockFirstAndCheckTheReferences)
{
    // Two blocks with the same marker: the first has a feature kind and is taken as the feature
    // proposal, then the second is read as the reference proposal. Cutting both out leaves the
    // spaces and the line break around them.
    const AiChatResult both
        = finalizeAssistantReply(directiveText("Here. [[PROPOSAL]]{\"kind\":\"topic_scan\",\"name\":\"  Grace  "
                                               "\",\"definition\":\"Unmerited favour\",\"reason\":\"r\"}[[/PROPOSAL]]\n"
                                               "[[PROPOSAL]]{\"from\":\"Jude 3\",\"to\":\"John 1:1-5\",\"reference_type\":\" typology "
                                               "\",\"topics\":[\"Grace\",2]}[[/PROPOSAL]] Bye."));
    EXPECT_EQ(both.text, QStringLiteral("Here. \n Bye."));
    ASSERT_TRUE(both.featureProposal);
    EXPECT_EQ(both.featureProposal->kind, AiChatFeatureProposalKind::topicScan);
    EXPECT_EQ(both.featureProposal->name, QStringLiteral("Grace"));
    EXPECT_EQ(both.featureProposal->url, QString());
    ASSERT_TRUE(both.proposal);
    // Jude has a single chapter, so the 3 is read as a verse and the reference is written out in
    // full as "Jude 1:3".
    EXPECT_EQ(both.proposal->from, QStringLiteral("Jude 1:3"));
    EXPECT_EQ(both.proposal->to, QStringLiteral("John 1:1-5"));
    EXPECT_EQ(both.proposal->referenceType, QStringLiteral("typology"));
    // A topic that is a number becomes text, whereas a wrong type in a member such as reason,
    // tried below, drops the whole reference proposal.
    EXPECT_EQ(both.proposal->topics, (QStringList{"Grace", "2"}));

    struct Case
    {
        const char *name;
        const char *block;
        bool feature;
        bool reference;
    };
    // Romans 8:28-39 is twelve verses and refused, 8:28-33 is six and accepted. The video id is
    // the same in both journal links, so it is the host that decides. The en dash literal is split
    // in two because a hex escape takes in every hex digit that follows, and "\x93" directly
    // before "33" would be read as one longer escape.
    const Case cases[] = {
        {"a two-character topic name", R"({"kind":"topic_scan","name":"Io"})", false, false},
        {"a journal link that is no video", R"({"kind":"journal_ingest","url":"https://example.org/watch?v=dQw4w9WgXcQ"})", false, false},
        {"a journal video link", R"({"kind":"journal_ingest","url":"https://youtu.be/dQw4w9WgXcQ","title":"Grace"})", true, false},
        {"twelve verses", R"({"from":"John 3:16","to":"Romans 8:28-39"})", false, false},
        {"six verses with an en dash",
            "{\"from\":\"John 3:16\",\"to\":\"Romans 8:28\xE2\x80\x93"
            "33\"}",
            false, true},
        {"a whole chapter", R"({"from":"John 3","to":"Romans 8:28"})", false, false},
        {"a range across chapters", R"({"from":"John 3:16-4:2","to":"Romans 8:28"})", false, false},
        {"a whole one-chapter book's verse range", R"({"from":"Philemon 4 - 6","to":"Romans 8:28"})", false, true},
        {"a missing side", R"({"from":"John 3:16"})", false, false},
        {"a text member of another type", R"({"from":"John 3:16","to":"Romans 8:28","reason":7})", false, false},
        {"JSON that does not decode", R"({"from":"John 3:16",)", false, false},
        {"a list, not an object", R"(["John 3:16"])", false, false},
    };
    for (const Case &c : cases) {
        const QString reply = QStringLiteral("Text [[PROPOSAL]]") + QString::fromUtf8(c.block) + QStringLiteral("[[/PROPOSAL]] end");
        const AiChatResult result = finalizeAssistantReply(reply);
        EXPECT_EQ(result.featureProposal.has_value(), c.feature) << c.name;
        EXPECT_EQ(result.proposal.has_value(), c.reference) << c.name;
        // The block leaves the text whether or not its proposal was accepted. The two spaces are
        // those that stood on either side of it.
        EXPECT_EQ(result.text, QStringLiteral("Text  end")) << c.name;
    }
}

// The limits are 60 characters for the name and 220 for the reason. A wrong type in a member that
// the kind reads throws out of finalizeAssistantReply, unlike in a reference proposal, where it
// only drops the offer.
TEST(AssistantDirectiveExtractionTest, FeatureProposalsCutTheirFieldsAndFailTheTurnOnWrongTypes)
{
    const QString longName = QString(70, QLatin1Char('n'));
    // 219 letters, a space and "tail": the cut at 220 ends on the space, which the trim then
    // removes, so 219 letters remain.
    const QString longReason = QString(219, QLatin1Char('r')) + QStringLiteral(" tail");
    // The url is a number here and does no harm, because a topic scan does not read that member.
    const auto [text, proposal] = AiChatFeatureProposal::extract(QStringLiteral("[[PROPOSAL]]{\"kind\":\"topic_scan\",\"name\":\"")
        + longName + QStringLiteral("\",\"reason\":\"") + longReason + QStringLiteral("\",\"url\":3}[[/PROPOSAL]]"));
    EXPECT_EQ(text, QString());
    ASSERT_TRUE(proposal);
    EXPECT_EQ(proposal->name, QString(60, QLatin1Char('n')));
    EXPECT_EQ(proposal->reason, QString(219, QLatin1Char('r'))); // cut at 220, then trimmed
    // Definition, url and title are empty and therefore not written.
    EXPECT_EQ(proposal->toJson(), Json({{"kind", "topic_scan"}, {"name", ss(proposal->name)}, {"reason", ss(proposal->reason)}}));

    // A block that is no feature kind is left for the reference proposal.
    const auto [kept, none] = AiChatFeatureProposal::extract(QStringLiteral("[[PROPOSAL]]{\"kind\":\"quiz\"}[[/PROPOSAL]]"));
    EXPECT_FALSE(none);
    EXPECT_EQ(kept, QStringLiteral("[[PROPOSAL]]{\"kind\":\"quiz\"}[[/PROPOSAL]]"));

    // A kind that is text but unknown, such as "quiz" above, passes the block on. A kind that is
    // not text throws.
    EXPECT_THROW(finalizeAssistantReply(QStringLiteral("[[PROPOSAL]]{\"kind\":1}[[/PROPOSAL]]")), JsonDecodeError);
    EXPECT_THROW(
        finalizeAssistantReply(QStringLiteral("[[PROPOSAL]]{\"kind\":\"topic_scan\",\"name\":[\"x\"]}[[/PROPOSAL]]")), JsonDecodeError);
    // The journal ingest does not read "name".
    EXPECT_NO_THROW(finalizeAssistantReply(
        QStringLiteral("[[PROPOSAL]]{\"kind\":\"journal_ingest\",\"url\":\"https://youtu.be/dQw4w9WgXcQ\",\"name\":5}[[/PROPOSAL]]")));
}

TEST(AssistantDirectiveExtractionTest, ResourcesConfessionsAndPositionsKeepTheirLimits)
{
    // Four entries are kept: Institutes, Hub, Blue and Sub. Plain fails for using http, Foreign
    // for its host, and Lookalike because a host must be a listed one or a subdomain of it, not
    // merely end in the same letters. Again repeats a link, the bare text and the empty label are
    // skipped, and Fifth comes after the limit of four is reached.
    const AiChatResult resources = finalizeAssistantReply(directiveText(R"(See [[RESOURCES]][
        {"label":"Institutes","url":"https://www.ccel.org/ccel/calvin/institutes"},
        {"label":"Plain","url":"http://biblehub.com/john/3-16.htm"},
        {"label":"Foreign","url":"https://example.com/page"},
        {"label":"Lookalike","url":"https://notbiblehub.com/page"},
        {"label":"Again","url":"https://www.ccel.org/ccel/calvin/institutes"},
        "not an object",
        {"label":"","url":"https://biblehub.com/empty-label"},
        {"label":"Hub","url":"https://biblehub.com/john/3-16.htm"},
        {"label":"Blue","url":"https://www.blueletterbible.org/kjv/jhn/3/16/"},
        {"label":"Sub","url":"https://m.biblehub.com/romans/8.htm"},
        {"label":"Fifth","url":"https://ccel.org/fifth"}
    ][[/RESOURCES]])"));
    EXPECT_EQ(resources.text, QStringLiteral("See"));
    ASSERT_EQ(resources.resources.size(), 4);
    EXPECT_EQ(resources.resources[0],
        (AiChatResource{QStringLiteral("Institutes"), QStringLiteral("https://www.ccel.org/ccel/calvin/institutes")}));
    EXPECT_EQ(resources.resources[3].label, QStringLiteral("Sub"));
    // The block must hold a list; a single object gives no resources.
    EXPECT_TRUE(finalizeAssistantReply(QStringLiteral("[[RESOURCES]]{\"label\":\"x\"}[[/RESOURCES]]")).resources.isEmpty());
    // A wrong type anywhere drops what the block had given.
    EXPECT_TRUE(finalizeAssistantReply(
        QStringLiteral(
            "[[RESOURCES]][{\"label\":\"A\",\"url\":\"https://ccel.org/a\"},{\"label\":1,\"url\":\"https://ccel.org/b\"}][[/RESOURCES]]"))
                    .resources.isEmpty());

    // Seven citations for sections 1 to 7, each with a leading comma because they are appended to
    // entries already in the list. arg replaces both places of %1 with the same number.
    QString cites;
    for (int i = 1; i <= 7; ++i) {
        cites += QStringLiteral(",{\"doc\":\"Westminster-Confession-Of-Faith\",\"section\":\"%1\",\"label\":\"WCF %1\"}").arg(i);
    }
    // "Again" is taken for section 1; the one-letter doc and the empty section are refused. From
    // the appended seven, section 1 is a duplicate because the doc is compared in lower case,
    // sections 2 to 6 fill the limit of six, and section 7 is left out.
    const AiChatResult confessions
        = finalizeAssistantReply(QStringLiteral("[[CONFESSIONS]][{\"doc\":\"westminster-confession-of-faith\",\"section\":\"1\",\"label\":"
                                                "\"Again\"},{\"doc\":\"w\",\"section\":\"1\",\"label\":\"Short\"},"
                                                "{\"doc\":\"heidelberg\",\"section\":\"\",\"label\":\"No section\"}")
            + cites + QStringLiteral("][[/CONFESSIONS]] Text"));
    EXPECT_EQ(confessions.text, QStringLiteral("Text"));
    ASSERT_EQ(confessions.confessions.size(), 6);
    // Of two citations for the same doc and section the first one stays, so the label is "Again"
    // and not "WCF 1".
    EXPECT_EQ(confessions.confessions[0].label, QStringLiteral("Again"));
    EXPECT_EQ(confessions.confessions[1].sectionId, QStringLiteral("2"));
    EXPECT_EQ(confessions.confessions[5].sectionId, QStringLiteral("6"));
    EXPECT_EQ(confessions.confessions[0].appRoute(), QStringLiteral("/confessions/westminster-confession-of-faith?section=1"));
    // The section is percent-encoded as a query value. Left as it is, its "&" would start a second
    // parameter.
    EXPECT_EQ((AiChatConfessionCite{QStringLiteral("heidelberg"), QStringLiteral("q 1/2&x=y"), QStringLiteral("Q1")}).appRoute(),
        QStringLiteral("/confessions/heidelberg?section=q%201%2F2%26x%3Dy"));

    // Makes a block with the given number of usable positions, followed by two that do not count:
    // one with an empty label and the number 7. The comma after each usable position is always
    // followed by these, so the list stays valid JSON.
    const auto positionsOf = [](int labelled) {
        QString list;
        for (int i = 0; i < labelled; ++i) {
            list += QStringLiteral("{\"label\":\"View %1\",\"summary\":\" s \",\"prevalence\":\" Dominant "
                                   "\",\"proponents\":[\"A\",\"\",\"B\",3,\"C\",\"D\",\"E\"]},")
                        .arg(i + 1);
        }
        return finalizeAssistantReply(QStringLiteral("[[POSITIONS]]{\"question\":\" Baptism? \",\"positions\":[") + list
            + QStringLiteral("{\"label\":\"\"},7]}[[/POSITIONS]]Q"));
    };
    // One usable position is not enough for the block to count, yet the block is still cut from
    // the text.
    EXPECT_FALSE(positionsOf(1).positions);
    EXPECT_EQ(positionsOf(1).text, QStringLiteral("Q"));
    const auto five = positionsOf(5).positions;
    ASSERT_TRUE(five);
    EXPECT_EQ(five->question, QStringLiteral("Baptism?"));
    // Five usable positions are cut to the first four, which keep their order.
    ASSERT_EQ(five->positions.size(), 4);
    EXPECT_EQ(five->positions[0].prevalence, AssistantPositionPrevalence::dominant);
    // The empty name is skipped before counting and 3 becomes text, so "D" is the fifth and last
    // name taken and "E" is dropped.
    EXPECT_EQ(five->positions[0].proponents, (QStringList{"A", "B", "3", "C", "D"}));
    EXPECT_EQ(five->positions[3].label, QStringLiteral("View 4"));
    // Positions must be a list; an object in its place gives no block and does not throw.
    EXPECT_FALSE(finalizeAssistantReply(QStringLiteral("[[POSITIONS]]{\"positions\":{}}[[/POSITIONS]]")).positions);
}

// Case and surrounding spaces do not matter. Whatever is not recognised, empty text included,
// becomes contested, so reading a prevalence never fails.
TEST(AssistantDirectiveExtractionTest, PrevalenceNames)
{
    const std::pair<const char *, AssistantPositionPrevalence> cases[] = {{"dominant", AssistantPositionPrevalence::dominant},
        {" COMMON ", AssistantPositionPrevalence::common}, {"Minority", AssistantPositionPrevalence::minority},
        {"rare", AssistantPositionPrevalence::contested}, {"", AssistantPositionPrevalence::contested}};
    for (const auto &[text, prevalence] : cases) {
        EXPECT_EQ(assistantPositionPrevalenceFrom(QString::fromUtf8(text)), prevalence) << text;
    }
}

TEST(AiChatFeatureProposalPartialTest, PreviewsTheUnfinishedLastProposal)
{
    // The JSON breaks off in the middle of a value, so it cannot be decoded as a whole; members
    // are picked out of the raw text, with spaces allowed around the colon. A value still being
    // written is given as far as it goes.
    const auto preview = AiChatFeatureProposal::partial(
        QStringLiteral("Let me offer this.\n[[PROPOSAL]]{\"kind\" : \"topic_scan\", \"name\": \"Covenant of Gr"));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->kind, AiChatFeatureProposalKind::topicScan);
    EXPECT_EQ(preview->name, QStringLiteral("Covenant of Gr"));
    EXPECT_EQ(preview->definition, QString());

    struct Case
    {
        const char *name;
        // What follows the url in an otherwise open block. No row closes the object or the block,
        // since a closed block would take the path of finished proposals.
        const char *tail;
        const char *title;
    };
    const Case cases[] = {
        {"an escaped quote does not end the value", R"("title": "The \"Grace\" sermon", "reason": "r")", R"(The "Grace" sermon)"},
        {"a doubled backslash becomes one", R"("title": "a\\b")", R"(a\b)"},
        {"other escapes stay as written", R"("title": "line\nnext\u0041")", R"(line\nnext\u0041)"},
        {"a lone backslash at the end goes", R"("title": "Grace \)", "Grace"},
        {"an escaped backslash before the end stays", R"("title": "Grace\\)", R"(Grace\)"},
        {"no value yet", R"("title": )", ""},
    };
    for (const Case &c : cases) {
        const auto found = AiChatFeatureProposal::partial(
            QStringLiteral("[[PROPOSAL]]{\"kind\":\"journal_ingest\",\"url\":\"https://youtu.be/x\",") + QString::fromUtf8(c.tail));
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(found->title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(found->url, QStringLiteral("https://youtu.be/x")) << c.name; // unchecked while streaming
    }

    // There is a preview only once the kind can be read in full and is a feature kind. "reference"
    // is another kind, and "topic_sc" is still being written and matches none.
    EXPECT_FALSE(AiChatFeatureProposal::partial(QStringLiteral("[[PROPOSAL]]{\"kind\":\"reference\",\"name\":\"Grace\"")));
    EXPECT_FALSE(AiChatFeatureProposal::partial(QStringLiteral("[[PROPOSAL]]{\"kind\":\"topic_sc")));
    // An opening marker of another block does not count as a proposal.
    EXPECT_FALSE(AiChatFeatureProposal::partial(QStringLiteral("No block [[RESOURCES]]")));
    // A finished block is what extraction finds, checked.
    EXPECT_FALSE(AiChatFeatureProposal::partial(QStringLiteral("[[PROPOSAL]]{\"kind\":\"topic_scan\",\"name\":\"Io\"}[[/PROPOSAL]]")));
    // Only the last opening marker counts.
    const auto last = AiChatFeatureProposal::partial(QStringLiteral(
        "[[PROPOSAL]]{\"kind\":\"topic_scan\",\"name\":\"First\"}[[/PROPOSAL]] [[PROPOSAL]]{\"kind\":\"topic_scan\",\"name\":\"Sec"));
    // The first block is complete and valid, yet the preview comes from the second one, which is
    // still open: "Sec", not "First".
    ASSERT_TRUE(last);
    EXPECT_EQ(last->name, QStringLiteral("Sec"));
}

} // namespace

// The Textus Receptus pack from the KJV2006 markup: the Greek words in their own order,
// words the KJV renders in a neighbouring verse put back (across a chapter too), gaps kept
// and listed, and the Old Testament and words without Greek left out.

#include "tr_pack.h"

#include <gtest/gtest.h>

namespace {

const char *const kTrFixture = R"xml(<osis><osisText>
<verse osisID="Gen.1.1" sID="Gen.1.1"/><w lemma="strong:H7225" src="1">In the beginning</w><verse eID="Gen.1.1"/>
<verse osisID="Rom.1.32" sID="Rom.1.32"/><w src="2" lemma="strong:G3588 lemma.TR:ο">the</w> <w src="1" lemma="lemma.TR:οιτινες">Who</w><verse eID="Rom.1.32"/>
<verse osisID="Rom.2.1" sID="Rom.2.1"/><w src="3p" lemma="lemma.TR:θεου">of God</w> <w src="2 1" lemma="strong:G1352 strong:G0379 lemma.TR:διο lemma.TR:αναπολογητος">Therefore inexcusable</w> <w src="2n" lemma="lemma.TR:ει">art</w><note>src="29p-35p" in a note is text</note> <w src="5" lemma="strong:G5599">O</w> <w src="6 7" lemma="lemma.TR:ω">man</w> <w src="9" lemma="lemma.TR:πας">every</w><verse eID="Rom.2.1"/>
<verse osisID="Rom.2.2" sID="Rom.2.2"/><w src="1" lemma="lemma.TR:οιδαμεν">we know</w> <w lemma="lemma.TR:γαρ">for</w><verse eID="Rom.2.2"/>
</osisText></osis>)xml";

TEST(TrPack, PutsEveryGreekWordBackInItsVerseAndOrder)
{
    const TrPack::Output pack = TrPack::convert(kTrFixture, QStringLiteral("fixture"));
    ASSERT_EQ(pack.reading.books.size(), 1);
    const GeneratedBook &romans = pack.reading.books[0];
    EXPECT_EQ(romans.id, QStringLiteral("romans"));
    ASSERT_EQ(romans.chapters.size(), 2);
    // "3p" of 2:1 is word 3 of 1:32, in the chapter before.
    EXPECT_EQ(romans.chapters[0].verses[0].text, QStringLiteral("οιτινες ο θεου"));
    // Positions 3 to 5, 7 and 8 are missing here: 5 has no Greek, 7 lost its word to a count
    // that does not match, the others are not given.
    EXPECT_EQ(romans.chapters[1].verses[0].text, QStringLiteral("αναπολογητος διο ω πας"));
    EXPECT_EQ(romans.chapters[1].verses[1].text, QStringLiteral("οιδαμεν ει"));

    EXPECT_EQ(pack.report.at("verses"), 3);
    EXPECT_EQ(pack.report.at("moved_words"), 2);
    // The <w> without Greek and the one without a position.
    EXPECT_EQ(pack.report.at("skipped_words"), 2);
    EXPECT_EQ(pack.report.at("verses_with_gaps"), Json::array({"romans 2:1"}));
    EXPECT_EQ(pack.report.at("missing_words"), 5);
    EXPECT_EQ(pack.report.at("verses_with_count_mismatch"), Json::array({"romans 2:1"}));
    EXPECT_EQ(TrPack::convert(kTrFixture, QStringLiteral("fixture")).report, pack.report);
}

} // namespace

// The translators' notes of a chapter's verses and which witnesses each records against the
// Masoretic Text; and when two editions read a verse alike.

#include "features/insights/domain/chapter_text_basis.h"
#include "features/insights/domain/readings_agree.h"

#include <gtest/gtest.h>

namespace {

// The defaults make a BSB note that follows nothing, so a case spells out only what it tests. The
// note arrives as UTF-8 bytes.
TextBasisNote basisNote(
    TextBasisKind kind, const char *note, std::optional<QString> follows = std::nullopt, TextBasisSource source = TextBasisSource::bsb)
{
    TextBasisNote made;
    made.kind = kind;
    made.source = source;
    made.follows = std::move(follows);
    made.note = QString::fromUtf8(note);
    return made;
}

TEST(WitnessesAgainstMt, ReadsTheAbbreviationsANoteNamesOutsideQuotesAndTheHebrewsOwnClauses)
{
    const QSet<QString> none;
    const QSet<QString> lxx{QStringLiteral("LXX")};
    const QSet<QString> both{QStringLiteral("LXX"), QStringLiteral("DSS")};
    // The follows value is read in a departs note and ignored in a variant one. A clause on the
    // Hebrew ends at its semicolon, so "MT they saw; LXX he saw" still gives LXX. Names must match
    // in case and stand as whole words, and text in italics is left out even across a line break.
    // A Rotherham note gives LXX without naming it.
    const struct
    {
        const char *name;
        TextBasisNote note;
        QSet<QString> expected;
    } cases[] = {
        {"departs, following both", basisNote(TextBasisKind::departs, "Or the sons of God", QStringLiteral("LXX and DSS")), both},
        {"MT first, then LXX", basisNote(TextBasisKind::variant, "MT they saw; LXX he saw"), lxx},
        {"the Hebrew text itself", basisNote(TextBasisKind::variant, "See the Hebrew text LXX"), none},
        {"other MT in a variant note", basisNote(TextBasisKind::variant, "Other MT manuscripts and LXX"), lxx},
        {"other MT in a departs note", basisNote(TextBasisKind::departs, "MT him; other MT manuscripts and LXX"), none},
        {"inside italics", basisNote(TextBasisKind::variant, "Hebrew <i>LXX\nand DSS</i>; the word"), none},
        {"inside parentheses", basisNote(TextBasisKind::variant, "Syriac (see LXX and DSS)"), none},
        {"followed by a letter", basisNote(TextBasisKind::variant, "LXXa reads"), none},
        {"lower case", basisNote(TextBasisKind::variant, "lxx and dss read"), none},
        {"follows of a variant note is not read", basisNote(TextBasisKind::variant, "Vulgate", QStringLiteral("LXX")), none},
        {"every Rotherham note", basisNote(TextBasisKind::variant, "Some codices", std::nullopt, TextBasisSource::rotherham), lxx},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(witnessesAgainstMt(testCase.note), testCase.expected) << testCase.name;
    }
}

TEST(ChapterTextBasis, GathersTheNotesOfTheVersesAskedSetBySet)
{
    // Verse 8 names LXX in its follows value; verse 9 names DSS only after the clause on the MT
    // has ended.
    const BsbTextBasis bsb = BsbTextBasis::parse(QStringLiteral(R"({"books":{"genesis":{"4":{
        "8":[{"kind":"departs","follows":"SP, LXX, Syriac, and Vulgate","note":"SP, LXX, Syriac, and Vulgate; MT does not include <i>Let us go out to the field.</i>"}],
        "9":[{"kind":"variant","note":"MT; DSS reads otherwise"}]}}}})"));
    // The source is not in the JSON: it comes from the second argument, and the parse above relies
    // on the default being BSB.
    const BsbTextBasis rotherham = BsbTextBasis::parse(QStringLiteral(R"({"books":{"genesis":{"4":{
        "8":[{"kind":"variant","note":"Sep. adds the words"}]}}}})"),
        TextBasisSource::rotherham);
    ASSERT_FALSE(bsb.isEmpty());
    ASSERT_FALSE(rotherham.isEmpty());

    // The verses are asked out of order, and the notes keep that order. Verse 1 has no note, so it
    // gets no entry at all and two remain.
    const ChapterTextBasis basis = ChapterTextBasis::of({bsb, rotherham}, QStringLiteral("genesis"), 4, {9, 1, 8});
    ASSERT_EQ(basis.notes().size(), 2);
    EXPECT_EQ(basis.notes()[0].first, 9);
    EXPECT_EQ(basis.notes()[1].first, 8);
    ASSERT_EQ(basis.notes()[1].second.size(), 2);
    // Within a verse the notes follow the order in which the sets were passed, BSB first.
    EXPECT_EQ(basis.notes()[1].second[1].source, TextBasisSource::rotherham);
    // Counts notes and not verses: one for verse 9 and two for verse 8.
    EXPECT_EQ(basis.count(), 3);
    EXPECT_EQ(basis.sources(), (QList<TextBasisSource>{TextBasisSource::bsb, TextBasisSource::rotherham}));
    // Both notes on verse 8 record LXX, yet the verse is listed once.
    EXPECT_EQ(basis.versesAgainstMt(QStringLiteral("LXX")), QList<int>{8});
    EXPECT_EQ(basis.versesAgainstMt(QStringLiteral("DSS")), QList<int>{9});

    // A book neither set mentions gives a basis that answers each question with nothing.
    const ChapterTextBasis nothing = ChapterTextBasis::of({bsb, rotherham}, QStringLiteral("exodus"), 4, {8});
    EXPECT_TRUE(nothing.isEmpty());
    EXPECT_EQ(nothing.count(), 0);
    EXPECT_TRUE(nothing.sources().isEmpty());
    EXPECT_TRUE(nothing.versesAgainstMt(QStringLiteral("LXX")).isEmpty());
    EXPECT_TRUE(nothing.versesAgainstMt(QStringLiteral("DSS")).isEmpty());
}

// `count` distinct words: "θεοςα", "θεοςβ", …
QString agreeWords(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i) {
        // The letters are taken by code point from α onwards, so a count above 25 would run past
        // ω.
        words << QStringLiteral("θεος") + QString(QChar(u'α' + i));
    }
    return words.join(QLatin1Char(' '));
}

TEST(ReadingsAgree, FoldsWordsAndAgreesFromNinetyFourPercentOfCommonWords)
{
    // 19 shared words of 20 are 95% and pass, 9 of 10 are 90% and do not. The replacement changes
    // exactly one word, because no other word ends in that α. Spaces alone count as empty: two
    // empty readings agree, but an empty one never agrees with text, whichever side it is on.
    const struct
    {
        const char *name;
        QString first;
        QString second;
        bool agree;
    } cases[] = {
        {"accents only", QStringLiteral("Ἐν ἀρχῇ ἦν ὁ λόγος"), QStringLiteral("εν αρχη ην ο λογος"), true},
        {"maqaf against a space", QStringLiteral("עַל־פְּנֵי הַמָּיִם"), QStringLiteral("עַל פְּנֵי הַמָּיִם"), true},
        {"a layout mark in braces", QStringLiteral("εν αρχη {P} ην ο λογος"), QStringLiteral("εν αρχη ην ο λογος"), true},
        {"19 of 20", agreeWords(20), QString(agreeWords(20)).replace(QStringLiteral("θεοςα"), QStringLiteral("ανθρωπος")), true},
        {"9 of 10", agreeWords(10), QString(agreeWords(10)).replace(QStringLiteral("θεοςα"), QStringLiteral("ανθρωπος")), false},
        {"empty against empty", QString(), QStringLiteral("  "), true},
        {"empty against text", QString(), QStringLiteral("λογος"), false},
        {"text against empty", QStringLiteral("λογος"), QString(), false},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(readingsAgree(testCase.first, testCase.second), testCase.agree) << testCase.name;
    }
}

} // namespace

#include "kjv_verse_glosses.h"

#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

using GreekWord = GreekNewTestament::TaggedWord;

WordStudyText::Verse kjvTaggedVerse(int verse, const QList<QPair<const char *, const char *>> &tagged)
{
    WordStudyText::Verse out;
    out.chapter = 8;
    out.verse = verse;
    for (const auto &[surface, strong] : tagged) {
        out.tokens.append({QString::fromUtf8(surface), WordStudyText::normalizeWord(QString::fromUtf8(surface)), strong});
    }
    return out;
}

GreekWord greekWord(const char *form, const char *strong)
{
    return {QString::fromUtf8(form), QString(), strong, QString()};
}

StrongsEntry lexiconEntry(const char *number, const char *lemma, const char *kjvDef)
{
    return StrongsEntry{number, QString::fromUtf8(lemma), QString::fromUtf8(lemma), QString(), QString(), QString(), kjvDef};
}

// Four verses in the manner of Romans 8: the edition files ἡμῶν under ἐγώ, the KJV tags
// it G2257; the article goes mostly untagged; αὐτοῦ is also the headword of an adverb.
struct GlossFixture
{
    GlossFixture()
    {
        for (const StrongsEntry &e : {lexiconEntry("G1473", "ἐγώ", ":--I, me."), lexiconEntry("G2257", "ἡμῶν", ":--our (company), us, we."),
                 lexiconEntry("G3588", "ὁ", ":--the, this, that, one, he, she, it, etc."),
                 lexiconEntry("G0846", "αὐτός", ":--him, his, same."), lexiconEntry("G0847", "αὐτοῦ", ":--(t-)here."),
                 lexiconEntry("G2316", "θεός", ":--X exceeding, God, god(-ly, -ward).")}) {
            lexicon[e.number] = e;
        }
        book.bookId = QStringLiteral("romans");
        book.chapters[8][32] = {greekWord("τοῦ", "G3588"), greekWord("υἱοῦ", "G5207"), greekWord("ὑπὲρ", "G5228"),
            greekWord("ἡμῶν", "G1473"), greekWord("αὐτοῦ", "G0846"), greekWord("τὰ", "G3588")};
        book.chapters[8][33] = {greekWord("ἡμῶν", "G1473"), greekWord("θεοῦ", "G2316"), greekWord("ὁ", "G3588"), greekWord("ὁ", "G3588"),
            greekWord("αὐτοῦ", "G0846")};
        book.chapters[8][34] = {greekWord("ἡμῶν", "G1473"), greekWord("ἡμῶν", "G1473"), greekWord("ὁ", "G3588"), greekWord("ἐγώ", "G1473")};
        book.chapters[8][35] = {greekWord("αὐτοῦ", "G0846")};
        kjv = {{QStringLiteral("romans"),
            {kjvTaggedVerse(32, {{"his", "G0846"}, {"Son,", "G5207"}, {"for", "G5228"}, {"us", "G2257"}}),
                kjvTaggedVerse(33, {{"Our", "G2257"}, {"God", "G2316"}, {"his", "G0846"}}), kjvTaggedVerse(34, {{"we", "G2249"}}),
                kjvTaggedVerse(35, {{"there", "G0847"}})}}};
    }

    QByteArray aggregates = R"({"strongs": {
        "G3588": {"t": 1, "r": [["which", 1]]},
        "G2257": {"t": 3, "r": [["our", 2], ["us", 1]]},
        "G1473": {"t": 5, "r": [["i", 5]]},
        "G0846": {"t": 9, "r": [["him", 5], ["his", 4]]},
        "G2316": {"t": 2, "r": [["god", 2]]}}})";
    StrongsDictionary lexicon;
    GreekNewTestament::TaggedBook book;
    StrongAggregates::Books kjv;
};

} // namespace

TEST(KjvVerseGlosses, InflectedFormsTheArticleAndCaseReadFromTheKjvAndTheLexicon)
{
    const GlossFixture f;
    const LemmaGlosses numbers(f.aggregates, &f.lexicon, nullptr);
    // The KJV's counts are lower-cased; the gloss takes the lexicon's spelling back.
    EXPECT_EQ(numbers.of("G2316").gloss, "God");
    EXPECT_EQ(numbers.of("G1473").gloss, "I");

    const KjvVerseGlosses glosses({f.book}, f.kjv, f.lexicon, numbers);
    // ἡμῶν stands for G2257 in three of its four places; the adverb's headword αὐτοῦ is
    // tagged in one of the pronoun's three and never takes it over.
    EXPECT_EQ(glosses.numberFor("G1473", QString::fromUtf8("ἡμῶν")), "G2257");
    EXPECT_EQ(glosses.numberFor("G1473", QString::fromUtf8("ἐγώ")), "G1473");
    EXPECT_EQ(glosses.numberFor("G0846", QString::fromUtf8("αὐτοῦ")), "G0846");

    const struct
    {
        int verse;
        QStringList expected;
    } cases[] = {
        // The article twice and untagged: the lexicon's "the", not the KJV's tagged
        // "which"; ἡμῶν after "for" as the KJV renders it there.
        {32, {"the", "son", "for", "us", "his", "the"}},
        // The verse's own words, in the lexicon's spelling.
        {33, {"our", "God", "the", "the", "his"}},
        // ἡμῶν twice in one verse: its number's most frequent rendering; ἐγώ untagged:
        // its lemma's, spelled "I".
        {34, {"our", "our", "the", "I"}},
        // The pronoun where the KJV tags only the adverb: the pronoun's own gloss.
        {35, {"him"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.verse);
        QStringList got;
        for (const KjvVerseGlosses::Word &word : glosses.verse("romans", 8, c.verse, f.book.chapters.at(8).at(c.verse))) {
            got.append(word.gloss);
        }
        EXPECT_EQ(got, c.expected);
    }

    // The book's rows carry the verse's glosses and keep the lemma's transliteration.
    const Json rows = parseJsonObject(greekTaggedBookJson(f.book, numbers, &glosses));
    EXPECT_EQ(rows["8"]["32"][3], Json::parse(R"(["ἡμῶν", "G1473", "", "us", "ἐγώ", 511])"));
}

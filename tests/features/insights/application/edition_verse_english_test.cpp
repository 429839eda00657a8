// The English of a verse's readings: glosses of the tagged Greek words matched word for
// word (a repeated word after the first match, none for a missing word or an abbreviated
// reading), a spelling that borrows the base's English, the Old Testament's asset glosses,
// the English words a base renders, and the cleaning of glosses.

#include "features/insights/application/edition_verse_english.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

LexemeToken englishToken(const char *text, const char *strong, const char *gloss, int editions = LexemeToken::kAllEditions)
{
    LexemeToken token;
    token.text = QString::fromUtf8(text);
    token.strong = QString::fromLatin1(strong);
    token.gloss = QString::fromUtf8(gloss);
    token.editions = editions;
    return token;
}

// John 1:1a as tagged.
QList<LexemeToken> englishJohnWords()
{
    return {englishToken("Ἐν", "G1722", "In"), englishToken("ἀρχῇ", "G0746", "<i>[the]</i> beginning,"), englishToken("ἦν", "G1510", "was"),
        englishToken("ὁ", "G3588", "the"), englishToken("λόγος", "G3056", "Word"), englishToken("καὶ", "G2532", "and"),
        englishToken("ὁ", "G3588", "the"), englishToken("λόγος", "G3056", "Word;")};
}

// Its English lined up with the Greek by Strong's ids.
OriginalTextAlignment englishJohnAlignment()
{
    OriginalTextAlignment alignment;
    const std::pair<const char *, const char *> english[] = {{"In", "G1722"}, {" ", nullptr}, {"the", nullptr}, {" ", nullptr},
        {"beginning", "G0746"}, {" ", nullptr}, {"was", "G1510"}, {" ", nullptr}, {"the", "G3588"}, {" ", nullptr}, {"Word", "G3056"},
        {" and ", nullptr}, {"the", "G3588"}, {" ", nullptr}, {"Word", "G3056"}};
    for (const auto &[text, strong] : english) {
        alignment.english.append(AlignedEnglishToken{
            QString::fromLatin1(text), strong != nullptr, strong ? std::optional<QString>(QString::fromLatin1(strong)) : std::nullopt});
    }
    for (const LexemeToken &word : englishJohnWords()) {
        AlignedOriginalToken token;
        token.text = word.text;
        token.strong = word.strong;
        alignment.original.append(token);
    }
    return alignment;
}

VariationUnit englishUnit(const char *base, QList<AltReading> alts)
{
    return VariationUnit{QString::fromUtf8(base), {}, std::move(alts)};
}

TEST(EditionVerseEnglish, GlossesReadingsWordForWordAndTintsTheWordsTheBaseRenders)
{
    const QList<VariationUnit> units = {
        englishUnit("ὁ λόγος καὶ ὁ λόγος", {}),
        englishUnit("ὁ θεός", {}),
        englishUnit("ὁ λόγος …", {}),
        englishUnit("ὁ", {}),
        englishUnit("ὁ λόγος", {AltReading{QStringLiteral("ο λογοι"), {QStringLiteral("RP")}, std::nullopt}}),
    };
    const EditionVerseEnglish english = EditionVerseEnglish::build(englishJohnAlignment(), englishJohnWords(), units);
    ASSERT_EQ(english.units.size(), 5);

    const UnitEnglish &whole = english.units[0];
    EXPECT_EQ(whole.baseEnglish, QStringLiteral("the Word and the Word"));
    EXPECT_EQ(whole.baseStrongs, (QStringList{"G3588", "G3056", "G2532", "G3588", "G3056"}));
    // The repeated words map to their own occurrences; "and" has no English partner.
    EXPECT_EQ(whole.englishWords, (QList<int>{8, 10, 12, 14}));
    // A close spelling the verse does not hold takes the base's English and ids.
    const UnitEnglish &spelled = english.units[4];
    ASSERT_EQ(spelled.alternatives.size(), 1);
    EXPECT_EQ(spelled.alternatives[0].kind, ReadingKind::spelling);
    EXPECT_EQ(spelled.alternatives[0].english, QStringLiteral("the Word"));
    EXPECT_EQ(spelled.alternatives[0].strongs, (QStringList{"G3588", "G3056"}));
    EXPECT_EQ(spelled.verdict(QStringLiteral("SBL"), true, units[4]),
        QStringLiteral("Another form of the same word — no difference in English."));

    // One word missing from the verse: no English at all.
    EXPECT_EQ(english.units[1].baseEnglish, std::nullopt);
    // An abbreviated reading: no English and no words to tint.
    EXPECT_EQ(english.units[2].baseEnglish, std::nullopt);
    EXPECT_TRUE(english.units[2].englishWords.isEmpty());
    // An article alone renders nothing worth tinting.
    EXPECT_EQ(english.units[3].baseEnglish, QStringLiteral("the"));
    EXPECT_TRUE(english.units[3].englishWords.isEmpty());
    EXPECT_EQ(english.unit(3), english.units[3]);
    EXPECT_EQ(english.unit(5), std::nullopt);
}

TEST(EditionVerseEnglish, PrefersTheWordsOfTheReadingsOwnEditions)
{
    // Two tagged forms fold alike; only the second is in the Byzantine text.
    const QList<LexemeToken> words = {englishToken("λόγος", "G3056", "word", 8), englishToken("λόγος", "G3056", "Word", 128)};
    const VariationUnit unit{QStringLiteral("λογος"), {}, {AltReading{QStringLiteral("λογος"), {QStringLiteral("RP")}, std::nullopt}}};
    const EditionVerseEnglish english = EditionVerseEnglish::build(std::nullopt, words, {unit});
    EXPECT_EQ(english.units[0].baseEnglish, QStringLiteral("word"));
    EXPECT_EQ(english.units[0].alternatives[0].english, QStringLiteral("Word"));
    EXPECT_TRUE(english.units[0].englishWords.isEmpty());
}

TEST(EditionVerseEnglish, OldTestamentUnitsTakeOnlyTheReadingsOwnGlosses)
{
    const VariationUnit unit{QStringLiteral("אֵלַי"), {QStringLiteral("Qere")},
        {AltReading{QStringLiteral("–"), {QStringLiteral("Ketiv")}, QStringLiteral("to me")},
            AltReading{QStringLiteral("אלי"), {QStringLiteral("Ketiv")}, std::nullopt}}};
    EditionVerseEnglishDeps deps;
    deps.alignment = [](QString, int, int, QString) -> Task<std::optional<OriginalTextAlignment>> { co_return std::nullopt; };
    deps.taggedGreek = [](QString) -> Task<LexemeBookVerses> {
        ADD_FAILURE() << "an Old Testament verse reads no Greek";
        co_return LexemeBookVerses();
    };
    const EditionVerseEnglish english
        = TestSupport::runTask(EditionVerseEnglish::load(QStringLiteral("ruth"), 3, false, QStringLiteral("kjv"), {unit}, 5, deps));
    ASSERT_EQ(english.units.size(), 1);
    EXPECT_EQ(english.units[0].baseEnglish, std::nullopt);
    EXPECT_EQ(english.units[0].alternatives[0].english, QStringLiteral("to me"));
    EXPECT_EQ(english.units[0].alternatives[1].english, std::nullopt);
    EXPECT_EQ(english.alignment, std::nullopt);
}

TEST(EditionVerseEnglish, CleansGlossesToTheirBareWords)
{
    EXPECT_EQ(EditionVerseEnglish::cleanGloss(QStringLiteral("<i>[the]</i>  beginning, ;")), QStringLiteral("the beginning"));
    EXPECT_EQ(EditionVerseEnglish::cleanGloss(QStringLiteral("« Lord »·¶")), QStringLiteral("Lord"));
    EXPECT_EQ(EditionVerseEnglish::cleanGloss(QStringLiteral(" . ")), QString());
}

} // namespace

/*
 * Pins the sentences that tell a reader where a word's Strong's data comes from, and the texts
 * handed to the assistant. The anchor line, the header flag and the callout all depend on the
 * translation being read, the source edition, the outcome of the alignment and where the source
 * took its tags from. The prompt and the chat context are built from a study result whose parts
 * may be missing, and each missing part has to leave the text without gaps or stray punctuation.
 */
#include "features/bible/domain/word_study/word_study_texts.h"

#include <gtest/gtest.h>

namespace {

using O = WordAlignmentOutcome;

// Puts the values in the order the struct takes them and fixes the language to Greek. An absent
// outcome means that no alignment result is known; `stem` is the source's own form of the word,
// and `xSrc` the edition its tags came from, or "none".
WordStudyAnchorInputs inputs(QString translation, QString source, std::optional<O> outcome, std::optional<QString> stem = std::nullopt,
    std::optional<QString> xSrc = std::nullopt)
{
    return {std::move(translation), std::move(source), outcome, std::move(stem), std::move(xSrc), QStringLiteral("Greek")};
}

} // namespace

TEST(WordStudyAnchorLine, SentencesOfBothTables)
{
    struct Case
    {
        WordStudyAnchorInputs in;
        QString sentence;
    };
    // The first group has a translation that differs from its source, so each sentence ends by
    // saying it has no tagged edition. The second has the same id on both sides, compared without
    // case: "KJV" against "kjv" still counts as the edition itself. In both groups a missing
    // outcome reads like an exact match.
    const QList<Case> cases = {
        // A translation without its own tagged edition.
        {inputs("esv", "bsb", O::exact), "Greek via BSB — ESV has no tagged edition"},
        {inputs("esv", "bsb", O::stem, "loved"), "Greek via BSB’s “loved” — ESV has no tagged edition"},
        {inputs("esv", "bsb", std::nullopt), "Greek via BSB — ESV has no tagged edition"},
        {inputs("esv", "bsb", O::untagged), "BSB leaves this word untagged — ESV has no tagged edition"},
        {inputs("esv", "bsb", O::absent), "No match in BSB — ESV has no tagged edition"},
        {inputs("esv", "bsb", O::noSource), "No match in BSB — ESV has no tagged edition"},
        // The tagged edition itself.
        {inputs("web", "web", O::exact, std::nullopt, "kjv"), "Greek inherited from KJV — WEB carries no tags of its own"},
        {inputs("kjv", "kjv", O::stem, "love"), "Greek via KJV’s “love”"},
        {inputs("kjv", "kjv", O::untagged), "No Strong’s tag for this word in KJV"},
        {inputs("kjv", "kjv", O::absent, std::nullopt, "none"), "No tag for this word in KJV"},
        {inputs("KJV", "kjv", O::exact), "Greek aligned from KJV"},
        {inputs("kjv", "kjv", std::nullopt), "Greek aligned from KJV"},
        // An id the table lacks shows in capitals.
        {inputs("xyz", "bsb", O::exact), "Greek via BSB — XYZ has no tagged edition"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WordStudyAnchorLine::text(c.in), c.sentence) << c.sentence.toStdString();
    }
}

TEST(WordStudyAnchorLine, LexiconHeaderFlagAndCallout)
{
    WordStudyResult result;
    result.sourceId = "kjv";
    result.hasStrongNumber = true;
    result.alignmentOutcome = O::exact;
    // An exact match in the edition being read, with tags of its own, needs no explanation, and
    // "KJV" against "kjv" is no difference.
    EXPECT_FALSE(lexiconHeaderShowsAnchor(result, "KJV"));
    EXPECT_TRUE(lexiconHeaderShowsAnchor(result, "esv"));
    result.alignmentOutcome = O::stem;
    EXPECT_TRUE(lexiconHeaderShowsAnchor(result, "kjv"));
    // Back to exact, so that the inherited tags alone are what brings the line up in the next
    // check.
    result.alignmentOutcome = O::exact;
    result.xSrc = "kjv";
    EXPECT_TRUE(lexiconHeaderShowsAnchor(result, "kjv"));
    result.hasStrongNumber = false;
    // Without a Strong's number the line stays away, even for a translation other than the source.
    EXPECT_FALSE(lexiconHeaderShowsAnchor(result, "esv"));

    // The callout needs two things at once: an outcome of absent or noSource, and either a source
    // other than the translation or an `xSrc` of "none". The checks that expect false each lack
    // one of them: the fifth has no outcome at all, and the seventh has "none" but found a stem.
    EXPECT_TRUE(wordStudyAnchorCalloutNeeded("bsb", std::nullopt, O::absent, "esv"));
    EXPECT_TRUE(wordStudyAnchorCalloutNeeded("kjv", QString("none"), O::noSource, "kjv"));
    EXPECT_FALSE(wordStudyAnchorCalloutNeeded("kjv", std::nullopt, O::absent, "KJV"));
    EXPECT_FALSE(wordStudyAnchorCalloutNeeded("bsb", std::nullopt, O::untagged, "esv"));
    EXPECT_FALSE(wordStudyAnchorCalloutNeeded("bsb", std::nullopt, std::nullopt, "esv"));
    EXPECT_FALSE(wordStudyAnchorCalloutNeeded("bsb", std::nullopt, O::exact, "esv"));
    EXPECT_FALSE(wordStudyAnchorCalloutNeeded("bsb", QString("none"), O::stem, "esv"));
    EXPECT_FALSE(wordStudyAnchorCalloutNeeded("web", QString("bsb"), O::absent, "WEB"));

    // The source is given by its full name first and by its short one after that.
    EXPECT_EQ(wordStudyAnchorCalloutText("esv", "bsb", "grace"),
        QStringLiteral("ESV has no Strong’s-tagged edition, so word study runs against the Berean Standard Bible — and “grace” has no "
                       "counterpart in BSB’s wording here. Try another word in the verse, or read it in BSB or KJV to study it word by "
                       "word."));
    // WEB read against itself has its own wording, about inherited tags, and the ids again match
    // without case.
    EXPECT_EQ(wordStudyAnchorCalloutText("web", "WEB", "grace"),
        QStringLiteral("WEB has no Strong’s-tagged edition of its own, so its tags are inherited from the BSB and KJV wherever the "
                       "English matches — and neither uses “grace” in this verse. Try another word, or read it in BSB or KJV."));
}

TEST(WordStudyAssistant, Prompt)
{
    WordStudyResult result;
    result.word = "loved";
    result.languageLabel = "Greek";
    // The spaces around the number must not reach the prompt.
    result.strongNumber = " G0025 ";
    LexiconEntryRecord entry;
    entry.lemma = "ἀγαπάω";
    entry.transliteration = "agapaō";
    result.lexiconEntry = entry;
    const QString tail = " — its range of meaning, how the intended sense is determined by context, and any notable translation choices.";
    // With an entry the lemma takes the place of the English word: "loved" does not appear.
    EXPECT_EQ(wordStudyPrompt(result), "Give me a concise study of the Greek word ἀγαπάω (agapaō) — G0025" + tail);

    // Without transliteration, number and language: the bare word and no double space.
    WordStudyResult bare;
    bare.word = "loved";
    EXPECT_EQ(wordStudyPrompt(bare), "Give me a concise study of the word loved" + tail);
}

TEST(WordStudyAssistant, ContextFromTheFullResultAndTheShownEntry)
{
    WordStudyResult result;
    result.word = "loved";
    result.languageLabel = "Greek";
    result.strongNumber = "G0025";
    result.sourceId = "kjv";
    result.totalOccurrences = 130;
    // Eight renderings with counts from 10 down to 3; the summary stops after the sixth, r5 with
    // 5.
    for (int i = 0; i < 8; ++i) {
        result.renderings.append({QStringLiteral("r%1").arg(i), 10 - i});
    }
    LexiconEntryRecord own;
    own.sourceLabel = "Strong's Greek";
    own.lemma = "ἀγαπάω";
    own.transliteration = "agapaō";
    own.definition = "to love";
    own.etymology = "perhaps from <i>agan</i>";
    result.lexiconEntry = own;
    LexiconEntryRecord shown;
    shown.sourceLabel = " Dodson ";
    shown.definition = "<b>I love</b><br/>wish well to";
    shown.usage = "love &amp; cherish";

    const ScreenChatContext context = wordStudyChatContext(result, shown);
    EXPECT_EQ(context.label, "Word Study · ἀγαπάω");
    EXPECT_EQ(context.description, "the lexicon entry for “ἀγαπάω” [agapaō], Strong's G0025, a Greek word");
    EXPECT_EQ(context.hint, "Ask about this word…");
    // Markup is turned into plain text on the way: the line break becomes "; ", other tags vanish,
    // &amp; becomes & and the source label loses its outer spaces.
    EXPECT_EQ(context.summary,
        "Word: ἀγαπάω  [agapaō]\n"
        "Strong's number: G0025\n"
        "Language: Greek\n"
        "Definition (Dodson): I love; wish well to\n"
        "Usage: love & cherish\n"
        "Etymology: perhaps from agan\n"
        "Occurs in 130 verses.\n"
        "Top renderings in kjv: r0 (10), r1 (9), r2 (8), r3 (7), r4 (6), r5 (5)");

    // A result without entry and figures keeps the fixed lines only.
    WordStudyResult fast;
    fast.word = "so";
    const ScreenChatContext bare = wordStudyChatContext(fast, std::nullopt);
    // The count of verses is written even when it is 0, while lines without a value are left out.
    EXPECT_EQ(bare.summary, "Word: so\nOccurs in 0 verses.");
    EXPECT_EQ(bare.description, "the lexicon entry for “so”");
    EXPECT_EQ(bare.label, "Word Study · so");
}

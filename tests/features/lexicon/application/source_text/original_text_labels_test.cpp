// The source-text panel's credit and edition lines, word lookups, the grammar lens and the
// short part-of-speech label.

#include "features/lexicon/application/source_text/original_text_labels.h"

#include "utils/json.h"

#include "test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Sets source, translationId and the English tokens, leaving every other field at its default, so
// a test that needs isHebrew, a Strong's number or text notes assigns them on the result.
OriginalTextAlignment labelsAlignment(const QString &source, const QString &translation, const QStringList &english)
{
    OriginalTextAlignment alignment;
    alignment.source = source;
    alignment.translationId = translation;
    for (const QString &text : english) {
        // A token counts as a word when it has no outer whitespace and starts with a letter: "God"
        // does, " " and ", " fail the trim comparison, and "." fails the letter check. The empty
        // check must come before at(0), which needs at least one character.
        const bool word = text.trimmed() == text && !text.isEmpty() && text.at(0).isLetter();
        alignment.english.append(AlignedEnglishToken{text, word, std::nullopt});
    }
    return alignment;
}

} // namespace

TEST(OriginalTextLabels, CreditAndEditionLines)
{
    const OriginalTextAlignment bsb = labelsAlignment("bsb", "esv", {});
    EXPECT_EQ(OriginalTextLabels::attribution(bsb, false),
        "Hebrew & Greek text and tags: Open Scriptures Hebrew Bible (CC BY 4.0); SBLGNT (CC BY 4.0) with MorphGNT tags "
        "(CC BY-SA 3.0). Alignment: Berean Standard Bible (public domain).");
    EXPECT_TRUE(OriginalTextLabels::attribution(labelsAlignment("web", "web", {}), false)
                    .endsWith("Alignment: World English Bible, tags inherited from the BSB and KJV."));
    // The translation is "asv" here, yet the credit names the King James Version: the alignment
    // sentence follows the source, not the translation being read.
    EXPECT_TRUE(OriginalTextLabels::attribution(labelsAlignment("kjv", "asv", {}), false)
                    .endsWith("Alignment: King James Version with Strong’s numbers (public domain)."));
    // The Hebrew structure credit names the data that ships; no Greek structure ships.
    EXPECT_EQ(grammarStructureCredit(true),
        "Sentence structure: ETCBC4 database of the Hebrew Bible, available at https://shebanq.ancient-data.org/ (public domain); "
        "its clauses are cut where its clause types change, as it gives no clause ids.");
    EXPECT_TRUE(grammarStructureCredit(false).isEmpty());
    // Asking for the structure credit changes nothing while isHebrew is unset, because the Greek
    // credit is empty; no stray space may be left at the end either.
    EXPECT_EQ(OriginalTextLabels::attribution(bsb, true), OriginalTextLabels::attribution(bsb, false));
    OriginalTextAlignment hebrew = bsb;
    hebrew.isHebrew = true;
    EXPECT_EQ(OriginalTextLabels::attribution(hebrew, true), OriginalTextLabels::attribution(hebrew, false) + " " + grammarStructureCredit(true));

    // When source and translation differ, both codes are shown in capitals inside the sentence.
    // When they differ in case alone, as "kjv" and "KJV" in the next check, just the code is
    // returned.
    EXPECT_EQ(OriginalTextLabels::sourceLine(bsb, "esv"), "Shown in the BSB, which carries the alignment — ESV has no tagged edition.");
    EXPECT_EQ(OriginalTextLabels::sourceLine(labelsAlignment("kjv", "KJV", {}), "KJV"), "KJV");
    EXPECT_EQ(OriginalTextLabels::sourceLine(labelsAlignment("kjv", "zzz", {}), "zzz"),
        "Shown in the KJV, which carries the alignment — ZZZ has no tagged edition.");
}

TEST(OriginalTextLabels, TheCreditNamesTheTaggedTextTheGeneratorShips)
{
    // The Hebrew's source as the generator's manifest records it, the Greek's licences as
    // its notice gives them.
    const QString manifestPath = TestSupport::generatedAssetRoot() + "/assets/bible/generated-manifest.json";
    // The manifest is generated, so a checkout without it skips the test; a manifest that exists
    // but cannot be opened is a failure.
    if (!QFile::exists(manifestPath)) {
        GTEST_SKIP() << "no generated manifest";
    }
    QFile manifestFile(manifestPath);
    ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly));
    const Json manifest = parseJsonObject(manifestFile.readAll());
    // Stays empty when no dataset matches the name, so a missing entry fails the check below just
    // as a wrong source does.
    QString hebrewSource;
    for (const Json &dataset : manifest["wordStudy"]) {
        if (dataset["dataset"] == "tagged text TAHOT") {
            hebrewSource = qs(dataset["source"].get<std::string>());
        }
    }
    EXPECT_TRUE(hebrewSource.contains("Open Scriptures Hebrew Bible, CC BY 4.0")) << hebrewSource.toStdString();
    QFile greekNotice(TestSupport::sourceRoot() + "/assets/licenses/tagnt.txt");
    ASSERT_TRUE(greekNotice.open(QIODevice::ReadOnly));
    const QString greek = QString::fromUtf8(greekNotice.readAll());
    // Name and licence are checked together for both Greek works, so the notice has to go on
    // backing what the attribution line claims about them.
    EXPECT_TRUE(greek.contains("SBL Greek New Testament") && greek.contains("Licensed under CC BY 4.0"));
    EXPECT_TRUE(greek.contains("MorphGNT") && greek.contains("CC BY-SA 3.0"));
}

TEST(OriginalTextLabels, WordLookups)
{
    // The indices matter below: the spellings of "and" sit at 0, 4, 8 and 10, while 1, 3, 5, 7, 9
    // and 11 hold spaces or punctuation.
    OriginalTextAlignment alignment
        = labelsAlignment("bsb", "bsb", {"And", " ", "God", " ", "and", " ", "man", ", ", "and", " ", "AND", "."});
    alignment.english[2].strong = "H0430";
    alignment.english[6].strong = "H0120";
    alignment.english[10].strong = "H0430";
    // The last argument is a zero-based occurrence, counted without regard to case. Occurrence 1
    // of "And" is therefore the token at 4, occurrence 3 is "AND" at 10, and occurrence 4 does not
    // exist.
    EXPECT_EQ(OriginalTextLabels::indexOfWord(alignment, "And", 1), 4);
    EXPECT_EQ(OriginalTextLabels::indexOfWord(alignment, "and,", 0), 0);
    EXPECT_EQ(OriginalTextLabels::indexOfWord(alignment, "and", 3), 10);
    EXPECT_EQ(OriginalTextLabels::indexOfWord(alignment, "and", 4), std::nullopt);
    // A query of punctuation alone gives no index, whereas the comma in "and," above is ignored
    // and the word still found.
    EXPECT_EQ(OriginalTextLabels::indexOfWord(alignment, "—", 0), std::nullopt);
    EXPECT_EQ(OriginalTextLabels::indexOfWord(alignment, "woman", 0), std::nullopt);

    // Tokens 2 and 10 carry the number; they are joined with one space in text order, keeping
    // their case, and the words between them are left out.
    EXPECT_EQ(OriginalTextLabels::englishPhraseFor(alignment, "H0430"), "God AND");
    EXPECT_EQ(OriginalTextLabels::englishPhraseFor(alignment, "H9999"), std::nullopt);

    alignment.textBasis = {
        TextBasisNote{TextBasisKind::departs, TextBasisSource::bsb, "LXX", "x", false, "man", QStringLiteral("H0120"), "LXX; Hebrew x"},
        TextBasisNote{TextBasisKind::departs, TextBasisSource::bsb, "SP", "y", false, "and", std::nullopt, "SP; Hebrew y"},
        TextBasisNote{TextBasisKind::variant, TextBasisSource::bsb, {}, {}, false, "God", QStringLiteral("H0430"), "MT; LXX God"},
    };
    // Just the first note qualifies: the second departs but has no Strong's number, and the third
    // has a number but is a variant.
    EXPECT_EQ(OriginalTextLabels::departingStrongs(alignment), QSet<QString>{"H0120"});
}

TEST(OriginalTextLabels, GrammarLensAndShortLabels)
{
    // For Greek the lens depends on the translation: 128 for web, 64 for kjv and asv, 1 for bsb
    // and nkjv. With the Hebrew flag set, the same web and kjv ids give 0 and the other name, so
    // the flag outranks the translation.
    const struct
    {
        const char *translation;
        bool hebrew;
        int lens;
        const char *name;
    } lenses[] = {
        {"web", false, 128, "the SBL Greek New Testament"},
        {"kjv", false, 64, "the SBL Greek New Testament"},
        {"bsb", false, 1, "the SBL Greek New Testament"},
        {"nkjv", false, 1, "the SBL Greek New Testament"},
        {"asv", false, 64, "the SBL Greek New Testament"},
        {"web", true, 0, "the Hebrew Bible"},
        {"kjv", true, 0, "the Hebrew Bible"},
    };
    for (const auto &c : lenses) {
        EXPECT_EQ(grammarLensFor(c.translation, c.hebrew), c.lens) << c.translation;
        EXPECT_EQ(grammarLensName(c.translation, c.hebrew), c.name) << c.translation;
    }

    // Codes match whatever their case, as "g:v-aai-3s" shows. "G:ADV" must give the adverb
    // although an A follows its colon, as in the adjective "H:A". A code without a label, an empty
    // one and a null one all give the empty string.
    const struct
    {
        std::optional<QString> code;
        const char *label;
    } labels[] = {
        {QStringLiteral("G:ADV"), "adv."},
        {QStringLiteral("H:A"), "adj."},
        {QStringLiteral("H:N-M"), "n."},
        {QStringLiteral("g:v-aai-3s"), "v."},
        // "N-" comes before ":V".
        {QStringLiteral("G:V-N-"), "n."},
        {QStringLiteral("H:PREP"), "prep."},
        {QStringLiteral("G:CONJ"), "conj."},
        {QStringLiteral("G:T-NSM"), ""},
        {QStringLiteral(""), ""},
        {std::nullopt, ""},
    };
    for (const auto &c : labels) {
        // Printing "null" for an absent code keeps that row apart from the empty code in a failure
        // message.
        EXPECT_EQ(shortPosLabel(c.code), c.label) << c.code.value_or("null").toStdString();
    }
}

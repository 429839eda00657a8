/*
 * Checks the short texts around a word's dossier, its comparison button, its headline figure and
 * the filter bar. A dossier joins an id with an optional dictionary entry and optional statistics,
 * and each text uses what is present and drops the rest. The cases therefore remove the entry or
 * the statistics in turn. The headline figure is also checked against the generated index, with
 * the expected rate worked out separately.
 */
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexeme_dossier_texts.h"
#include "features/lexicon/domain/lexicon_filter_items.h"

#include "test_support.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Builds an entry with spaces around its lemma and gloss, so the tests also show that they are
// trimmed. A null argument leaves that field unset, which differs from passing blank text.
LexiconEntryRecord dossierTextsEntry(const char *pronunciation, const char *morphology)
{
    LexiconEntryRecord entry;
    entry.sourceId = QStringLiteral("greek-primary");
    entry.lemma = QStringLiteral(" ἀγάπη ");
    entry.gloss = QStringLiteral(" love ");
    entry.transliteration = QStringLiteral("agapē");
    if (pronunciation) {
        entry.pronunciation = QString::fromUtf8(pronunciation);
    }
    if (morphology) {
        entry.morphology = QString::fromUtf8(morphology);
    }
    return entry;
}

// The most frequent form, ἀγάπην with 4, differs from the lemma, so a test can tell which of the
// two supplied the headword. The form counts 4, 3 and 1 add up to the total of 8.
LexemeStats dossierTextsStats()
{
    const LexemeIndex index = LexemeIndex::parse(R"({"corpora": {"TAGNT": {"books": {"john": 1000, "acts": 3000}, "order": ["john", "acts"],
        "totalWords": 4000, "lemmas": {"G0026": {"b": {"john": 7, "acts": 1}, "f": [["ἀγάπην", 4], ["ἀγάπη", 3], ["ἀγάπης", 1]], "n": 8}}}}})");
    return LexemeStats::from(*index.greek(), *index.greek()->record(QStringLiteral("G0026")));
}

} // namespace

TEST(LexemeDossierTexts, TheMetaLineTagsAndWordBarFollowWhatTheDossierHas)
{
    const LexemeDossier full{"G0026", dossierTextsEntry(" ag-AH-pay ", " n.f. "), dossierTextsStats()};
    EXPECT_EQ(LexemeDossierTexts::metaLine(full), QStringLiteral("say ag-AH-pay · Greek"));
    // The padded number loses its leading zeros for display, G0026 becoming G26, while the dossier
    // keeps the full id.
    EXPECT_EQ(LexemeDossierTexts::tags(full), QStringList({"G26", "n.f.", "3 attested forms"}));
    EXPECT_EQ(LexemeDossierTexts::spokenFallback(full), QStringLiteral("ag-AH-pay"));
    EXPECT_EQ(LexemeDossierTexts::wordBarMeta(full), QStringLiteral("agapē · G26 · 8×"));
    EXPECT_EQ(full.headword(), QStringLiteral("ἀγάπη"));
    EXPECT_EQ(full.gloss(), QStringLiteral("love"));

    // Blank morphology counts as none and gives no tag. Without statistics the forms tag, the
    // count and the headline figure are left out too.
    const LexemeDossier plain{"G0026", dossierTextsEntry(nullptr, "  "), std::nullopt};
    EXPECT_EQ(LexemeDossierTexts::metaLine(plain), QStringLiteral("Greek"));
    EXPECT_EQ(LexemeDossierTexts::tags(plain), QStringList({"G26"}));
    // With no pronunciation, the transliteration is the next choice for speech.
    EXPECT_EQ(LexemeDossierTexts::spokenFallback(plain), QStringLiteral("agapē"));
    EXPECT_EQ(LexemeDossierTexts::wordBarMeta(plain), QStringLiteral("agapē · G26"));
    EXPECT_EQ(LexemeDossierTexts::heroFigure(plain), std::nullopt);

    // No entry: the first attested form, the language alone, no morphology tag.
    const LexemeDossier statsOnly{"H0430", std::nullopt, dossierTextsStats()};
    EXPECT_EQ(statsOnly.headword(), QStringLiteral("ἀγάπην"));
    // The statistics come from the Greek fixture, yet the line says Hebrew: the language follows
    // the id's prefix, not the corpus.
    EXPECT_EQ(LexemeDossierTexts::metaLine(statsOnly), QStringLiteral("Hebrew"));
    EXPECT_EQ(LexemeDossierTexts::tags(statsOnly), QStringList({"H430", "3 attested forms"}));
    EXPECT_EQ(LexemeDossierTexts::wordBarMeta(statsOnly), QStringLiteral("H430 · 8×"));
    // A headword exists here, but there is no entry to give a pronunciation or transliteration, so
    // nothing is offered as the spoken form.
    EXPECT_EQ(LexemeDossierTexts::spokenFallback(statsOnly), std::nullopt);
    // With neither entry nor statistics the id itself is the headword, so a non-empty headword
    // does not mean there is content; hasContent answers that.
    EXPECT_EQ(LexemeDossier{"xyz"}.headword(), QStringLiteral("xyz"));
    EXPECT_FALSE(LexemeDossier{"xyz"}.hasContent());
}

// The first argument says the word is already in the comparison, the second that there is room for
// another. The first wins, so a word can be taken out of a full comparison.
TEST(LexemeDossierTexts, ThePinButtonHasThreeStates)
{
    using Pin = LexemeDossierTexts::PinButton;
    EXPECT_EQ(LexemeDossierTexts::pinButton(true, false), (Pin{"Comparing", true, "Remove from the comparison", true}));
    EXPECT_EQ(LexemeDossierTexts::pinButton(true, true), (Pin{"Comparing", true, "Remove from the comparison", true}));
    EXPECT_EQ(LexemeDossierTexts::pinButton(false, true), (Pin{"Compare", false, "Add this word to the comparison chart", true}));
    // The one state with the final flag false: the word is not in and there is no room. The
    // tooltip gives the reason.
    EXPECT_EQ(LexemeDossierTexts::pinButton(false, false),
        (Pin{"Compare", false, "Four words is the most the shared scale stays readable with", false}));
}

TEST(LexemeDossierTexts, TheHeroOfTheGeneratedG0026IsItsCountAndRate)
{
    const QString path = TestSupport::generatedAssetRoot() + QLatin1Char('/') + LexemeIndex::kAssetPath;
    QFile file(path);
    // The asset may not have been generated, in which case the test is skipped before anything is
    // parsed.
    if (!file.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    const LexemeIndex index = LexemeIndex::parse(file.readAll());
    const std::optional<LexemeRecord> record = index.greek()->record(QStringLiteral("G0026"));
    ASSERT_TRUE(record);
    // Built without an entry, as the figure needs only the statistics.
    const LexemeDossier dossier{"G0026", std::nullopt, LexemeStats::from(*index.greek(), *record)};
    const std::optional<LexemeDossierTexts::HeroFigure> hero = LexemeDossierTexts::heroFigure(dossier);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->count, record->count);
    EXPECT_EQ(hero->occurrencesLine(), QStringLiteral("occurrences · Greek New Testament"));
    // Recomputes the rate from the corpus size. For scale, 8 occurrences in 4,000 words would read
    // "2.00 per 1,000 words".
    const double rate = record->count * 1000.0 / index.greek()->totalWords;
    EXPECT_EQ(hero->rateLine(), QString::number(rate, 'f', 2) + QStringLiteral(" per 1,000 words"));
    // Fixes the form as well as the value: two decimals are kept even when they are zeros.
    EXPECT_TRUE(hero->rateLine().contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d per 1,000 words$"))));

    const LexemeDossier hebrew{"H0430", std::nullopt, LexemeStats::from(*index.hebrew(), *index.hebrew()->record(QStringLiteral("H0430")))};
    EXPECT_EQ(LexemeDossierTexts::heroFigure(hebrew)->corpusLabel, QStringLiteral("Hebrew Old Testament"));
}

TEST(LexiconFilterItems, TheBarShowsTheMeasureAtScholarAndAChipPerFilter)
{
    using Chip = LexiconFilterItems::Chip;
    // Each row gives the inputs and then the expected bar. Scholar depth shows the bar and the
    // measure switch even with no filter set, while reader depth needs at least one filter and
    // never gets the switch.
    const struct
    {
        LexiconDepth depth;
        std::optional<QString> book;
        std::optional<QString> cell;
        std::optional<QString> rendering;
        bool shown;
        bool measure;
        QList<LexiconFilterItems::ChipItem> chips;
    } cases[] = {
        {LexiconDepth::reader, std::nullopt, std::nullopt, std::nullopt, false, false, {}},
        {LexiconDepth::reader, "Romans", std::nullopt, std::nullopt, true, false, {{Chip::book, "Romans"}}},
        {LexiconDepth::scholar, std::nullopt, std::nullopt, std::nullopt, true, true, {}},
        {LexiconDepth::scholar, "Romans", "genitive singular", "love", true, true,
            {{Chip::book, "Romans"}, {Chip::cell, "genitive singular"}, {Chip::rendering, "“love”"}}},
        {LexiconDepth::reader, std::nullopt, std::nullopt, "love", true, false, {{Chip::rendering, "“love”"}}},
    };
    for (const auto &c : cases) {
        // Chips come in the order book, cell, rendering whichever are set, and a rendering is put
        // in quotation marks to set it apart as a quoted word.
        const LexiconFilterItems items = lexiconFilterItems(c.depth, c.book, c.cell, c.rendering);
        EXPECT_EQ(items.shown, c.shown);
        EXPECT_EQ(items.measureSwitch, c.measure);
        EXPECT_EQ(items.chips, c.chips);
    }
    const QList<QPair<QString, QString>> names = {{"john", "John"}, {"romans", "Romans"}};
    EXPECT_EQ(lexiconBookFilterLabel("romans", names), QStringLiteral("Romans"));
    // A missing name gives back the id, so the chip has a label before the names arrive.
    EXPECT_EQ(lexiconBookFilterLabel("romans", {}), QStringLiteral("romans")) << "names not loaded yet";
}

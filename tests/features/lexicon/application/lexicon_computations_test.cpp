/*
 * Checks the values behind the lexicon pages by changing one store of the shared world at a time
 * and reading the computation again. The expected lists follow from the fixture's small data, so a
 * change there usually needs one here. Computations are held by reference across the changes,
 * which shows that they follow the stores without being built anew.
 */
#include "features/lexicon/application/lexicon_computations.h"

#include "lexicon_computations_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QStringList chipIds(const QList<LexemeChip> &chips)
{
    QStringList ids;
    for (const LexemeChip &chip : chips) {
        ids.append(chip.strong);
    }
    return ids;
}

} // namespace

TEST(LexiconComputations, LandingDataFromTheLemmaIndexGreekFirst)
{
    LexiconComputationsWorld world;
    const QList<LexiconCorpusOverview> overview = world.valueOf(world.computations().corpusOverview());
    // Each row gives the total words, the number of lemmas and the number of books: the Greek
    // corpus has 3000 words, four lemmas and the books John and Acts.
    EXPECT_EQ(overview, (QList<LexiconCorpusOverview>{{"Greek New Testament", true, 3000, 4, 2}, {"Hebrew Old Testament", false, 500, 1, 1}}));
    const QList<LexiconVocabularyShape> shapes = world.valueOf(world.computations().vocabularyShape());
    ASSERT_EQ(shapes.size(), 2);
    EXPECT_TRUE(shapes[0].isGreek);
    EXPECT_EQ(shapes[0].lemmaCount, 4);
    EXPECT_TRUE(shapes[0].milestones.isEmpty());
}

TEST(LexiconComputations, RecentChipsLeaveOutTheMostRecentWord)
{
    LexiconComputationsWorld world;
    LexiconComputation<QList<LexemeChip>> &chips = world.computations().recentChips();
    TestSupport::runTask(world.recent.record("G0026"));
    // With one word recorded, that word is the most recent one, so no chip is left.
    EXPECT_TRUE(world.valueOf(chips).isEmpty());
    // G9999 resolves to nothing and is passed over.
    for (const char *strong : {"G9999", "G0025", "G5368"}) {
        TestSupport::runTask(world.recent.record(strong));
    }
    // The words were recorded in the order G0026, G9999, G0025, G5368. Read from the newest, G5368
    // is left out as the most recent and G9999 is skipped, which leaves G0025 before G0026.
    EXPECT_EQ(chipIds(world.valueOf(chips)), QStringList({"G0025", "G0026"}));
}

TEST(LexiconComputations, SourcesAndRenderingsFollowTheWordAndTranslation)
{
    LexiconComputationsWorld world;
    LexiconComputations &computations = world.computations();
    EXPECT_EQ(world.valueOf(computations.sources()), LexiconSources{});
    EXPECT_EQ(world.valueOf(computations.renderings()), LexiconRenderings{});
    // Without a selected word the renderings must answer empty without asking their source at all.
    EXPECT_TRUE(world.renderingCalls.isEmpty());

    world.select(QString("G0026"));
    const LexiconSources sources = world.valueOf(computations.sources());
    ASSERT_EQ(sources.entries.size(), 1);
    EXPECT_EQ(sources.entries[0].sourceId, "greek-backup");
    EXPECT_EQ(sources.onlineState, OnlineLexiconState::none);
    EXPECT_EQ(world.valueOf(computations.renderings()), (LexiconRenderings{{{"love", 86}, {"charity", 27}}, 116}));

    world.translations.setTranslationId("web");
    // Read for its effect: waiting for the answer makes sure the web request has been recorded
    // before the list is compared.
    world.valueOf(computations.renderings());
    // One request for each translation. The kjv result was read once for this word, and selecting
    // it caused no second request.
    EXPECT_EQ(world.renderingCalls, QStringList({"G0026 kjv", "G0026 web"}));
    // An empty selection is no word.
    world.select(QString(""));
    EXPECT_EQ(world.valueOf(computations.sources()), LexiconSources{});
    EXPECT_EQ(world.valueOf(computations.renderings()), LexiconRenderings{});

    QSignalSpy changes(&computations, &LexiconComputations::selectedSourceChanged);
    computations.setSelectedSource(QString("greek-backup"));
    computations.setSelectedSource(QString("greek-backup"));
    EXPECT_EQ(computations.selectedSource(), "greek-backup");
    // Setting the source that is already selected emits nothing.
    EXPECT_EQ(changes.count(), 1);
}

TEST(LexiconComputations, AutomaticPartnersShareTheTopRenderingInTheWordsLanguage)
{
    LexiconComputationsWorld world;
    LexiconComputation<LexiconAutoComparison> &partners = world.computations().autoComparison();
    EXPECT_EQ(world.valueOf(partners), LexiconAutoComparison{});

    // "love" also renders H0157 (Hebrew), G5368 only twice and G2309 after three were
    // found: none of them is a partner.
    world.select(QString("G0026"));
    // Partners keep the order of the finder list and are not sorted by count: G0025 with 3 stands
    // before G3870 with 4. A count of 3 is enough, and G0026 is not its own partner.
    EXPECT_EQ(world.valueOf(partners), (LexiconAutoComparison{QString("love"), {"G0025", "G3870", "G5360"}}));
    // A lemma the finder index does not hold gives an empty list.
    EXPECT_EQ(world.finder->sharedEnglishWith("G9999", "kjv"), QList<FinderLemma>());

    // The web rendering "charity" renders nothing else there (the kjv lists stand in).
    world.translations.setTranslationId("web");
    // Without a partner the whole comparison is empty, its rendering included.
    EXPECT_EQ(world.valueOf(partners), LexiconAutoComparison{});
    // Back to kjv first, where partners were found before, so that the empty answer below is due
    // to the pinned word and not to the translation.
    world.translations.setTranslationId("kjv");
    world.view().togglePinned("G0025");
    EXPECT_EQ(world.valueOf(partners), LexiconAutoComparison{});
}

TEST(LexiconComputations, SuggestionsComeFromTheWordsThemeSetsWithoutPinnedWords)
{
    LexiconComputationsWorld world;
    LexiconComputation<QList<LexemeChip>> &suggestions = world.computations().comparisonSuggestions();
    EXPECT_TRUE(world.valueOf(suggestions).isEmpty());

    // The Hebrew word of the set is of the other language.
    world.select(QString("G0026"));
    // The chips keep the order of the set, and the selected word is not suggested to itself.
    EXPECT_EQ(chipIds(world.valueOf(suggestions)), QStringList({"G0025", "G5368"}));
    world.view().togglePinned("G0025");
    EXPECT_EQ(chipIds(world.valueOf(suggestions)), QStringList({"G5368"}));
    // Toggling a second time unpins the word, and it returns to its old place in the list.
    world.view().togglePinned("G0025");
    EXPECT_EQ(chipIds(world.valueOf(suggestions)), QStringList({"G0025", "G5368"}));

    // The set lists G9999, which resolves to no chip: it says nothing about that word.
    world.select(QString("G9999"));
    EXPECT_TRUE(world.valueOf(suggestions).isEmpty());
}

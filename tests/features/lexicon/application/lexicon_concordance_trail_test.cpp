/*
 * Starts a concordance trail from the rows a page shows and checks where it opens, how it is
 * labelled and whether it can load further verses. Dossier and rows come from the shared world, so
 * a word has to be selected before they are read. Whether the trail gets a loader depends on the
 * filter flag and on the word having statistics.
 */
#include "features/lexicon/application/lexicon_concordance_trail.h"

#include "lexicon_computations_fixture.h"

#include <gtest/gtest.h>

namespace {

QStringList trailPlaces(const QList<ConcordanceTrailVerse> &verses)
{
    QStringList places;
    for (const ConcordanceTrailVerse &verse : verses) {
        places.append(verse.reference());
    }
    return places;
}

} // namespace

TEST(LexiconConcordanceTrail, OpensAtTheTappedRowAndPagesOnThroughTheWordsBooks)
{
    LexiconComputationsWorld world;
    world.select(QString("G0026"));
    LexiconComputations &computations = world.computations();
    // Dereferenced without a check, which relies on the selection above: a dossier exists only for
    // a selected word.
    const LexemeDossier dossier = *world.valueOf(computations.dossier());
    // The first two rows, John 1:1 and 1:2, stand for what a page shows; the other verses must
    // come from the trail's own loading.
    const QList<LexemeOccurrence> rows = world.valueOf(computations.occurrences()).mid(0, 2);
    const QHash<QString, QString> names{{"john", "John"}};
    ConcordanceTrailStore trail;

    startLexiconConcordanceTrail(std::nullopt, names, false, dossier, 7, rows, trail, rows[1], "kjv", &world.concordance);
    ASSERT_TRUE(trail.trail());
    // The subtitle shows the number without its padding, G26, while the route keeps the full
    // G0026.
    EXPECT_EQ(*trail.trail(), (ConcordanceTrail{"ἀγάπη", QString("G26"), QString("/lexicon/G0026"), QString("the Lexicon"), 7, std::nullopt}));
    EXPECT_EQ(trail.index(), 1);
    EXPECT_EQ(trail.currentVerse()->reference(), "John 1:2");
    EXPECT_EQ(trail.currentVerse()->text, "john 1:2 in kjv");
    // The store asks for the verses after those held; a book without a name shows its id.
    TestSupport::runTask(trail.loadMore());
    // John 1:1 to 1:6 and Acts 2:1 are the seven verses given as the total. John 1:7 lacks the
    // word, and the two rows held at the start are not repeated.
    EXPECT_EQ(trailPlaces(trail.verses()), QStringList({"John 1:1", "John 1:2", "John 1:3", "John 1:4", "John 1:5", "John 1:6", "acts 2:1"}));
    EXPECT_TRUE(trail.isExhausted());

    // A book filter scopes the trail and its further verses to that book.
    startLexiconConcordanceTrail(QString("john"), names, false, dossier, 6, rows, trail, rows[0], "kjv", &world.concordance);
    EXPECT_EQ(trail.trail()->scope, "John");
    TestSupport::runTask(trail.loadMore());
    // Starting again replaces the seven verses of the first trail; with the filter, Acts 2:1 is no
    // longer added.
    EXPECT_EQ(trail.verses().size(), 6);
}

TEST(LexiconConcordanceTrail, FilteredRowsAreTheWholeTrail)
{
    LexiconComputationsWorld world;
    world.select(QString("G0026"));
    LexiconComputations &computations = world.computations();
    const LexemeDossier dossier = *world.valueOf(computations.dossier());
    const QList<LexemeOccurrence> rows = world.valueOf(computations.occurrences()).mid(1, 2);
    ConcordanceTrailStore trail;

    // A row that is not among those shown starts the trail at its first verse.
    LexemeOccurrence elsewhere = rows[0];
    // The fixture has no verse 40, so this row matches none of those shown.
    elsewhere.verse = 40;
    startLexiconConcordanceTrail(std::nullopt, {}, true, dossier, std::nullopt, rows, trail, elsewhere, "kjv", &world.concordance);
    EXPECT_EQ(trail.index(), 0);
    // No total was passed, so the number of rows given stands in for it.
    EXPECT_EQ(trail.trail()->total, 2);
    EXPECT_FALSE(trail.loader());
    EXPECT_TRUE(trail.isExhausted());

    // A word without statistics has no more verses either.
    const LexemeDossier bare{"xyz", std::nullopt, std::nullopt};
    // The filter flag is false here, so the missing loader is due to the dossier alone.
    startLexiconConcordanceTrail(std::nullopt, {}, false, bare, std::nullopt, rows, trail, rows[1], "kjv", &world.concordance);
    EXPECT_FALSE(trail.loader());
    EXPECT_EQ(trail.index(), 1);
    // Without an entry the word's own id serves as title, and an id that is not a padded number is
    // shown unchanged as subtitle.
    EXPECT_EQ(trail.trail()->title, "xyz");
    EXPECT_EQ(trail.trail()->subtitle, "xyz");
}

/*
 * Tests the text rules that choose an orbit's verses, then the object that follows the selected
 * word. A verse counts for a rendering when its text holds it as whole words; for each rendering a
 * first match is taken, then matches in other books from the end of the list. pickRenderedVerses
 * applies this to chapter texts it reads through a callback, so the tests log the reads to see the
 * order and the caching. The last test joins the selection, the translation and the per-word maps,
 * and checks that they share one value.
 */
#include "features/lexicon/application/lexeme_orbit.h"
#include "features/lexicon/application/selected_lexeme_orbit.h"

#include "async_test_support.h"
#include "features/lexicon/application/lexicon_preferences_store.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "services/asset_packs/asset_packs.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "shared/state/asset_pack_generation.h"
#include "test_support.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

LexemeOccurrence orbitUtilOccurrence(const QString &book, int chapter, int verse, const QString &text = {})
{
    LexemeOccurrence occurrence;
    occurrence.bookId = book;
    occurrence.chapter = chapter;
    occurrence.verse = verse;
    occurrence.text = text;
    return occurrence;
}

// Reduces occurrences to "book chapter:verse" strings, so that a failed comparison shows the
// places and their order.
QStringList orbitUtilPlaces(const QList<LexemeOccurrence> &occurrences)
{
    QStringList places;
    for (const LexemeOccurrence &o : occurrences) {
        places.append(QStringLiteral("%1 %2:%3").arg(o.bookId).arg(o.chapter).arg(o.verse));
    }
    return places;
}

} // namespace

TEST(LexemeOrbitUtilities, CountsAndMeaningLines)
{
    EXPECT_EQ(lexemeTimes(1), "once");
    EXPECT_EQ(lexemeTimes(0), "0 times");
    EXPECT_EQ(lexemeTimes(2598), "2598 times");

    struct Case
    {
        std::optional<QString> label;
        QString gloss;
        QString transliteration;
        std::optional<QString> meaning;
    };
    // A non-empty label wins as written, and an empty one falls back to the gloss. A gloss that
    // differs from the transliteration just by case, or is empty, adds nothing and gives no
    // meaning.
    const Case cases[] = {
        {QString("Love"), "love", "agapē", QString("Love")},
        {QString(""), "love", "agapē", QString("love")},
        {std::nullopt, "Agapē", "agapē", std::nullopt},
        {std::nullopt, "", "agapē", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lexemeMeaning(c.label, c.gloss, c.transliteration), c.meaning) << c.gloss.toStdString();
    }
}

TEST(LexemeOrbitUtilities, VersesRenderedAsMatchWholeWordsAndPreferAnotherBook)
{
    struct Case
    {
        QString text;
        QString rendering;
        bool matches;
    };
    // Case is ignored, and punctuation such as a full stop or an apostrophe ends a word. "beloved,
    // let us love" matches through its last word, not through "beloved". An empty text or an empty
    // rendering matches nothing.
    const Case cases[] = {
        {"God is Love.", "love", true},
        {"he loveth the brethren", "love", false},
        {"beloved, let us love", "love", true},
        {"the Lord's day", "lord", true},
        // The full stop of a rendering is a full stop, not any character.
        {"in St. Paul", "st. paul", true},
        {"in Stx Paul", "st. paul", false},
        {"", "love", false},
        {"love", "", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(textRendersAs(c.text, c.rendering), c.matches) << c.text.toStdString() << " / " << c.rendering.toStdString();
    }

    // John 15:13 stands last on purpose. It shares its book with the first match for "love", so
    // the search from the end must pass over it and stop at Romans 8:39 before it reaches 5:8.
    const QList<LexemeOccurrence> occurrences{
        orbitUtilOccurrence("john", 3, 16, "God so loved the world"),
        orbitUtilOccurrence("john", 13, 34, "that ye love one another"),
        orbitUtilOccurrence("romans", 5, 8, "God commendeth his love"),
        orbitUtilOccurrence("romans", 8, 39, "from the love of God"),
        orbitUtilOccurrence("john", 15, 13, "Greater love hath no man"),
    };
    // The first match, then from the end the first of another book.
    EXPECT_EQ(orbitUtilPlaces(versesRenderedAs("love", occurrences)), QStringList({"john 13:34", "romans 8:39"}));
    // All matches in one book: one verse.
    EXPECT_EQ(orbitUtilPlaces(versesRenderedAs("greater", occurrences)), QStringList({"john 15:13"}));
    EXPECT_TRUE(versesRenderedAs("charity", occurrences).isEmpty());
}

TEST(LexemeOrbitUtilities, PickRenderedVersesTakesTheFirstAndThreeMoreBooksFromTheEnd)
{
    QStringList read;
    const auto texts = [&read](QString bookId, int chapter, QString translationId) -> Task<VerseTexts> {
        read.append(QStringLiteral("%1 %2 %3").arg(translationId, bookId).arg(chapter));
        // Verse 1 has "love" in each book but Acts, and verse 2 has "Charity" in all of them.
        // Texts alone are not enough: verse 2 can be picked just for Jude, where it is also an
        // occurrence.
        co_return VerseTexts{{1, bookId == "acts" ? "no word here" : "God is love"}, {2, "Charity never faileth"}};
    };
    QList<LexemeOccurrence> occurrences;
    for (const char *book : {"matthew", "mark", "luke", "john", "acts", "romans", "jude"}) {
        // A text the occurrence brings is replaced by the translation's.
        occurrences.append(orbitUtilOccurrence(book, 1, 1, "stale"));
    }
    occurrences.append(orbitUtilOccurrence("jude", 1, 2));

    const QList<LexemeOccurrence> picked
        = TestSupport::runTask(pickRenderedVerses(occurrences, "kjv", {"love", "absent", "charity", "love"}, texts));
    // "love": Matthew, then Jude, Romans, John from the end (Acts lacks it); "charity": Jude
    // 1:2 alone; the repeated "love" adds nothing. In occurrence order, each once.
    EXPECT_EQ(orbitUtilPlaces(picked), QStringList({"matthew 1:1", "john 1:1", "romans 1:1", "jude 1:1", "jude 1:2"}));
    EXPECT_EQ(picked.first().text, "God is love");
    EXPECT_EQ(picked.last().text, "Charity never faileth");
    // One read per chapter, however often its verses are looked at; Mark and Luke only for
    // the rendering no verse holds.
    EXPECT_EQ(read, QStringList({"kjv matthew 1", "kjv jude 1", "kjv romans 1", "kjv acts 1", "kjv john 1", "kjv mark 1", "kjv luke 1"}));

    // Without renderings there is nothing to look for, so no verse is picked although occurrences
    // exist.
    EXPECT_TRUE(TestSupport::runTask(pickRenderedVerses(occurrences, "kjv", {}, texts)).isEmpty());
}

TEST(LexemeOrbitUtilities, AChapterThatCannotBeReadIsLoggedAndMatchesNothing)
{
    // John comes first in the list, so its failure happens before any match is found. The search
    // must go on to Romans for the test to pass.
    const auto texts = [](QString bookId, int, QString) -> Task<VerseTexts> {
        if (bookId == "john") {
            throw StateError(QStringLiteral("Bible index not loaded for xyz"));
        }
        co_return VerseTexts{{8, "God commendeth his love"}};
    };
    LogCapture log;
    // Keeps the expected failure out of the test output while LogCapture still collects it; the
    // echo is turned on again right after the run.
    setLogEcho(false);
    const QList<LexemeOccurrence> picked = TestSupport::runTask(pickRenderedVerses(
        {orbitUtilOccurrence("john", 3, 16), orbitUtilOccurrence("romans", 5, 8)}, "xyz", {"love"}, texts));
    setLogEcho(true);
    EXPECT_EQ(orbitUtilPlaces(picked), QStringList({"romans 5:8"}));
    // The line names translation, book and chapter before the error's own message, so a failed
    // chapter can be traced.
    EXPECT_EQ(log.lines(), QStringList({"LexemeOrbit: xyz john 3: Bible index not loaded for xyz"}));
}

TEST(LexemeOrbitUtilities, TheSelectedWordsOrbitIsThePerWordMap)
{
    MemoryPreferenceStore prefs;
    TranslationStore translations{prefs};
    LexiconPreferencesStore sources{prefs};
    AssetPackChanges packChanges;
    AssetPackGeneration generation(&packChanges);
    LexiconProvidersDeps lexiconDeps;
    lexiconDeps.prefs = &prefs;
    lexiconDeps.generation = &generation;
    LexiconProviders lexicon(std::move(lexiconDeps));
    QStringList loads;
    LexemeOrbitProviderDeps orbitDeps;
    orbitDeps.translations = &translations;
    orbitDeps.preferences = &sources;
    FakeScheduler scheduler;
    orbitDeps.scheduler = &scheduler;
    orbitDeps.load = [&loads](QStringList, QString strongId, QString) -> Task<std::optional<OrbitGraph>> {
        loads.append(strongId);
        // An empty result still counts as a load. The value checked below is therefore non-null
        // even though it has no graph.
        co_return std::nullopt;
    };
    LexemeOrbitProvider orbits(std::move(orbitDeps));
    SelectedLexemeOrbit selected(lexicon, orbits);
    // Created before the first selection, so the count checked at the end includes every signal
    // from here on.
    QSignalSpy changes(&selected, &SelectedLexemeOrbit::changed);

    EXPECT_EQ(selected.value(), nullptr);
    // An empty id is treated like no selection: the value stays null and nothing is loaded.
    lexicon.setSelectedStrong(QString());
    EXPECT_EQ(selected.value(), nullptr);
    EXPECT_TRUE(loads.isEmpty());

    lexicon.setSelectedStrong(QString("G0026"));
    const std::shared_ptr<const LexemeOrbitValue> value = selected.value();
    ASSERT_NE(value, nullptr);
    // Pointer equality shows that both routes lead to the same map, which is why the load log
    // holds a single entry.
    EXPECT_EQ(value, orbits.lexemeOrbitFor("G0026"));
    EXPECT_EQ(loads, QStringList({"G0026"}));

    translations.setTranslationId("web");
    EXPECT_EQ(changes.count(), 3);
    // The selection was not touched, so the new map comes from the translation change alone.
    EXPECT_EQ(selected.value()->translationId, "web");
}

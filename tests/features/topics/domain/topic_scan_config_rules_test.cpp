// The wording and rules of the scan sheet's configuration, run and summary faces.

#include "features/topics/domain/topic_scan_config_rules.h"

#include "features/topics/application/topic_scan_service.h"
#include "shared/state/app_colors.h"

#include <gtest/gtest.h>

using namespace TopicScanConfigRules;

TEST(TopicScanConfigRules, TheOpeningScopeAndItsCards)
{
    // The opening scope has everything on. Its empty tradition list means that no tradition is
    // filtered out, not that none is chosen.
    const TopicScanScope opening = TopicScanScope::opening();
    EXPECT_EQ(opening.bibleBookIds(), TopicScanScope::allBookIds());
    EXPECT_TRUE(opening.lettersEnabled());
    EXPECT_TRUE(opening.hymnsEnabled());
    EXPECT_TRUE(opening.letterTraditions().isEmpty());
    EXPECT_EQ(bibleSubtitle(opening), "Whole Bible");
    // No catalogue info at all means it is still loading. That differs from info that has arrived
    // with a count of 0, which reads as unavailable.
    EXPECT_EQ(lettersSubtitle(opening, std::nullopt), "Loading catalog…");
    // Starting needs three things together: a scope with something in it, a true second argument
    // and a name that is not blank. These lines break the name and the second argument in turn;
    // spaces alone do not make a name.
    EXPECT_FALSE(startEnabled(opening, true, QString()));
    EXPECT_FALSE(startEnabled(opening, true, QStringLiteral("   ")));
    EXPECT_FALSE(startEnabled(opening, false, QStringLiteral("Grace")));
    EXPECT_TRUE(startEnabled(opening, true, QStringLiteral("Grace")));

    // Off and on again chooses every book, not the earlier five.
    const TopicScanScope five = opening.copyWith({.bibleBookIds = QStringList{"genesis", "exodus", "ruth", "john", "jude"}});
    EXPECT_EQ(bibleSubtitle(five), "5 of 66 books");
    EXPECT_EQ(bibleSubtitle(withBible(five, false)), "Off");
    EXPECT_EQ(withBible(withBible(five, false), true).bibleBookIds(), TopicScanScope::allBookIds());

    // Here the name and the second argument are both fine, so the refusal can come only from the
    // empty scope.
    const TopicScanScope allOff = TopicScanScope({}, false, {}, false, {});
    EXPECT_FALSE(startEnabled(allOff, true, QStringLiteral("Grace")));
    // An unconfigured backend answers the empty info: the Bible alone can start.
    EXPECT_TRUE(startEnabled(opening.copyWith({.lettersEnabled = false}), true, QStringLiteral("Grace")));
}

TEST(TopicScanConfigRules, CorpusSubtitlesAndTraditionChips)
{
    struct Case
    {
        int letters;
        const char *letterText;
        const char *hymnText;
    };
    // Letters are capped and hymns are not: 1234 entries read "Top 450 of 1234" for letters but
    // "1234 in scope" for hymns. With 300, under the cap, both read the same, and 0 counts as an
    // unavailable catalogue.
    for (const Case &c : {Case{1234, "Top 450 of 1234", "1234 in scope"}, Case{300, "300 in scope", "300 in scope"},
             Case{0, "Catalog unavailable — nothing will be scanned", "Catalog unavailable — nothing will be scanned"}}) {
        TopicScanCatalogInfo info;
        info.letterCounts = {{"Reformed", c.letters}};
        info.hymnCounts = {{"Reformed", c.letters}};
        // The expected texts hold an ellipsis or dash outside ASCII in some cases, so they are
        // decoded as UTF-8 explicitly.
        EXPECT_EQ(lettersSubtitle(TopicScanScope::opening(), info), QString::fromUtf8(c.letterText));
        EXPECT_EQ(hymnsSubtitle(TopicScanScope::opening(), info), QString::fromUtf8(c.hymnText));
    }
    // Being switched off is decided before the counts are looked at; otherwise the empty info
    // would give the unavailable text.
    EXPECT_EQ(lettersSubtitle(TopicScanScope::opening().copyWith({.lettersEnabled = false}), TopicScanCatalogInfo()), "Off");

    TopicScanCatalogInfo info;
    info.letterCounts = {{"Lutheran", 40}, {"", 10}, {"Reformed", 120}, {"Anglican", 40}};
    // Chips run from the largest count down, and equal counts go by name, so Anglican comes before
    // Lutheran at 40 each. The entry with an empty tradition gets no chip.
    EXPECT_EQ(chipOrder(info.letterCounts), (QList<QPair<QString, int>>{{"Reformed", 120}, {"Anglican", 40}, {"Lutheran", 40}}));
    EXPECT_EQ(chipLabel(QStringLiteral("Reformed"), 120), "Reformed · 120");
    // The entries without a tradition count while no chip is chosen, and drop out after.
    EXPECT_EQ(lettersSubtitle(TopicScanScope::opening(), info), "210 in scope");
    // Toggling adds a tradition that is not in the list and removes one that is; the caller keeps
    // the returned list.
    const QStringList chosen = toggled({}, QStringLiteral("Lutheran"));
    EXPECT_EQ(lettersSubtitle(TopicScanScope::opening().copyWith({.letterTraditions = chosen}), info), "40 in scope");
    EXPECT_TRUE(toggled(chosen, QStringLiteral("Lutheran")).isEmpty()) << "the last one off means every tradition";
}

TEST(TopicScanConfigRules, TheEntryButtonsColoursOnLightAndDarkSurfaces)
{
    const Color accent = Color::argb(0xFF2ECC71);
    const Color light = Color::argb(0xFFF8F6F3);
    const Color dark = Color::argb(0xFF1A1A1A);
    // The icon moves away from its surface: 45 % towards black on a light one and 55 % towards
    // white on a dark one.
    EXPECT_EQ(ctaIconColor(accent, light), lerpColor(accent, Color::argb(0xFF000000), 0.45));
    EXPECT_EQ(ctaIconColor(accent, dark), lerpColor(accent, Color::argb(0xFFFFFFFF), 0.55));
    EXPECT_EQ(ctaTextColor(light), legibleOn(light));
    EXPECT_NE(ctaTextColor(light), ctaTextColor(dark));
    EXPECT_EQ(ctaSubtitle(false), "Find verses, letters and hymns on this topic");
    EXPECT_EQ(ctaSubtitle(true), "Re-run against the current definition");
    EXPECT_EQ(ringColors().size(), 8);
    EXPECT_EQ(ringColors().front(), ringColors().back()) << "the ring closes";
}

TEST(TopicScanConfigRules, RunAndSummaryWording)
{
    EXPECT_EQ(statusLine(std::nullopt), "Preparing scan");
    // Without progress there is no fraction, and the empty optional also keeps a total of 0 from
    // being used as a divisor.
    EXPECT_FALSE(fraction(std::nullopt));
    TopicScanProgress progress;
    progress.total = 0;
    EXPECT_FALSE(fraction(progress)) << "a total of 0 is indeterminate";
    progress.completed = 1;
    progress.total = 3;
    progress.stepLabel = QStringLiteral("Bible · Pentateuch");
    progress.verseCount = 1;
    progress.recent = {"a", "b", "c", "d", "e", "f", "g"};
    // The step label itself contains the separator, so the count is simply appended after another
    // one.
    EXPECT_EQ(statusLine(progress), "Bible · Pentateuch · 1 of 3");
    // 1 of 3 is 33.3 %, which rounds to 33. The fraction may be dereferenced because the total is
    // now above 0.
    EXPECT_EQ(percentText(*fraction(progress)), "33%");
    EXPECT_EQ(percentText(0.125), "13%") << "half away from zero";
    EXPECT_EQ(tallyLine(matchesFound(progress)), "1 match found");
    EXPECT_EQ(tallyLine(0), "0 matches found");
    // Seven entries come in and the feed keeps the first five in their given order.
    EXPECT_EQ(feedLines(progress), QStringList({"a", "b", "c", "d", "e"}));

    EXPECT_EQ(summaryTitle(true), "Scan complete");
    EXPECT_EQ(summaryTitle(false), "Scan stopped early");
    // No failures give an empty text, so the line can be left blank instead of reporting 0 parts.
    EXPECT_EQ(failureLine(0), "");
    EXPECT_EQ(failureLine(1), "1 scan part failed and can be retried by re-running the scan.");
    EXPECT_EQ(failureLine(2), "2 scan parts failed and can be retried by re-running the scan.");
    // The first argument chooses between creating and updating. The second, when true, replaces
    // the whole text with "Saving…" whatever the count is.
    EXPECT_EQ(saveButtonText(false, false, 0), "Create topic with 0 matches");
    EXPECT_EQ(saveButtonText(true, false, 1), "Update topic with 1 matches");
    EXPECT_EQ(saveButtonText(true, true, 1), "Saving…");
    // Either flag alone is enough to block saving; only when both are false is it allowed.
    EXPECT_FALSE(saveEnabled(false, true));
    EXPECT_FALSE(saveEnabled(true, false));
    EXPECT_TRUE(saveEnabled(false, false));
    EXPECT_EQ(modeLine(true), "Saves the matches to this topic (replacing any earlier scan).");
}

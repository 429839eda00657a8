/*
 * Checks how the word page is laid out: whether it uses tabs, which sections each tab or the
 * single wide column lists, and when the concordance loads more rows. Section lists are turned
 * into names and compared with a line of words, so an expected layout reads from top to bottom and
 * a failure shows the section that differs. Gaps are sections too, so the spacing is part of each
 * comparison.
 */
#include "features/lexicon/domain/lexeme_concordance_growth.h"
#include "features/lexicon/domain/lexeme_page_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The names are found by the section's numeric value, so they must stand in the order of the enum.
// A section added there needs its name at the same place here; otherwise later ones are misnamed
// or read past the end.
QStringList sectionNames(const QList<LexemeSection> &sections)
{
    static const char *const names[] = {"gap", "indexPackNotice", "dossier", "sensesNotice", "missingStatsNotice", "definition", "kpiRow",
        "peerGroup", "rootFamily", "wordHistory", "authorShare", "methodNote", "filterRow", "comparison", "renderings", "canon",
        "chapterLine", "parsing", "collocation", "connections", "distribution", "concordance"};
    QStringList out;
    for (const LexemeSection section : sections) {
        out.append(QString::fromLatin1(names[int(section)]));
    }
    return out;
}

// Skips empty parts, so doubled blanks where two literals are joined do no harm.
QStringList layoutSplit(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

TEST(LexemePageLayout, TabsOnTheDesktopShellAndBelow760AndOneColumnBetween)
{
    const struct
    {
        bool desktop;
        double width;
        bool tabs;
    } cases[] = {
        {false, 759, true},
        {false, 760, false},
        {false, 1179, false},
        {true, 1180, true},
        {true, 759, true},
        {true, 1000, true},
        {false, 390, true},
        {false, std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(useLexemeTabs(c.desktop, c.width), c.tabs) << c.desktop << " " << c.width;
    }
}

TEST(LexemePageLayout, TheTabsAreInOrderWithTheirLabelsAndIcons)
{
    QStringList labels;
    QStringList icons;
    for (const LexemeTabSpec &spec : lexemeTabs()) {
        labels.append(spec.label);
        // The mirrored flag is added to the icon's name, so one comparison covers both.
        icons.append(spec.icon + (spec.mirrored ? QStringLiteral(" (mirrored)") : QString()));
    }
    EXPECT_EQ(labels, QStringList({"Overview", "Data", "Connections", "Occurrences"}));
    EXPECT_EQ(icons, QStringList({"article_outlined", "insights_outlined", "hub_outlined", "format_list_bulleted (mirrored)"}));
    EXPECT_EQ(lexemeTabSpec(LexemeTab::map).label, "Connections");
}

// Without statistics the tiles, word history, canon, chapter line and distribution go, together
// with the gaps that belong to them, so two gaps never meet. The filter row stays in its tabs but
// leaves the wide column.
TEST(LexemePageLayout, EachTabAndTheWideBodyListTheirSectionsWithAndWithoutStatistics)
{
    const struct
    {
        // Empty stands for the wide column, which the failure message prints as -1.
        std::optional<LexemeTab> tab;
        bool stats;
        const char *sections;
    } cases[] = {
        {LexemeTab::overview, true,
            "indexPackNotice dossier sensesNotice missingStatsNotice gap definition gap kpiRow peerGroup rootFamily gap wordHistory gap "
            "authorShare gap methodNote"},
        {LexemeTab::overview, false,
            "indexPackNotice dossier sensesNotice missingStatsNotice gap definition peerGroup rootFamily gap authorShare gap methodNote"},
        {LexemeTab::data, true, "filterRow gap comparison gap renderings gap canon chapterLine gap parsing gap collocation"},
        {LexemeTab::data, false, "filterRow gap comparison gap renderings gap parsing gap collocation"},
        {LexemeTab::map, true, "connections"},
        {LexemeTab::map, false, "connections"},
        {LexemeTab::occurrences, true, "filterRow gap distribution concordance"},
        {LexemeTab::occurrences, false, "filterRow gap concordance"},
        {std::nullopt, true,
            "indexPackNotice dossier sensesNotice missingStatsNotice gap definition rootFamily gap kpiRow gap wordHistory gap filterRow gap "
            "comparison gap renderings gap canon chapterLine gap parsing gap authorShare gap collocation gap concordance gap methodNote"},
        {std::nullopt, false,
            "indexPackNotice dossier sensesNotice missingStatsNotice gap definition rootFamily gap comparison gap renderings gap parsing gap "
            "authorShare gap collocation gap concordance gap methodNote"},
    };
    for (const auto &c : cases) {
        const QList<LexemeSection> sections = c.tab ? lexemeTabSections(*c.tab, c.stats) : lexemeWideSections(c.stats);
        EXPECT_EQ(sectionNames(sections), layoutSplit(c.sections)) << (c.tab ? int(*c.tab) : -1) << " " << c.stats;
    }
    // The wide body never shows the peer group, the distribution or the connections.
    for (const bool stats : {true, false}) {
        const QList<LexemeSection> wide = lexemeWideSections(stats);
        EXPECT_FALSE(wide.contains(LexemeSection::peerGroup));
        EXPECT_FALSE(wide.contains(LexemeSection::distribution));
        EXPECT_FALSE(wide.contains(LexemeSection::connections));
    }
}

// An empty result means the window stays as it is. A bound is given when the end is at most 600
// away and the list has at least as many rows as the window.
TEST(LexemeConcordanceGrowth, TheWindowGrowsNearTheEndOnceTheListHasFilledIt)
{
    const struct
    {
        double pixels;
        double max;
        std::optional<int> loaded;
        int window;
        std::optional<int> total;
        std::optional<int> bound;
    } cases[] = {
        // 600 from the end and nearer.
        {1399, 2000, 15, 15, 330, std::nullopt},
        {1400, 2000, 15, 15, 330, 330},
        {2000, 2000, 15, 15, 330, 330},
        // A content shorter than the viewport is at its end at once.
        {0, 0, 15, 15, 330, 330},
        // No list yet, or the list shorter than the window: everything there is is loaded.
        {2000, 2000, std::nullopt, 15, 330, std::nullopt},
        {2000, 2000, 12, 15, 12, std::nullopt},
        {2000, 2000, 29, 30, 29, std::nullopt},
        // Without a total the bound is the list and 15 more.
        {2000, 2000, 30, 30, std::nullopt, 45},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LexemeConcordanceGrowth::bound(c.pixels, c.max, c.loaded, c.window, c.total), c.bound) << c.pixels << " " << c.max;
    }
}

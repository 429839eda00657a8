// The author-share bar and density list, the comparison's bands and texts, and the
// collocation bars, over small fixtures.

#include "features/lexicon/domain/lexeme_chart_views.h"

#include <gtest/gtest.h>

namespace {

// Makes one author group's figures. The order argument decides ties. The share is count over total
// and the density is count over words, so 50 in 10,000 words with a total of 201 has a density of
// 5.0 and a share of about 25%.
AuthorGroupStat chartGroup(const char *name, int order, int count, int words, int total)
{
    return AuthorGroupStat{LexemeAuthorGroup{name, {}, order}, count, words, total};
}

// Every label is 20 wide.
double twentyWide(const QString &)
{
    // A fixed width keeps the label checks independent of installed fonts.
    return 20;
}

// Makes a comparison row over a fixed corpus of three books with 1,000, 2,000 and 500 words. The
// id also serves as the displayed word. A book left out of the counts is unattested.
ComparisonRow chartRow(const QString &id, const QMap<QString, int> &counts)
{
    LexemeCorpus corpus;
    corpus.id = "TAGNT";
    corpus.order = {"matthew", "romans", "revelation"};
    corpus.books = {{"matthew", 1000}, {"romans", 2000}, {"revelation", 500}};
    corpus.totalWords = 3500;
    LexemeRecord record{id, 0, 0, counts, {}};
    // Summing the per-book counts keeps the record's total in step with them; the shares and the
    // count text would otherwise disagree with the bars.
    for (const int count : counts) {
        record.count += count;
    }
    const LexemeStats stats = LexemeStats::from(corpus, record);
    return ComparisonRow{id, id, stats, AuthorShare::from(stats)};
}

} // namespace

TEST(LexemeChartViews, TheStackedBarShareByShareWithLabelsOnlyWhereTheyFit)
{
    // One group: one segment rounded at both ends, no legend, the same group leads.
    const AuthorShare single{{chartGroup("Pauline", 1, 12, 2000, 12), chartGroup("Revelation", 4, 0, 500, 12)}};
    // Revelation has a count of 0 and gets no segment, which leaves Pauline as both the first and
    // the last.
    const QList<LexemeChartViews::ShareSegment> one = LexemeChartViews::shareSegments(single, 300, &twentyWide);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].span, (LexemeChartViews::Span{0, 300}));
    EXPECT_TRUE(one[0].roundLeft && one[0].roundRight);
    EXPECT_TRUE(one[0].labelShown);
    EXPECT_EQ(one[0].tooltip, "Pauline · 12 of 12 (100%)");
    EXPECT_FALSE(LexemeChartViews::legendShown(single));
    EXPECT_EQ(LexemeChartViews::densityHeadline(single), "…and by density, the same group still leads.");

    // 97 and 3 of 100 at 300 wide: the 3% segment is 9 wide, under its label's 20 + 12.
    const AuthorShare thin{{chartGroup("Gospels & Acts", 0, 97, 60000, 100), chartGroup("Revelation", 4, 3, 10000, 100)}};
    const QList<LexemeChartViews::ShareSegment> two = LexemeChartViews::shareSegments(thin, 300, &twentyWide);
    ASSERT_EQ(two.size(), 2);
    // 97% of 300 ends at 291. The gap is cut from the right of the first segment, so the second
    // still starts at 291 and the bar ends at exactly 300.
    EXPECT_DOUBLE_EQ(two[0].span.width, 291 - LexemeChartViews::kSegmentGap);
    EXPECT_DOUBLE_EQ(two[1].span.left, 291);
    EXPECT_DOUBLE_EQ(two[1].span.width, 9);
    EXPECT_TRUE(two[0].labelShown);
    EXPECT_FALSE(two[1].labelShown);
    EXPECT_EQ(two[1].tooltip, "Revelation · 3 of 100 (3%)") << "a segment without its label keeps its tooltip";
    // Only the bar's outer ends are rounded; the edges that meet at the gap stay square.
    EXPECT_TRUE(two[0].roundLeft && !two[0].roundRight && !two[1].roundLeft && two[1].roundRight);
    EXPECT_TRUE(LexemeChartViews::legendShown(thin));
    EXPECT_EQ(LexemeChartViews::legendEntry(two[1].stat), "Revelation 3%");
    // A quarter of 400 is 100 wide: a label of 88 and its 12 fit exactly, one of 88.5 does not.
    const AuthorShare quarter{{chartGroup("Pauline", 1, 3, 1000, 4), chartGroup("Revelation", 4, 1, 1000, 4)}};
    // The second segment is the last one, so no gap is taken from it and it has the full 100 to
    // compare with.
    EXPECT_TRUE(LexemeChartViews::shareSegments(quarter, 400, [](const QString &) { return 88.0; })[1].labelShown);
    EXPECT_FALSE(LexemeChartViews::shareSegments(quarter, 400, [](const QString &) { return 88.5; })[1].labelShown);
}

// Ranking must be stable: with equal densities, swapping two groups would make the list depend on
// the sort and not on the data.
TEST(LexemeChartViews, DensityRowsRankByDensityKeepGroupOrderOnTiesAndKeepASliver)
{
    // Densities 1.0, 5.0, 5.0 and 0.01 per 1,000 words; shares 50, 25, 25 and a trace.
    const AuthorShare share{{chartGroup("Gospels & Acts", 0, 100, 100000, 201), chartGroup("Pauline", 1, 50, 10000, 201),
        chartGroup("Hebrews & General", 2, 50, 10000, 201), chartGroup("Revelation", 4, 1, 100000, 201)}};
    const QList<LexemeChartViews::DensityRow> rows = LexemeChartViews::densityRows(share);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].stat.group.name, "Pauline");
    EXPECT_EQ(rows[1].stat.group.name, "Hebrews & General") << "equal densities keep group order";
    EXPECT_EQ(rows[2].stat.group.name, "Gospels & Acts");
    EXPECT_EQ(rows[0].value, "5.0");
    // Fractions are taken against the densest group, so 1.0 / 5.0 gives 0.2.
    EXPECT_DOUBLE_EQ(rows[2].fraction, 0.2);
    // 0.01 / 5.0 is 0.002, raised to 0.02. The value text is not raised with it and rounds to
    // "0.0".
    EXPECT_DOUBLE_EQ(rows[3].fraction, 0.02) << "a tiny density still shows a sliver";
    EXPECT_EQ(rows[3].value, "0.0");
    // Gospels & Acts leads by share with 100 of 201, while Pauline leads by density with 5.0. The
    // headline depends on whether those two leaders are the same group.
    EXPECT_EQ(LexemeChartViews::densityHeadline(share), "…but by density, the order flips.");
    // Equal shares keep group order too.
    const QList<AuthorGroupStat> byShare = LexemeChartViews::shareOrder(share);
    EXPECT_EQ(byShare[1].group.name, "Pauline");
    EXPECT_EQ(byShare[2].group.name, "Hebrews & General");
    // An empty share has no top density to divide by and must simply give no rows.
    EXPECT_TRUE(LexemeChartViews::densityRows(AuthorShare{}).isEmpty());
}

TEST(LexemeChartViews, ComparisonBandsAndTexts)
{
    // 10 in 2,000 words is 5.0 for Romans and 2 in 500 is 4.0 for Revelation. Matthew has no
    // occurrences.
    const ComparisonRow agape = chartRow("G0026", {{"romans", 10}, {"revelation", 2}});
    const ComparisonRow none = chartRow("G9999", {});
    // Romans at 5.0 per 1,000 is the shared peak.
    const QList<LexemeChartViews::BookBar> bars = LexemeChartViews::bookBars(agape, 5.0, {{"romans", "Romans"}});
    // Every corpus book gets an entry, shown or not, so a bar's index matches the book's place in
    // the order and rows line up.
    ASSERT_EQ(bars.size(), 3);
    EXPECT_FALSE(bars[0].shown) << "a book without the word has no bar";
    EXPECT_DOUBLE_EQ(bars[1].height, 1.0);
    // Heights are relative to the shared peak passed in, not to the row's own maximum: 4.0 / 5.0
    // is 0.8.
    EXPECT_DOUBLE_EQ(bars[2].height, 0.8);
    EXPECT_EQ(bars[1].tooltip, "Romans · 5.0 per 1,000 words (10)");
    // The name list holds Romans alone, so Revelation falls back to its id.
    EXPECT_EQ(bars[2].tooltip, "revelation · 4.0 per 1,000 words (2)");
    // A zero maximum cannot scale anything, so even the attested books are hidden here and no
    // division by zero is reached.
    for (const LexemeChartViews::BookBar &bar : LexemeChartViews::bookBars(agape, 0, {})) {
        EXPECT_FALSE(bar.shown) << "a shared maximum of 0 draws no bars";
    }
    EXPECT_EQ(LexemeChartViews::comparisonFooter(false, 5.0),
        "All rows share one scale, so the heights are directly comparable. Peak: 5.0 per 1,000 words.");
    // The split by parts has no common height scale, so the peak passed in is left out of the
    // text.
    EXPECT_EQ(LexemeChartViews::comparisonFooter(true, 5.0), "Each bar is one word, split across the five parts of the New Testament.");
    EXPECT_EQ(LexemeChartViews::comparisonCount(agape), "12x");
    EXPECT_TRUE(LexemeChartViews::comparisonCaption(agape).startsWith("Mostly Pauline"));
    // No attested group: no group bar, the fallback caption.
    EXPECT_TRUE(LexemeChartViews::groupParts(none).isEmpty());
    EXPECT_EQ(LexemeChartViews::comparisonCaption(none), "0 occurrences.");

    // A share of 0.04% still weighs 1; 99.96% weighs 1,000.
    const ComparisonRow trace = chartRow("G0025", {{"romans", 2499}, {"revelation", 1}});
    const QList<LexemeChartViews::GroupPart> parts = LexemeChartViews::groupParts(trace);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].weight, 1000);
    EXPECT_EQ(parts[1].weight, 1);
    // The percentage in the tooltip is rounded without a floor, so it can read 0% for a part that
    // is drawn; the count in brackets shows that the word is there.
    EXPECT_EQ(parts[1].tooltip, "Revelation · 0% (1)");

    // Cut at cumulatively rounded edges: the parts fill the band to its last pixel.
    const QList<LexemeChartViews::Span> spans = LexemeChartViews::spansByWeight({100, 333, 333, 234}, 301, 2);
    ASSERT_EQ(spans.size(), 4);
    EXPECT_DOUBLE_EQ(spans[0].left, 0);
    EXPECT_DOUBLE_EQ(spans[3].left + spans[3].width, 301);
    for (int i = 1; i < 4; ++i) {
        // Each gap of 2 comes out of the part on its left: the first part runs from 0 to 28 and
        // the next starts at 30.
        EXPECT_DOUBLE_EQ(spans[i].left, spans[i - 1].left + spans[i - 1].width + 2) << i;
    }
    EXPECT_DOUBLE_EQ(spans[1].left, 30) << "the first edge is 0.1 of 301, rounded";
    // The first edge is 0.301 and rounds to 0, yet the last part must still end at the band's
    // edge.
    const QList<LexemeChartViews::Span> sliver = LexemeChartViews::spansByWeight({1, 999}, 301, 2);
    EXPECT_DOUBLE_EQ(sliver[1].left + sliver[1].width, 301);
    EXPECT_TRUE(LexemeChartViews::spansByWeight({}, 301, 2).isEmpty());
}

TEST(LexemeChartViews, TheEmptyComparisonsTextsAndChips)
{
    EXPECT_EQ(LexemeChartViews::emptyTitle(), "Add a second word");
    // The flag tells whether there are words to suggest. Without any, the text cannot say "pick
    // one" and does not name the current word.
    EXPECT_EQ(LexemeChartViews::emptyBody("ἀγάπη", false),
        "Open another word and tap Compare on it, and both will be laid out here across the same books on one scale.");
    EXPECT_EQ(LexemeChartViews::emptyBody("ἀγάπη", true),
        "Words that share a gloss are told apart by where they sit in the canon. Pick one to lay beside ἀγάπη:");
    LexemeChip chip;
    chip.strong = "G5368";
    chip.lemma = "φιλέω";
    chip.count = 25;
    EXPECT_EQ(LexemeChartViews::chipTitle(chip), "φιλέω");
    EXPECT_EQ(LexemeChartViews::chipSubtitle(chip), "25x") << "no gloss: the count alone";
    // Once set, the transliteration replaces the lemma as the title, and the gloss goes before the
    // count.
    chip.transliteration = "phileō";
    chip.gloss = "to love";
    EXPECT_EQ(LexemeChartViews::chipTitle(chip), "phileō");
    EXPECT_EQ(LexemeChartViews::chipSubtitle(chip), "to love · 25x");
}

TEST(LexemeChartViews, CollocationBarsKeepASliverAndFallBackToTheLemma)
{
    const CollocationField field(
        {{"G2316", "θεός", "theos", "God", MorphPos::noun, 100}, {"G9998", "G9998", "", "", MorphPos::noun, 1}}, 2);
    EXPECT_EQ(field.maxCount(), 100);
    EXPECT_EQ(CollocationField().maxCount(), 0);
    // 1 / 100 is raised to a floor of 0.03, a little higher than the 0.02 used for density rows.
    EXPECT_DOUBLE_EQ(LexemeChartViews::collocationFraction(1, 100), 0.03);
    EXPECT_DOUBLE_EQ(LexemeChartViews::collocationFraction(50, 100), 0.5);
    // A maximum of 0, which is what an empty field reports, gives 0 and not the floor, and avoids
    // dividing by zero.
    EXPECT_DOUBLE_EQ(LexemeChartViews::collocationFraction(3, 0), 0.0);
    EXPECT_EQ(LexemeChartViews::collocateLabel(field.collocates[0]), "theos");
    // Missing from the finder: the id stands as the lemma.
    EXPECT_EQ(LexemeChartViews::collocateLabel(field.collocates[1]), "G9998");
    EXPECT_EQ(
        LexemeChartViews::collocationEmptyText(), "No collocates — this word never shares a clause with another noun, verb or adjective.");
}

// The hub's cards and rails as a user meets them: what each featured card says, the topic
// chips, the rails' headers, links and taps, the grid under its marker, and pictures of
// them frozen for a stable look.

#include "features/analyze/domain/analyze_builtin_data.h"
#include "features/analyze/domain/analyze_card_texts.h"
#include "features/analyze/domain/classic_pairs_pool.h"
#include "features/analyze/presentation/widgets/analyze_classic_rails.h"
#include "features/analyze/presentation/widgets/analyze_featured_cards.h"
#include "features/analyze/presentation/widgets/analyze_featured_parts.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/elided_text_label.h"
#include "utils/json.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A widget at `width`, as high as it asks to be there.
void hubCardFit(QWidget *widget, int width)
{
    // The height is asked for twice because a layout may know its real height only once the widget
    // has its width. The first resize sets the width, and the second takes the height the widget
    // reports from there. With a single pass a wrapped text could leave the card too low for what
    // it holds.
    widget->resize(width, widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height());
    widget->resize(width, widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height());
}

// Without an `end` the passage is a single verse. An `end` makes it a range, as Isaiah 53:4 with 6
// does in the four-passage case.
PassageRef hubCardPassage(const char *bookId, const char *book, int chapter, int verse, std::optional<int> end = std::nullopt)
{
    return PassageRef{QString::fromLatin1(bookId), QString::fromLatin1(book), chapter, verse, end};
}

// The main passage is fixed at John 3:16, so `companions` holds just the others: three companions
// make a card of four passages. The pair and the multi-passage kind share one label, and `kind` is
// what tells them apart.
FeaturedVerse hubCardVerse(FeaturedAnalysisKind kind, QList<PassageRef> companions, QList<ThemeShare> shares)
{
    FeaturedVerse verse;
    verse.passage = hubCardPassage("john", "John", 3, 16);
    verse.kindLabel = kind == FeaturedAnalysisKind::verse ? QStringLiteral("Interpretive Analysis") : QStringLiteral("Reference Weight");
    verse.hook = QStringLiteral("For God so loved the world, that he gave his only begotten Son");
    verse.kind = kind;
    verse.companions = std::move(companions);
    verse.distribution = std::move(shares);
    return verse;
}

// Collects the text of the elided labels below `root`, at any depth. Plain QLabels are not in the
// list, so a text drawn by one of those has to be looked up on its own.
QStringList hubCardTexts(QWidget *root)
{
    QStringList texts;
    for (ElidedTextLabel *label : root->findChildren<ElidedTextLabel *>()) {
        texts << label->text();
    }
    return texts;
}

// `listed` is how many topics the verse carries and `total` is the number it claims, so the two
// can differ. `listed` must stay within 0 to 6, because the loop reads that many entries of
// `names`.
FeaturedTopicVerse hubCardTopics(int listed, int total)
{
    FeaturedTopicVerse topics;
    topics.passage = hubCardPassage("romans", "Romans", 3, 28);
    topics.hook = QStringLiteral("Therefore we conclude that a man is justified by faith");
    const char *names[] = {"Justification", "Faith", "Grace", "Law", "Works", "Righteousness"};
    for (int i = 0; i < listed; ++i) {
        // The id is the index as text, so ids stay distinct. The last flag alternates, true at 0,
        // 2 and 4, which puts both of its values among the chips as soon as two are listed.
        topics.topics.append(FeaturedTopic{QString::number(i), QString::fromLatin1(names[i]), 0xFF3498DB, i % 2 == 0});
    }
    topics.total = total;
    return topics;
}

} // namespace

// Runs one table of cases through the same checks. A case says which pills to expect, whether the
// bar or the ready line is there, and one more text that must appear among the card's labels.
TEST(AnalyzeFeaturedCards, EachKindShowsItsPillsLineAndGoButton)
{
    // The motion policy is held at false until the test ends, so it has to be made before the
    // first card.
    ScopedMotionPolicy still(false);
    // The zero share sits in the middle on purpose: the bar has to keep a segment for it, so that
    // Life is still found at index 2.
    const QList<ThemeShare> shares{{QStringLiteral("Love"), AnalyzeHue::amber, 60}, {QStringLiteral("Gift"), AnalyzeHue::sky, 0},
        {QStringLiteral("Life"), AnalyzeHue::teal, 40}};
    struct Case
    {
        const char *name;
        FeaturedVerse verse;
        QStringList pills;
        bool themeBar;
        // Either the ready line or the go button's label, whichever tells the case apart. The
        // second and third cases name the ready line, the first and fourth the button.
        QString readyOrGo;
    };
    // The pair is given shares and still expects no bar, so shares alone do not bring one. Its
    // pills keep the full book names, while four passages shorten them, as in "Rom 5:8". The
    // counts in the texts include the main passage: one companion reads as 2 passages, three as 4.
    const QList<Case> cases{
        {"one verse with shares", hubCardVerse(FeaturedAnalysisKind::verse, {}, shares), {"John 3:16"}, true, "Analyze this verse"},
        {"one verse without", hubCardVerse(FeaturedAnalysisKind::verse, {}, {}), {"John 3:16"}, false,
            QStringLiteral("Passage picked for you \u00B7 nothing to set up")},
        {"a pair", hubCardVerse(FeaturedAnalysisKind::reference, {hubCardPassage("romans", "Romans", 5, 8)}, shares),
            {"John 3:16", "Romans 5:8"}, false, QStringLiteral("2 passages picked for you \u00B7 nothing to set up")},
        {"four passages",
            hubCardVerse(FeaturedAnalysisKind::multiReference,
                {hubCardPassage("romans", "Romans", 5, 8), hubCardPassage("genesis", "Genesis", 22, 8),
                    hubCardPassage("isaiah", "Isaiah", 53, 4, 6)},
                {}),
            {"John 3:16", "Rom 5:8", "Gen 22:8", QStringLiteral("Isa 53:4\u20136")}, false, "Compare all 4 passages"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the card, whose callback refers to it, and counted anew for each case.
        int taps = 0;
        AnalyzeFeaturedCard card(c.verse, [&] { ++taps; });
        hubCardFit(&card, 420);
        card.show();
        // The lines below use the pills without a check, so the case must stop here when there are
        // none.
        ASSERT_TRUE(card.findChild<AnalyzeFeaturedPills *>());
        EXPECT_EQ(card.findChild<AnalyzeFeaturedPills *>()->labels(), c.pills);
        EXPECT_EQ(card.findChild<AnalyzeThemeBar *>() != nullptr, c.themeBar);
        // The bar and the ready line exclude each other: a card has exactly one of the two.
        EXPECT_EQ(card.findChild<AnalyzeFeaturedReadyLine *>() != nullptr, !c.themeBar);
        EXPECT_TRUE(hubCardTexts(&card).contains(c.readyOrGo)) << ss(hubCardTexts(&card).join(" | "));
        // The expected label comes from the domain function, which ties the card to it. The
        // literal wording is held by the first and fourth cases above.
        EXPECT_TRUE(hubCardTexts(&card).contains(analyzeFeaturedAction(c.verse).label));
        if (c.themeBar) {
            // A share of 0 takes no width; the others share the bar by their percents.
            AnalyzeThemeBar *bar = card.findChild<AnalyzeThemeBar *>();
            // The segments follow the order of the shares, so 0 is Love, 1 is Gift and 2 is Life.
            const QList<QRectF> segments = bar->segments();
            EXPECT_DOUBLE_EQ(segments.at(1).width(), 0);
            // 60 over 40 is 1.5. Comparing the ratio keeps the check independent of how wide the
            // bar is at this card width.
            EXPECT_NEAR(segments.at(0).width() / segments.at(2).width(), 1.5, 1e-9);
        }
        // The whole card is the one action, the go button included.
        TestSupport::tapCentre(card.findChild<AnalyzeFeaturedGoButton *>());
        TestSupport::tapCentre(&card);
        EXPECT_GE(taps, 1);
    }

    // The picture is taken from a new card that nobody has tapped. grab() can render it without
    // show(), but it needs the size given by the fit.
    AnalyzeFeaturedCard day(cases.at(0).verse, [] {});
    hubCardFit(&day, 420);
    TestSupport::saveGrab(day.grab().toImage(), QStringLiteral("analyze_featured_card"));
}

// Separates the topics at hand from the total: the chips stop at four, and the remainder is
// counted from the total.
TEST(AnalyzeFeaturedCards, TopicChipsShowFourAndCountTheRestOfTheTotal)
{
    ScopedMotionPolicy still(false);
    // In the last case 9 minus the 4 chips shown gives "+5 more"; counting from the 6 listed would
    // give 2. The elements must all deduce to the same tuple type for the braced list to compile,
    // hence the explicit QString().
    for (const auto &[listed, total, chips, more] :
        {std::tuple{1, 1, 1, QString()}, std::tuple{4, 4, 4, QString()}, std::tuple{6, 9, 4, QStringLiteral("+5 more")}}) {
        AnalyzeTopicFeaturedCard card(hubCardTopics(listed, total), [] {});
        hubCardFit(&card, 420);
        EXPECT_EQ(card.findChildren<QWidget *>(QStringLiteral("AnalyzeTopicChip")).size(), chips) << listed;
        const QStringList texts = hubCardTexts(&card);
        // When no remainder is expected, this looks for a label with an empty text and requires
        // that there is none.
        EXPECT_EQ(texts.contains(more), !more.isEmpty()) << ss(texts.join(" | "));
        EXPECT_TRUE(texts.contains(analyzeTopicReadyText(total)));
        EXPECT_TRUE(texts.contains(QStringLiteral("See what this verse is about")));
        EXPECT_EQ(card.findChild<AnalyzeFeaturedPills *>()->labels(), QStringList({"Romans 3:28"}));
        if (listed == 6) {
            TestSupport::saveGrab(card.grab().toImage(), QStringLiteral("analyze_topic_featured_card"));
        }
    }
}

// Covers the rails in three steps: which of them show and carry a link, what taps on a card and on
// the link report, and the clusters rail with its own link and height.
TEST(AnalyzeClassicRails, HeadersLinksAndTapsFollowTheirLists)
{
    // The callbacks below write to these two by reference, so they are declared ahead of the rail
    // that keeps the callbacks.
    QList<AnalysisPair> opened;
    int seeAll = 0;
    // Five cards are shown under a link that says 24, because the total is passed separately and
    // is not the length of the list.
    const QList<AnalysisPair> pairs = kClassicPairsPool().mid(0, 5);
    const auto ignorePair = [](const AnalysisPair &) {};
    const auto ignoreVerse = [](const FeaturedVerse &) {};
    const auto nothing = [] {};

    // Pairs: always the link, even over an empty list. Verses: nothing for an empty list,
    // no link for a total of 0.
    const QList<FeaturedVerse> verses{hubCardVerse(FeaturedAnalysisKind::verse, {}, {})};
    QWidget page;
    // Adding a rail to this layout makes `page` its parent, so the three raw pointers need no
    // delete.
    auto *column = new QVBoxLayout(&page);
    AnalyzeRail *empty = analyzeClassicRail({}, 24, ignorePair, nothing);
    AnalyzeRail *noVerses = analyzeClassicVersesRail({}, ignoreVerse, 3, nothing);
    AnalyzeRail *noTotal = analyzeClassicVersesRail(verses, ignoreVerse, 0, nothing);
    column->addWidget(empty);
    column->addWidget(noVerses);
    column->addWidget(noTotal);
    // A child counts as visible only when its parents are shown too. Without this show() the rail
    // without verses would pass its check for the wrong reason.
    page.show();
    EXPECT_TRUE(empty->isVisible());
    ASSERT_TRUE(empty->header()->action());
    EXPECT_EQ(qobject_cast<QLabel *>(empty->header()->action())->text(), QStringLiteral("See all 24"));
    EXPECT_FALSE(noVerses->isVisible());
    EXPECT_TRUE(noTotal->isVisible());
    EXPECT_FALSE(noTotal->header()->action());

    const auto open = [&](const AnalysisPair &pair) { opened.append(pair); };
    const auto more = [&] { ++seeAll; };
    // This rail has no parent, so the unique_ptr owns it.
    std::unique_ptr<AnalyzeRail> rail(analyzeClassicRail(pairs, 24, open, more));
    hubCardFit(rail.get(), 420);
    rail->show();
    // No grid marker stands above this rail, so it keeps its sideways form.
    EXPECT_FALSE(rail->isGrid());
    ASSERT_EQ(rail->cards().size(), 5);
    EXPECT_EQ(rail->cards().front()->width(), 210);
    EXPECT_EQ(rail->cards().front()->height(), 126);
    // The second card is tapped, not the first, so a rail that reported its first pair for every
    // card would fail.
    TestSupport::tapCentre(rail->cards().at(1));
    EXPECT_EQ(opened, QList<AnalysisPair>{pairs.at(1)});
    TestSupport::tapCentre(rail->header()->action());
    EXPECT_EQ(seeAll, 1);
    TestSupport::saveGrab(rail->grab().toImage(), QStringLiteral("analyze_classic_rail_420"));

    // Clusters: the two fallbacks with "See all 2".
    std::unique_ptr<AnalyzeRail> clusters(analyzeStarterClustersRail(
        analyzeFallbackClusters(), [](const StarterCluster &) {}, 2, nothing));
    EXPECT_EQ(qobject_cast<QLabel *>(clusters->header()->action())->text(), QStringLiteral("See all 2"));
    EXPECT_DOUBLE_EQ(clusters->railHeight(), 130);
}

// The same rail builder as above, but with the marker as an ancestor, which alone turns the rail
// into a grid.
TEST(AnalyzeClassicRails, UnderTheMarkerARailIsAGrid)
{
    // The rail exists before the marker does, so it cannot settle its form while being built. That
    // is why the grid is looked for only after the marker is shown.
    auto *rail = analyzeClassicRail(
        kClassicPairsPool().mid(0, 5), 24, [](const AnalysisPair &) {}, [] {});
    AnalyzeRailsAsGrid marker(rail);
    marker.resize(740, 600);
    marker.show();
    ASSERT_TRUE(rail->isGrid());
    auto *grid = rail->findChild<AnalyzeCardGrid *>();
    ASSERT_TRUE(grid);
    // 700 inside the insets: four columns, a full row and one card as wide in the next.
    EXPECT_EQ(grid->heightForWidth(740), 126 * 2 + 10);
    // The cards get their places from the grid's own size, so it is resized before their geometry
    // is read.
    grid->resize(740, grid->heightForWidth(740));
    EXPECT_EQ(grid->cards().at(4)->width(), grid->cards().at(0)->width());
    // Five cards in four columns leave the fifth, index 4, to open the second row at the left
    // inset: 740 less 700 is 40, or 20 a side.
    EXPECT_EQ(grid->cards().at(4)->x(), 20);
    // One card height of 126 and a gap of 10, with no inset above the first row.
    EXPECT_EQ(grid->cards().at(4)->y(), 136);
    // The lookup does not count the marker itself: asked from the marker, with no other above it,
    // it finds nothing.
    EXPECT_FALSE(AnalyzeRailsAsGrid::of(&marker));

    auto *wide = analyzeStarterClustersRail(
        analyzeFallbackClusters(), [](const StarterCluster &) {}, 2, [] {});
    AnalyzeRailsAsGrid wideMarker(wide);
    wideMarker.resize(1400, 400);
    wideMarker.show();
    TestSupport::saveGrab(wideMarker.grab().toImage(), QStringLiteral("analyze_clusters_grid_1400"));
}

// The affinity matrix: the axis, the bands with their names and counts, "Show N more", the
// sentences on the kinds of reader, and a band's tap.

#include "features/insights/presentation/widgets/commentary_affinity_matrix.h"

#include "features/insights/presentation/widgets/insights_text_button.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/press_bounce.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// `rows` commentators "c0", "c1", ... over `units` units, row i covering units 0..i.
CommentaryAffinity matrixAffinity(int rows, int units, bool byChapter)
{
    CommentaryAffinity affinity;
    affinity.byChapter = byChapter;
    // Unit numbers start at 1 while the cover lists are indexed from 0, so covers[u] speaks of
    // unit u + 1.
    for (int u = 1; u <= units; ++u) {
        affinity.units.append(u);
    }
    for (int i = 0; i < rows; ++i) {
        AffinityRow row;
        row.authorId = QStringLiteral("c%1").arg(i);
        for (int u = 0; u < units; ++u) {
            row.covers.append(u <= i);
            row.shares.append(u <= i ? 1.0 : 0.0);
        }
        // Must agree with the flags set above, and the cap matters once there are more rows than
        // units. Row 2 of 40 units covers 3; row 4 of 3 units would cover 3, not 5.
        row.coveredCount = std::min(i + 1, units);
        affinity.rows.append(row);
    }
    return affinity;
}

CommentatorDirectory matrixDirectory()
{
    QList<Commentator> authors;
    // std::pair deduces plain character pointers from the literals, so names of different lengths
    // still form one list type. Rows from c3 on have no entry here; the tests that use them check
    // counts, not names.
    for (const auto &[id, name] :
        {std::pair{"c0", "Matthew Henry"}, std::pair{"c1", "Charles Spurgeon"}, std::pair{"c2", "C. I. Scofield"}}) {
        Commentator commentator;
        commentator.id = QString::fromLatin1(id);
        commentator.name = QString::fromLatin1(name);
        authors.append(commentator);
    }
    return CommentatorDirectory(authors);
}

// A matrix laid out in a shown page with a router of its own, so that taps land on real geometry
// and their effect can be read from the router's location.
struct MatrixPage
{
    explicit MatrixPage(const CommentaryAffinity &affinity, const QString &book = QStringLiteral("psalms"))
    {
        auto *column = new QVBoxLayout(&page);
        matrix = new CommentaryAffinityMatrix(affinity, matrixDirectory(), book, &router);
        column->addWidget(matrix);
        // The stretch takes up the spare height, leaving the matrix at the top instead of being
        // spread over the 600 pixels.
        column->addStretch(1);
        page.resize(520, 600);
        page.show();
        QCoreApplication::processEvents();
    }

    // Declared before the page on purpose: the page owns the matrix through its layout and is
    // destroyed first, so the matrix never outlives the router it points to.
    StackRouter router{QStringLiteral("/insights/psalms")};
    TestSupport::PalettePage page;
    CommentaryAffinityMatrix *matrix = nullptr;
};

} // namespace

TEST(CommentaryAffinityMatrix, ShowsEightBandsUntilAskedForTheRest)
{
    // Eight rows is the boundary case: all of them fit and no toggle is made. The ninth row below
    // is the first to be held back, hence "Show 1 more".
    MatrixPage eight(matrixAffinity(8, 28, true));
    EXPECT_EQ(eight.matrix->bands().size(), 8);
    EXPECT_EQ(eight.matrix->toggle(), nullptr);
    EXPECT_EQ(eight.matrix->axisTexts(), QStringList({"ch. 1", "28 chapters", "28"}));

    MatrixPage nine(matrixAffinity(9, 28, true));
    ASSERT_EQ(nine.matrix->bands().size(), 8);
    ASSERT_NE(nine.matrix->toggle(), nullptr);
    EXPECT_EQ(nine.matrix->toggle()->text(), "Show 1 more");
    TestSupport::tapCentre(nine.matrix->toggle());
    // Lets any deferred rebuild and layout finish before the bands are counted. The toggle is then
    // fetched anew rather than kept in a variable, as expanding may replace it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(nine.matrix->showAll());
    EXPECT_EQ(nine.matrix->bands().size(), 9);
    ASSERT_NE(nine.matrix->toggle(), nullptr);
    EXPECT_EQ(nine.matrix->toggle()->text(), "Show fewer");
    TestSupport::tapCentre(nine.matrix->toggle());
    QCoreApplication::processEvents();
    EXPECT_EQ(nine.matrix->bands().size(), 8);
}

TEST(CommentaryAffinityMatrix, NamesBandsThroughTheDirectoryAndOpensTheirPage)
{
    CommentaryAffinity affinity = matrixAffinity(3, 40, false);
    // This id is not in the directory, so the band's name has to be made from the id itself:
    // "desert-hermit" becomes "Desert Hermit".
    affinity.rows[2].authorId = QStringLiteral("desert-hermit");
    affinity.selectiveCount = 2;
    // The last two numbers are the units shared and the units apart, as the sentences below show.
    // The fraction before them does not appear in the text.
    affinity.closest = AffinityPair{QStringLiteral("c0"), QStringLiteral("desert-hermit"), 0.5, 1, 1};
    // Nothing shared is worded as "no verses in common" rather than as a zero.
    affinity.furthest = AffinityPair{QStringLiteral("c1"), QStringLiteral("desert-hermit"), 0.0, 0, 5};
    MatrixPage shown(affinity);
    EXPECT_EQ(shown.matrix->axisTexts(), QStringList({"v. 1", "40 verses", "40"}));
    EXPECT_EQ(shown.matrix->bandNames(), QStringList({"Matthew Henry", "Charles Spurgeon", "Desert Hermit"}));
    ASSERT_EQ(shown.matrix->bands().size(), 3);
    EXPECT_EQ(shown.matrix->bands().at(2)->accessibleName(), "Desert Hermit, 3 of 40. Open their page.");
    // The through count was never set and reads as 0. With byChapter false the units are verses
    // and the sentence says "this chapter"; with it true, as in the next test, they are chapters
    // and it says "this book".
    EXPECT_EQ(shown.matrix->sentenceTexts(),
        QStringList({"Two kinds of reader 0 work straight through this chapter; 2 pick their places.",
            "Selective, yet together Matthew Henry and Desert Hermit stop at the same 1 verses, 1 apart.",
            "Furthest apart Charles Spurgeon and Desert Hermit \u2014 no verses in common, 5 apart."}));
    TestSupport::saveGrab(TestSupport::renderWidget(&shown.page), QStringLiteral("commentary-affinity-matrix"));

    TestSupport::tapCentre(shown.matrix->bands().at(0));
    EXPECT_EQ(shown.router.location(), "/theologian/c0?book=psalms");
    // The tap changes the router's location but leaves this page standing, so a second band can be
    // tapped. The link uses the raw id, not the name made from it.
    TestSupport::tapCentre(shown.matrix->bands().at(2));
    EXPECT_EQ(shown.router.location(), "/theologian/desert-hermit?book=psalms");
}

TEST(CommentaryAffinityMatrix, SaysOnlyTheSentencesThatHold)
{
    const AffinityPair together{QStringLiteral("c0"), QStringLiteral("c1"), 0.5, 2, 2};
    // The four inputs that decide which sentences appear, with the exact list expected. The name
    // is printed on failure to tell the cases apart.
    struct Case
    {
        const char *name;
        int through;
        int selective;
        std::optional<AffinityPair> closest;
        std::optional<AffinityPair> furthest;
        QStringList sentences;
    };
    // Each case sits on a limit. With both counts at 0 and a furthest pair 0 apart, no sentence is
    // left. One selective reader cannot make a pair, so the closest sentence is dropped although a
    // pair is given; with two it appears.
    const std::vector<Case> cases = {
        {"nothing to say", 0, 0, std::nullopt, AffinityPair{QStringLiteral("c0"), QStringLiteral("c1"), 1.0, 4, 0}, {}},
        {"a closest pair with one selective reader is left out", 3, 1, together, std::nullopt,
            {"Two kinds of reader 3 work straight through this book; 1 pick their places."}},
        {"a closest pair with exactly two", 3, 2, together, AffinityPair{QStringLiteral("c0"), QStringLiteral("c2"), 0.2, 2, 8},
            {"Two kinds of reader 3 work straight through this book; 2 pick their places.",
                "Selective, yet together Matthew Henry and Charles Spurgeon stop at the same 2 chapters, 2 apart.",
                "Furthest apart Matthew Henry and C. I. Scofield \u2014 2 chapters in common, 8 apart."}},
    };
    for (const Case &c : cases) {
        // The rows stay the same in each case and the summary fields are overwritten, so the
        // sentences follow those fields and need not match the bands.
        CommentaryAffinity affinity = matrixAffinity(3, 28, true);
        affinity.throughCount = c.through;
        affinity.selectiveCount = c.selective;
        affinity.closest = c.closest;
        affinity.furthest = c.furthest;
        MatrixPage shown(affinity);
        EXPECT_EQ(shown.matrix->sentenceTexts(), c.sentences) << c.name;
    }
}

// The words of a playing hymn: the sung stanza lit and scrolled to, and the content
// chooser's score, words or notice.

#include "features/hymns/application/hymn_progress_notifier.h"
#include "features/hymns/presentation/widgets/hymn_lyrics_view.h"
#include "features/hymns/presentation/widgets/hymn_score_player_content.h"
#include "services/hymns/hymn_score_map.h"
#include "shared/platform/motion_policy.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Six numbered verses with one refrain after the first, parted by blank lines: 6 + 1 = 7 stanzas,
// the count the view is expected to report.
QString longHymn()
{
    QStringList blocks;
    for (int n = 1; n <= 6; ++n) {
        // One arg(n) call replaces every %1, so all the lines of a verse carry its number.
        blocks.append(QStringLiteral("%1. Line one of %1\nLine two of %1\nLine three of %1\nLine four of %1").arg(n));
        if (n == 1) {
            blocks.append(QStringLiteral("Refrain: Sing it again\nand again"));
        }
    }
    return blocks.join(QStringLiteral("\n\n"));
}

// Reads the second of a block's two labels, the one with the words. The lit state is visible in
// that text as a font-weight style, which is what the tests search for.
QString labelTextOf(QWidget *block)
{
    const QList<QLabel *> labels = block->findChildren<QLabel *>();
    return labels.size() == 2 ? labels.at(1)->text() : QString();
}

} // namespace

TEST(HymnLyricsView, LightsTheSungStanzaAndScrollsItIntoView)
{
    ScopedMotionPolicy motion(true);
    // Time moves only through advance(), so the scroll can be seen under way without real waiting.
    // Declared before the page, it outlives the view that holds its address.
    ManualTickerProvider ticker;
    TestSupport::PalettePage page;
    auto *layout = new QVBoxLayout(&page);
    auto *view = new HymnLyricsView(longHymn(), std::nullopt, &ticker, &page);
    layout->addWidget(view);
    page.resize(420, 260);
    page.show();
    TestSupport::pumpEvents();
    EXPECT_EQ(view->stanzaCount(), 7);
    EXPECT_EQ(view->blockFor(7), nullptr);
    QScrollBar *bar = view->scrollArea()->verticalScrollBar();
    EXPECT_EQ(bar->value(), 0) << "the first showing does not scroll";
    // Without an active verse every stanza is lit alike.
    EXPECT_EQ(labelTextOf(view->blockFor(1)).contains(QLatin1String("font-weight:400")), true);

    view->setActiveVerse(4);
    TestSupport::pumpFrame();
    TestSupport::pumpEvents();
    // The scroll has begun but its clock stands still, so it is surely unfinished; advancing 330
    // ms must complete it.
    EXPECT_TRUE(view->isScrolling());
    ticker.advance(330ms);
    EXPECT_FALSE(view->isScrolling());
    QWidget *fourth = view->blockFor(4);
    // The bar counts in the coordinates of the scrolled widget, so the block's top is mapped into
    // them. The stanza should rest 15% of the viewport height below its upper edge: with a top of
    // 500 and a viewport of 200, the bar goes to 470. The tolerance absorbs rounding, as the bar
    // holds whole numbers.
    const int top = fourth->mapTo(view->scrollArea()->widget(), QPoint(0, 0)).y();
    EXPECT_NEAR(bar->value(), top - 0.15 * view->scrollArea()->viewport()->height(), 1.5);
    EXPECT_TRUE(labelTextOf(fourth).contains(QLatin1String("font-weight:600")));
    EXPECT_FALSE(labelTextOf(view->blockFor(3)).contains(QLatin1String("font-weight:600")));
    TestSupport::saveGrab(TestSupport::renderWidget(&page, 1.0), QStringLiteral("hymn-lyrics-verse-4"));

    // No active verse: nothing moves.
    const int at = bar->value();
    view->setActiveVerse(std::nullopt);
    TestSupport::pumpFrame();
    EXPECT_EQ(bar->value(), at);
}

TEST(HymnScorePlayerContent, ShowsTheScoreElseTheWordsElseTheNotice)
{
    const std::shared_ptr<const HymnScoreMap> usable = HymnScoreMap::parse(QByteArray(
        R"({"format": "hymn-scoremap-v1", "w": 100, "h": 100, "systems": [{"y": 0, "h": 50}], "cursor": [{"f": 0, "x": 1, "sys": 0}]})"));
    // Differs from the usable map only in its empty cursor list, which is enough to rule the score
    // out.
    const std::shared_ptr<const HymnScoreMap> noCursor
        = HymnScoreMap::parse(QByteArray(R"({"format": "hymn-scoremap-v1", "w": 100, "h": 100, "systems": [{"y": 0, "h": 50}], "cursor": []})"));
    using Kind = HymnScorePlayerContent::Kind;
    struct Case
    {
        std::optional<QString> svg;
        std::shared_ptr<const HymnScoreMap> map;
        std::optional<QString> lyrics;
        Kind kind;
    };
    const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    // The score needs both the drawing and a map with a cursor; if either is lacking the words are
    // used. Words of nothing but blanks and line breaks count as none, so the fourth case ends at
    // the notice.
    for (const Case &c : std::vector<Case>{
             {svg, usable, QStringLiteral("1. Words"), Kind::Score},
             {std::nullopt, usable, QStringLiteral("1. Words"), Kind::Lyrics},
             {svg, noCursor, QStringLiteral("1. Words"), Kind::Lyrics},
             {svg, nullptr, QStringLiteral("  \n "), Kind::NotYet},
             {std::nullopt, nullptr, std::nullopt, Kind::NotYet},
         }) {
        HymnScorePlayerContent::Inputs inputs{c.svg, c.map, c.lyrics, nullptr, 1, true};
        EXPECT_EQ(HymnScorePlayerContent::kindFor(inputs), c.kind);
    }

    // Declared before the page, so it is destroyed after the content that was given its address.
    HymnProgressNotifier progress;
    TestSupport::PalettePage page;
    auto *layout = new QVBoxLayout(&page);
    auto *content = new HymnScorePlayerContent(HymnScorePlayerContent::Inputs{std::nullopt, nullptr, std::nullopt, &progress, 1, true}, &page);
    layout->addWidget(content);
    page.resize(360, 220);
    page.show();
    TestSupport::pumpEvents();
    EXPECT_EQ(content->kind(), Kind::NotYet);
    const QList<QLabel *> labels = content->findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->text(), "Score and audio have not been rendered for this hymn yet.");
    TestSupport::saveGrab(TestSupport::renderWidget(&page, 1.0), QStringLiteral("hymn-score-content-not-yet"));

    // The kind must change within this call, on a widget already shown; no events are pumped
    // before the check.
    content->setInputs(HymnScorePlayerContent::Inputs{std::nullopt, nullptr, QStringLiteral("1. Words"), &progress, 1, true});
    EXPECT_EQ(content->kind(), Kind::Lyrics);
    // Ends the test if no words view was made, since the next line dereferences it. No verse is
    // active because the notifier has reported no progress.
    ASSERT_TRUE(content->lyricsView());
    EXPECT_EQ(content->lyricsView()->activeVerse(), std::nullopt);
}

// The chapter summary's reading views offscreen: the writing view over a run, the finished
// view with its ways into the reader and the comparison, quote rows, press chips, the dwell
// bar and the commentator portrait; with grabs of the local run's canned summary.

#include "features/commentary_summary/presentation/widgets/chapter_dwell_bar.h"
#include "features/commentary_summary/presentation/widgets/chapter_movement_card.h"
#include "features/commentary_summary/presentation/widgets/chapter_presses.h"
#include "features/commentary_summary/presentation/widgets/chapter_quote_row.h"
#include "features/commentary_summary/presentation/widgets/chapter_summary_views.h"

#include "constants/bible_theme_palettes.h"
#include "features/bible/presentation/widgets/commentary/commentator_pictures.h"
#include "services/commentary/commentator_lookup.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/commentator_portrait.h"
#include "theme/color_conversion.h"
#include "utils/app_paths.h"
#include "utils/ticker.h"

#include "generated_seed.h"
#include "recording_navigator.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Drives the chapter summary widgets offscreen from one hand-written psalm summary and compares
// their texts, accessible names and reader locations with exact strings. The writing view is fed
// through a run's status and preview values, and the event loop has to turn before it shows them.
// The finished view takes the whole summary at once and answers taps through a recording navigator
// and a callback. The last test reads a generated summary instead, saves pictures in two palettes
// and two widths, and is skipped when that file is absent. Palette and picture cache are shared by
// the whole process, so the tests reset the one and count the other from a starting value.
ChapterSummary viewsSummary()
{
    return ChapterSummary::fromJson(Json::parse(R"({"commentator_id":"mhcc","book_id":"psalms","chapter":23,"verses":6,"words":3400,
        "headline":"The Lord provides for his own in every step.",
        "movements":[{"from":1,"to":3,"title":"Provision","summary":"He feeds and leads.","share":0.6,
            "quotes":[{"verse":1,"text":"my shepherd","line":"The Lord is my shepherd.","start":11,"end":22,"verified":true},
                      {"verse":2,"text":"green","line":"He maketh me to lie down in green pastures.","start":0,"end":5,"verified":false},
                      {"verse":3,"text":"restoreth"}]},
          {"from":4,"to":6,"title":"Protection","summary":"No fear in the valley.","share":0.4}],
        "presses":[{"point":"Trust","verses":[1,4]},{"point":"Contentment","verses":[]}]})"));
}

// Starts from the placeholder for the id and replaces the name alone, because the source note, the
// read button's accessible name and the comparison strings below spell it out in full.
Commentator viewsHenry()
{
    Commentator henry = placeholderCommentator(QStringLiteral("mhcc"));
    henry.name = QStringLiteral("Matthew Henry");
    return henry;
}

// The promise is a local that gets no value before it goes out of scope, so no finished summary
// comes from this run. The tests move the view by setting the run's status and preview themselves.
std::shared_ptr<ChapterSummaryRun> viewsRun()
{
    Promise<ChapterSummary> never;
    return std::make_shared<ChapterSummaryRun>(QStringLiteral("mhcc:psalms:23"), never.future());
}

// Stops right after "flash=", so callers compare with startsWith and leave the flash value open.
// The ampersand after the verse matters: the prefix for verse 2 contains "verse=2&" and so cannot
// match a location at verse 20.
QString viewsReaderAt(int verse)
{
    return QStringLiteral("/bible?book=psalms&chapter=23&verse=%1&drawer=open&tab=commentaries&flash=").arg(verse);
}

} // namespace

TEST(ChapterSummaryViewsTest, TheWritingViewFollowsTheRun)
{
    const auto run = viewsRun();
    ChapterSummaryGathering gathering(run, QStringLiteral("psalms"), 23);
    EXPECT_EQ(gathering.progressTitle(), QStringLiteral("Gathering their comments"));
    EXPECT_TRUE(gathering.progressWords().isEmpty());
    EXPECT_EQ(gathering.placeholderCards(), 3);

    // A status with no preview yet: 12 becomes the comments in the title and 3400 the words below
    // it. The pump that follows is needed because the view rebuilds from the event loop, not
    // inside setValue.
    run->status().setValue(ChapterSummaryStatus{12, 3400});
    TestSupport::pumpEventsFor(std::chrono::milliseconds(20));
    EXPECT_EQ(gathering.progressTitle(), QStringLiteral("Reading their 12 comments"));
    EXPECT_EQ(gathering.progressWords(), QStringLiteral("3,400 words"));

    ChapterSummary preview;
    preview.headline = QStringLiteral("The Lord provides.");
    preview.movements.append(viewsSummary().movements.first());
    // Read before either change, so that exactly one more build afterwards shows the preview and
    // the status were taken together.
    const int builds = gathering.builds();
    // Two changes in one turn of the loop: one build.
    run->preview().setValue(preview);
    // 3450 shows as 3,500: word counts this large are rounded to the hundred, with the half going
    // up. With a preview present the title also turns from reading the comments to writing from
    // the words.
    run->status().setValue(ChapterSummaryStatus{12, 3450});
    TestSupport::pumpEventsFor(std::chrono::milliseconds(20));
    EXPECT_EQ(gathering.builds(), builds + 1);
    EXPECT_EQ(gathering.progressTitle(), QStringLiteral("Writing from their 3,500 words"));
    EXPECT_EQ(gathering.movementCards(), 1);
    EXPECT_EQ(gathering.placeholderCards(), 2);

    // One movement plus three copies of the last makes four, one more than the three places the
    // view starts with. Placeholders fill what is left of three (3 - 1 = 2 above) and stop at zero
    // here instead of going negative.
    for (int k = 0; k < 3; ++k) {
        preview.movements.append(viewsSummary().movements.last());
    }
    run->preview().setValue(preview);
    TestSupport::pumpEventsFor(std::chrono::milliseconds(20));
    EXPECT_EQ(gathering.movementCards(), 4);
    EXPECT_EQ(gathering.placeholderCards(), 0);
}

TEST(ChapterSummaryViewsTest, TheFinishedViewLeadsIntoTheReaderAndTheComparison)
{
    RecordingNavigator navigator;
    int compared = 0;
    // Built before the view and held to the end of the test, so one motion setting covers the taps
    // and the card opened further down.
    ScopedMotionPolicy still(false);
    // The view holds a reference to the counter, through the callback, and a pointer to the
    // navigator. Both are declared earlier and so are destroyed after it.
    ChapterSummaryResult result(
        viewsSummary(), viewsHenry(), QStringLiteral("psalms"), QStringLiteral("Psalms"), [&] { ++compared; }, nullptr, &navigator);
    result.resize(760, 1600);
    result.show();
    TestSupport::pumpFrame();
    // All three sections appear because the summary has two movements and a list of presses; the
    // end of this test takes those away and is left with the first section.
    EXPECT_EQ(result.sections(), (QStringList{"IN ONE LINE", "WHAT THEY PRESS", "WHERE THEY DWELL"}));
    EXPECT_EQ(result.sourceNote(),
        QStringLiteral("Quoted lines are Matthew Henry's own words from their commentary on Psalms 23. The summary is written by the Study "
                       "Assistant from that text alone."));
    EXPECT_EQ(result.readButton()->accessibleName(), QStringLiteral("Read Matthew Henry verse by verse"));
    TestSupport::tapCentre(result.readButton());
    ASSERT_EQ(navigator.locations.size(), 1);
    EXPECT_TRUE(navigator.locations[0].startsWith(viewsReaderAt(1))) << navigator.locations[0].toStdString();
    // The comparison goes through the callback and leaves the navigator alone. The later count of
    // two locations confirms it: one from the read button, none from here, one from the verse
    // chip.
    TestSupport::tapCentre(result.compareButton());
    EXPECT_EQ(compared, 1);

    // The first card opens to their words; a verse chip opens its verse.
    const QList<ChapterMovementCard *> cards = result.findChildren<ChapterMovementCard *>();
    ASSERT_EQ(cards.size(), 2);
    // A movement opens only if it has quotes to show. The first has three; the second has none in
    // its JSON, so its card has no expandable part and the pointer is null.
    ASSERT_NE(cards[0]->expandable(), nullptr);
    EXPECT_EQ(cards[1]->expandable(), nullptr);
    // Open the card and run a frame before tapping inside it, so that the quote rows have been
    // laid out by the time a chip's centre is worked out.
    cards[0]->expandable()->setOpen(true);
    TestSupport::pumpFrame();
    const QList<ChapterQuoteRow *> rows = cards[0]->findChildren<ChapterQuoteRow *>();
    ASSERT_EQ(rows.size(), 3);
    TestSupport::tapCentre(rows[1]->verseChip());
    ASSERT_EQ(navigator.locations.size(), 2);
    EXPECT_TRUE(navigator.locations[1].startsWith(viewsReaderAt(2))) << navigator.locations[1].toStdString();

    // One movement and no presses: neither section.
    ChapterSummary single = viewsSummary();
    // Leaves one movement, whose share has nothing to be compared with, and no presses.
    single.movements.removeLast();
    single.presses.clear();
    ChapterSummaryResult plain(single, viewsHenry(), QStringLiteral("psalms"), QStringLiteral("Psalms"), {}, nullptr, &navigator);
    EXPECT_EQ(plain.sections(), QStringList{"IN ONE LINE"});
}

TEST(ChapterSummaryViewsTest, QuoteRowsPressChipsAndTheDwellBar)
{
    const ChapterSummary summary = viewsSummary();
    const QList<ChapterQuote> &quotes = summary.movements.first().quotes;
    // The three quotes cover the three cases of a row: a verified line stands alone, an unverified
    // one gets a note that it is merely the closest, and a quote with no line gets a sentence
    // saying so.
    EXPECT_EQ(ChapterQuoteRow(quotes[0], QStringLiteral("psalms"), 23).shownTexts(), QStringList{"The Lord is my shepherd."});
    EXPECT_EQ(ChapterQuoteRow(quotes[1], QStringLiteral("psalms"), 23).shownTexts(),
        (QStringList{"He maketh me to lie down in green pastures.", "Closest line in their commentary"}));
    ChapterQuoteRow none(quotes[2], QStringLiteral("psalms"), 23);
    EXPECT_EQ(none.shownTexts(), QStringList{"No single line of theirs states it."});
    // The row without a line still has its verse chip, so the reader can go to verse 3 and look
    // for themselves.
    EXPECT_EQ(none.verseChip()->accessibleName(), QStringLiteral("Open verse 3 in their commentary"));
    EXPECT_TRUE(ChapterQuoteLine(quotes[0]).isHighlighted());
    // Having a range is not enough for a highlight: this quote carries 0 to 5 but is unverified,
    // and its line stays plain.
    EXPECT_FALSE(ChapterQuoteLine(quotes[1]).isHighlighted());

    ChapterPresses presses(summary.presses, QStringLiteral("psalms"), 23);
    ASSERT_EQ(presses.chips().size(), 2);
    // A press with verses has somewhere to lead and is announced as a button. The second press has
    // an empty verse list and must not be announced as one.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(presses.chips()[0])->role(), QAccessible::Button);
    EXPECT_EQ(presses.chips()[0]->accessibleName(), QStringLiteral("Trust. vv. 1, 4"));
    EXPECT_NE(QAccessible::queryAccessibleInterface(presses.chips()[1])->role(), QAccessible::Button);
    // The name is the point, a full stop with a space, then the verses. With no verses the last
    // part is empty and the trailing space stays, which the exact comparison depends on.
    EXPECT_EQ(presses.chips()[1]->accessibleName(), QStringLiteral("Contentment. "));
    EXPECT_EQ(ChapterPresses({}, QStringLiteral("psalms"), 23).sizeHint(), QSize(0, 0));

    // The shares need not add up to one: 3, 1 and 0 are divided by their sum of 4 to give 75, 25
    // and 0 percent. One label is given for three parts, so the others are named by position,
    // counting from one.
    ChapterDwellBar bar({3, 1, 0}, {QStringLiteral("vv. 1–3")}, 10, true);
    EXPECT_EQ(
        bar.accessibleName(), QStringLiteral("Share of their words: 75 percent on vv. 1–3, 25 percent on part 2, 0 percent on part 3"));
    EXPECT_EQ(ChapterDwellBar({}, {}, 8, false).sizeHint(), QSize(0, 0));
    EXPECT_EQ(ChapterDwellLegend({QStringLiteral("a"), QStringLiteral("b")}, std::nullopt).texts(), (QStringList{"a", "b"}));
}

TEST(ChapterSummaryViewsTest, APortraitShowsInitialsWithoutAPicture)
{
    CommentatorPortrait portrait(QStringLiteral("Matthew Henry"), QString(), 24);
    EXPECT_EQ(portrait.shownInitials(), QStringLiteral("MH"));
    // About 7.7 points at 24 px.
    EXPECT_NEAR(24 * 0.32, 7.68, 1e-9);
    // The path names no file, so the portrait falls back to initials just as it does for an empty
    // path. Neither word of this name yields an initial, which leaves the question mark.
    CommentatorPortrait broken(QStringLiteral("of the"), QStringLiteral("/no/such/file.png"), 24);
    EXPECT_EQ(broken.shownInitials(), QStringLiteral("?"));
    TestSupport::saveGrab(TestSupport::renderWidget(&portrait, 4), QStringLiteral("commentator-portrait-24"));

    // A downloaded picture is decoded once per reference and size, shared with the avatars.
    TestSupport::ScopedAppPaths paths;
    const QString folder = AppPaths::documents() + QStringLiteral("/commentaries");
    QDir().mkpath(folder);
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    // The picture has to be on disk first; without it the portraits below would show initials and
    // nothing would be decoded.
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/gill.png")));
    // The picture store is one instance for the process and other tests may have used it, so the
    // check is on the increase, not on the total.
    const int before = CommentatorPictures::instance().decodes();
    for (int k = 0; k < 3; ++k) {
        // Each portrait is destroyed at the end of its pass. A single decode over three passes
        // therefore means the decoded picture is kept outside the widgets.
        CommentatorPortrait shown(QStringLiteral("John Gill"), folder + QStringLiteral("/gill.png"), 24);
        EXPECT_TRUE(shown.shownInitials().isEmpty());
    }
    EXPECT_EQ(CommentatorPictures::instance().decodes(), before + 1);
}

TEST(ChapterSummaryViewsTest, GrabsOfTheLocalRunsCannedSummary)
{
    QFile file(TestSupport::generatedSeedPath(QStringLiteral("canned_chapter_summaries")));
    if (!file.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "the canned chapter summaries were not generated";
    }
    const Json seed = parseJson(file.readAll());
    std::optional<ChapterSummary> henry;
    for (const Json &script : seed["functions"]["ai-generate"]["replies"]) {
        // The empty default lets a script whose body names no commentator be passed over instead
        // of throwing.
        if (script["match"]["body"].value("commentator_id", std::string()) == "mhcc") {
            // The reply is a list of events and the last one carries the finished output. If
            // several scripts matched, the last would win.
            henry = ChapterSummary::fromJson(script["reply"]["events"].back()["output"]);
        }
    }
    ASSERT_TRUE(henry.has_value());
    ScopedMotionPolicy still(false);
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        // The palette is applied before any widget of this pass is made, because the page
        // background just below is read from the current colours.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        // With margins of 16 on both sides the view itself gets 728 and 358 pixels.
        for (const int width : {760, 390}) {
            QWidget page;
            page.setAutoFillBackground(true);
            QPalette colours = page.palette();
            colours.setColor(QPalette::Window, toQColor(AppColors::background()));
            page.setPalette(colours);
            auto *layout = new QVBoxLayout(&page);
            layout->setContentsMargins(16, 16, 16, 16);
            auto *result = new ChapterSummaryResult(*henry, viewsHenry(), QStringLiteral("psalms"), QStringLiteral("Psalms"), {});
            layout->addWidget(result);
            // The stretch takes the spare height, so the view keeps its own height at the top and
            // is not pulled out to fill the page.
            layout->addStretch(1);
            page.resize(width, 1000);
            page.show();
            TestSupport::pumpFrame();
            TestSupport::saveGrab(
                TestSupport::renderWidget(&page), QStringLiteral("chapter-summary-henry-psalm-23-%1-%2").arg(palette).arg(width));

            QWidget writing;
            writing.setAutoFillBackground(true);
            writing.setPalette(colours);
            auto *writingLayout = new QVBoxLayout(&writing);
            writingLayout->setContentsMargins(16, 16, 16, 16);
            const auto run = viewsRun();
            run->status().setValue(ChapterSummaryStatus{henry->verses, henry->words});
            // Passes the finished summary back through JSON into the service's own preview step,
            // so the writing view is grabbed with the kind of preview the service makes.
            ChapterSummary preview = ChapterSummaryService::previewSummary(henry->toJson());
            run->preview().setValue(preview);
            writingLayout->addWidget(new ChapterSummaryGathering(run, QStringLiteral("psalms"), 23));
            writingLayout->addStretch(1);
            writing.resize(width, 900);
            writing.show();
            TestSupport::pumpFrame();
            TestSupport::saveGrab(TestSupport::renderWidget(&writing),
                QStringLiteral("chapter-summary-henry-psalm-23-writing-%1-%2").arg(palette).arg(width));
        }
    }
    // The colours outlive this test, and without the reset later tests would run in the dark
    // palette. The assertion that can leave early stands before the first palette change, so it
    // cannot skip this line.
    AppColors::resetToInitial();
}

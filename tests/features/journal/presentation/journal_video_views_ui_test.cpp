// The journal's video views: the link dialog's checks, the link bar, opening a video, and
// the suggested-sermons block over rows the local backend was seeded with (no curated list
// ships), with thumbnails from a fake fetch.

#include "features/journal/presentation/widgets/journal_suggested_sermons.h"

#include "app/app_theme.h"
#include "backend_test_fixture.h"
#include "features/journal/presentation/widgets/journal_youtube_dialog.h"
#include "features/journal/presentation/widgets/journal_youtube_link_bar.h"
#include "services/assets/asset_source.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/external_link.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Maps a sermon's source to its tradition, by which the block groups its rails. The map is static
// because deps() hands out its address, which has to stay valid as long as any view uses it.
const QHash<QString, QString> &videoViewChannels()
{
    static const QHash<QString, QString> channels{{QStringLiteral("Reformed Seminary"), QStringLiteral("Reformed")},
        {QStringLiteral("Lutheran Hour"), QStringLiteral("Lutheran")}, {QStringLiteral("Orthodox Parish"), QStringLiteral("Orthodox")},
        {QStringLiteral("Cathedral Talks"), QStringLiteral("Catholic")}};
    return channels;
}

// Stands in for the thumbnail download. The colour is derived from the address, so one video gets
// the same still each time and different videos can mostly be told apart in a grab. The remainder
// by 360 keeps the hue within the range QColor accepts.
Task<std::optional<QImage>> videoViewStill(QString url)
{
    // One video's still never arrives, as a failed fetch.
    if (url.contains(QStringLiteral("failedaaaaa"))) {
        co_return std::nullopt;
    }
    QImage image(320, 180, QImage::Format_RGB32);
    const int hue = int(qHash(url) % 360);
    image.fill(QColor::fromHsv(hue, 120, 150));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawLine(0, 180, 320, 0);
    co_return image;
}

// One row of the suggested sermons table, with the video given as a full watch address and the
// passage left blank. Rows with a higher order value come first in the block.
Json videoViewRow(const QString &id, const QString &title, const QString &speaker, const QString &source, const QString &kind, int order)
{
    return Json{{"url", ss(QStringLiteral("https://www.youtube.com/watch?v=") + id)}, {"title", ss(title)}, {"speaker", ss(speaker)},
        {"source", ss(source)}, {"passage", ""}, {"kind", ss(kind)}, {"sort_order", order}};
}

// Grabs to look at (VELLUMAR_JOURNAL_GRABS set): in the app's palette and style sheet, as
// the window shows them.
bool journalGrabs()
{
    // True for a variable that is unset as well as for one set to nothing. Past this point the
    // function also changes the application's look, which is why tests call it only where their
    // grabs begin.
    if (qEnvironmentVariableIsEmpty("VELLUMAR_JOURNAL_GRABS")) {
        return false;
    }
    AppTheme::build()->applyToApplication();
    return true;
}

// Seeding has to come before block(), because a view loads its rows from the emulator on its own.
// Tests then call settle() before they read the view. The preferences, assets and backend are
// declared before the window, so they outlive the views inside it.
class JournalVideoViewsTest : public BackendTest
{
protected:
    JournalVideoViewsTest()
        : backend(makeClient(secrets))
    { }

    // Seeds count rows whose details follow from i. For "Lutheran Hour" and i = 1 the id is
    // "l0000000001", eleven characters like a real video id, the title ends in "sermon 2" and the
    // speaker is "Preacher 1". Every third row from the first has no speaker, every fourth is a
    // documentary. Order values fall from startOrder, so rows are listed in the order they were
    // seeded. Ids begin with the source's first letter, so two sources seeded together need
    // different ones.
    void seedTradition(const QString &source, int count, int startOrder = 1000)
    {
        for (int i = 0; i < count; ++i) {
            const QString id = QStringLiteral("%1%2").arg(source.left(1).toLower()).arg(i, 10, 10, QLatin1Char('0'));
            emulator.seed("journal_suggested_sermons",
                videoViewRow(id, QStringLiteral("%1 sermon %2").arg(source).arg(i + 1),
                    i % 3 == 0 ? QString() : QStringLiteral("Preacher %1").arg(i), source,
                    i % 4 == 0 ? QStringLiteral("documentary") : QStringLiteral("sermon"), startOrder - i));
        }
    }

    JournalSermonViewDeps deps()
    {
        JournalSermonViewDeps made;
        made.fetch = [](QString url) { return videoViewStill(std::move(url)); };
        made.channels = &videoViewChannels();
        // A fixed seed makes the choice of leading cards the same on every run.
        made.seed = 20260101;
        return made;
    }

    // Reads through the emulator with an asset source that was given nothing, so whatever the
    // block shows comes from the seeded rows. Each block gets a loader of its own, but all share
    // the fixture's preferences.
    SuggestedSermonsLoader loader()
    {
        SuggestedSermonsDeps made;
        made.prefs = &prefs;
        made.clock = &clock;
        made.backend = BackendReader{backend.get(), &scheduler};
        made.assets = &assets;
        return SuggestedSermonsLoader(SuggestedSermonsLoader::kAssetPath, made);
    }

    // The page becomes the parent and owns the view. Picks are written down by title in picked.
    // The view is still loading when this returns.
    JournalSuggestedSermons *block(QSet<QString> excluded = {}, QString title = QStringLiteral("Start with a Sermon/Christian video"))
    {
        auto *made = new JournalSuggestedSermons([this](SuggestedSermon sermon) { picked.append(sermon.title); }, std::move(title),
            std::move(excluded), loader(), deps(), window.page);
        return made;
    }

    // Waits for the load and then lets pending events run, so that the rows are built. A failed
    // ASSERT leaves only this helper, not the test that called it, and it works only in a function
    // returning void.
    static void settle(JournalSuggestedSermons *view)
    {
        ASSERT_TRUE(TestSupport::waitFor([view] { return view->loaded(); }));
        TestSupport::pumpEvents();
    }

    std::unique_ptr<SupabaseClient> backend;
    MemoryPreferenceStore prefs;
    FakeAssetSource assets;
    NavigatorWindow window{QSize(1400, 900)};
    QStringList picked;
};

} // namespace

TEST_F(JournalVideoViewsTest, TheDialogRefusesOtherLinksKeepsItsErrorAndAnswersTheTrimmedLink)
{
    // The task stays pending while the dialog is open and is awaited only at the end, when it
    // yields the accepted link.
    auto asking = showJournalYoutubeDialog(window.page);
    TestSupport::pumpEvents();
    auto *dialog = window.navigator.findChild<_YoutubeDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->errorText());
    // The first has no scheme and the second has the wrong one; the right host alone is not
    // enough. The dialog stays open after each refusal.
    for (const char *refused : {"youtube.com/watch?v=dQw4w9WgXcQ", "ftp://www.youtube.com/watch?v=dQw4w9WgXcQ"}) {
        dialog->field()->setText(QString::fromUtf8(refused));
        dialog->summarizeButton()->click();
        EXPECT_EQ(dialog->errorText(), QStringLiteral("Enter a valid YouTube link.")) << refused;
    }
    // Typing leaves the error where it is.
    dialog->field()->setText(QStringLiteral("https://"));
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Enter a valid YouTube link."));
    // Grabbed here because the dialog is still open and showing its error; the accepted link below
    // closes it.
    if (journalGrabs()) {
        for (const int width : {430, 1400}) {
            window.navigator.resize(width, 900);
            window.frames.advance(std::chrono::milliseconds(400));
            TestSupport::pumpEvents();
            TestSupport::saveGrab(TestSupport::renderWidget(&window.navigator), QStringLiteral("journal-link-dialog-%1").arg(width));
        }
    }
    // Another site carrying the site's host in its query passes; the ingest decides.
    const QString link = QStringLiteral("  https://example.org/go?to=YOUTUBE.com/watch  ");
    dialog->field()->setText(link);
    // Return in the field has to submit just as the button does.
    TestSupport::sendKey(dialog->field(), Qt::Key_Return);
    EXPECT_EQ(runTask(std::move(asking)), link.trimmed());
}

TEST_F(JournalVideoViewsTest, TheLinkBarShowsTheShortLinkAndOpeningChecksTheAddress)
{
    JournalYoutubeLinkBar bar(QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ"), window.page);
    EXPECT_EQ(bar.shownLink(), QStringLiteral("youtube.com/watch?v=dQw4w9WgXcQ"));

    QList<QUrl> opened;
    bool accept = true;
    // The opener is shared by the whole process, and the lambda refers to this test's local
    // variables. The previous one is kept and put back below, before those variables go out of
    // scope.
    const ExternalLinkOpener previous = setExternalLinkOpener(ExternalLinkOpener{[](const QUrl &) { return true; },
        [&](const QUrl &url) {
            opened.append(url);
            return accept;
        }});
    // Puts the message's timing on the test's scheduler, so it does not vanish by itself before it
    // is read.
    SnackHost::of(window.page).setScheduler(&scheduler);
    runTask(openJournalYoutube(window.page, QStringLiteral("https://youtu.be/dQw4w9WgXcQ"), 95));
    ASSERT_EQ(opened.size(), 1);
    // The start of 95 seconds is added to the address as "?t=95s". The later calls pass no start.
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://youtu.be/dQw4w9WgXcQ?t=95s")));
    EXPECT_FALSE(SnackHost::of(window.page).isShowing());

    // A stored link that is no web address never reaches the browser.
    auto refused = openJournalYoutube(window.page, QStringLiteral("file:///etc/passwd"));
    TestSupport::pumpEvents();
    // Still the one address from before: the file link was turned down ahead of the opener.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(SnackHost::of(window.page).currentText(), QStringLiteral("Couldn't open the video."));
    SnackHost::hideCurrent(window.page);
    runTask(std::move(refused));
    // A browser that does not take it: the same message.
    accept = false;
    auto declined = openJournalYoutube(window.page, QStringLiteral("https://youtu.be/dQw4w9WgXcQ"));
    TestSupport::pumpEvents();
    EXPECT_EQ(SnackHost::of(window.page).currentText(), QStringLiteral("Couldn't open the video."));
    SnackHost::hideCurrent(window.page);
    runTask(std::move(declined));
    setExternalLinkOpener(previous);

    if (journalGrabs()) {
        for (const int width : {430, 1400}) {
            bar.show();
            // 32 less than the window, with the bar moved in by 16, leaves an even margin on both
            // sides: 398 pixels of bar in a window of 430.
            bar.resize(width - 32, bar.height());
            bar.move(16, 16);
            window.navigator.resize(width, bar.height() + 32);
            TestSupport::pumpEvents();
            TestSupport::saveGrab(TestSupport::renderWidget(&window.navigator), QStringLiteral("journal-link-bar-%1").arg(width));
        }
    }
}

TEST_F(JournalVideoViewsTest, TheBlockTakesNoRoomUntilItHasSermonsAndNeverShowsOrthodoxOnes)
{
    // Only rows that must not be shown, so the load succeeds and still leaves the block with
    // nothing.
    seedTradition(QStringLiteral("Orthodox Parish"), 4);
    JournalSuggestedSermons *view = block();
    EXPECT_TRUE(view->isHidden());
    // The block is hidden before loading too, so the checks below mean something only once the
    // load is known to be over.
    settle(view);
    EXPECT_TRUE(view->loaded());
    EXPECT_TRUE(view->isHidden());
    EXPECT_TRUE(view->_visible().isEmpty());
    EXPECT_EQ(view->rows(), nullptr);
}

TEST_F(JournalVideoViewsTest, RailsLeadAVariedHandfulAndTheSheetListsTheWholeTradition)
{
    // The order values of the groups do not overlap: 3000 down to 2976, 2000 down to 1998, 1000
    // down to 997. That fixes the order of the rails.
    seedTradition(QStringLiteral("Reformed Seminary"), 25, 3000);
    seedTradition(QStringLiteral("Lutheran Hour"), 3, 2000);
    seedTradition(QStringLiteral("Cathedral Talks"), 4, 1000);
    // An eleventh-hour extra for the third rail: its still fails to load and its order value of 1
    // puts it last.
    emulator.seed("journal_suggested_sermons",
        videoViewRow(QStringLiteral("failedaaaaa"), QStringLiteral("A still that never comes"), QString(),
            QStringLiteral("Cathedral Talks"), QStringLiteral("lecture"), 1));
    JournalSuggestedSermons *view = block();
    settle(view);
    ASSERT_FALSE(view->isHidden());
    ASSERT_NE(view->rows(), nullptr);
    const QList<_SermonRail *> rails = view->rows()->rails();
    ASSERT_EQ(rails.size(), 3);
    EXPECT_EQ(rails[0]->tradition(), QStringLiteral("Reformed"));
    // The count covers the whole tradition, while the rail itself shows at most ten cards. A
    // shorter tradition, such as the three below, shows all it has.
    EXPECT_EQ(rails[0]->count(), 25);
    EXPECT_EQ(rails[0]->cards().size(), 10);
    EXPECT_EQ(rails[1]->tradition(), QStringLiteral("Lutheran"));
    EXPECT_EQ(rails[1]->count(), 3);
    EXPECT_EQ(rails[1]->cards().size(), 3);
    // Four seeded rows and the one whose still fails: a video without a picture is still listed.
    EXPECT_EQ(rails[2]->count(), 5);

    // Cards: the speaker, or the source when there is none; the kind's badge.
    for (JournalSermonTraditionCard *card : rails[0]->cards()) {
        const SuggestedSermon &sermon = card->sermon();
        EXPECT_EQ(card->footerText(), sermon.speaker.isEmpty() ? sermon.source : sermon.speaker);
        if (sermon.kind == QStringLiteral("documentary")) {
            EXPECT_EQ(card->badgeText(), QStringLiteral("Doc"));
            EXPECT_EQ(card->badgeColor(), Color::rgb(0xB9C0CC));
        } else {
            EXPECT_EQ(card->badgeText(), QStringLiteral("Sermon"));
            EXPECT_EQ(card->badgeColor(), Color::rgb(0xE0A63C));
        }
    }
    // Stills are fetched asynchronously, so the card exists before its picture does.
    ASSERT_TRUE(TestSupport::waitFor([&] { return rails[0]->cards()[0]->still()->showsThumbnail(); }));
    EXPECT_EQ(rails[0]->cards()[0]->still()->thumbnailAddress()->right(14), QStringLiteral("/mqdefault.jpg"));

    // The lead stays when the journal rebuilds the block's list.
    QStringList leadBefore;
    for (JournalSermonTraditionCard *card : rails[0]->cards()) {
        leadBefore.append(card->sermon().title);
    }
    // Hides the first Lutheran video, taking that rail from 3 to 2. The rows are rebuilt for this,
    // so from here on rails are read through view->rows() again and not from the list taken
    // earlier.
    view->setExcludedIds({QStringLiteral("l0000000000")});
    ASSERT_EQ(view->rows()->rails()[1]->count(), 2);
    QStringList leadAfter;
    for (JournalSermonTraditionCard *card : view->rows()->rails()[0]->cards()) {
        leadAfter.append(card->sermon().title);
    }
    // Same cards in the same order: a change in one rail must not reshuffle another under the
    // reader's eyes.
    EXPECT_EQ(leadAfter, leadBefore);

    TestSupport::tapCentre(view->rows()->rails()[1]->cards()[0]);
    EXPECT_EQ(picked.size(), 1);

    if (journalGrabs()) {
        TestSupport::pumpEvents();
        for (const int width : {430, 1400}) {
            view->setFixedWidth(width - 32);
            view->adjustSize();
            view->move(16, 16);
            window.navigator.resize(width, view->height() + 32);
            TestSupport::pumpEvents();
            TestSupport::saveGrab(TestSupport::renderWidget(&window.navigator), QStringLiteral("journal-sermon-block-%1").arg(width));
        }
        // Back to the starting size, so the sheet below opens in the same window with or without
        // grabs.
        window.navigator.resize(1400, 900);
    }

    view->rows()->rails()[0]->seeAllButton()->click();
    TestSupport::pumpEvents();
    QList<SermonPickRow *> rows = window.navigator.findChildren<SermonPickRow *>();
    // All 25 rows, not just the ten on the rail. This is an ASSERT because the lines below index
    // into the list.
    ASSERT_EQ(rows.size(), 25);
    // An empty speaker: the byline is the source alone.
    EXPECT_EQ(rows[0]->bylineText(), QStringLiteral("Reformed Seminary"));
    EXPECT_EQ(rows[1]->bylineText(), QStringLiteral("Preacher 1 · Reformed Seminary"));
    if (journalGrabs()) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return rows[0]->findChild<_Still *>()->showsThumbnail(); }));
        for (const int width : {430, 1400}) {
            window.navigator.resize(width, 900);
            window.frames.advance(std::chrono::milliseconds(400));
            TestSupport::pumpEvents();
            TestSupport::saveGrab(TestSupport::renderWidget(&window.navigator), QStringLiteral("journal-tradition-sheet-%1").arg(width));
        }
    }
    // A row closes the sheet, then picks.
    TestSupport::tapCentre(rows[2]);
    TestSupport::pumpEvents();
    EXPECT_EQ(picked.size(), 2);
    EXPECT_EQ(picked.last(), QStringLiteral("Reformed Seminary sermon 3"));
    // One route left is the page itself, which shows that the sheet has closed.
    EXPECT_EQ(window.navigator.routes().size(), 1);
}

TEST_F(JournalVideoViewsTest, ExcludedVideosAreHiddenBelowTheEntriesButOfferedOnTheEmptyJournal)
{
    seedTradition(QStringLiteral("Lutheran Hour"), 3);
    // Leaves out the row seeded with i = 1, so two of the three remain. The second block reads the
    // same rows with nothing excluded and offers all three: exclusion belongs to a block, not to
    // the loaded list.
    JournalSuggestedSermons *below = block({QStringLiteral("l0000000001")});
    JournalSuggestedSermons *empty = block({}, QStringLiteral("Or start with a Sermon/Christian video"));
    settle(below);
    settle(empty);
    EXPECT_EQ(below->_visible().size(), 2);
    EXPECT_EQ(empty->_visible().size(), 3);
}

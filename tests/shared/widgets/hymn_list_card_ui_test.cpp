// The row every list of hymns shows, with its play button and offline control: the chips
// and lines, the play button that pauses the playing hymn without a spinner and ignores
// store changes about other hymns, and the download, update and removal of a hymn over the
// local backend.

#include "shared/widgets/hymn_list_card.h"

#include "bootstrap/feature_views.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/connectivity/connectivity_store.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_download_service.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_card_play_button.h"
#include "shared/widgets/hymn_download_button.h"
#include "shared/widgets/hymn_leading_thumb.h"
#include "shared/widgets/hymn_topic_chips.h"
#include "shared/widgets/hymn_tradition_chip.h"
#include "shared/widgets/navigator_test_page.h"
#include "utils/app_paths.h"

#include "backend_test_fixture.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QDir>
#include <QFontMetricsF>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::waitFor;
using namespace std::chrono_literals;

namespace {

// Only the id and title are set; a test that needs an author, a year or a version sets it on the
// returned hymn before placing the card.
Hymn cardHymn(const QString &id, const QString &title)
{
    Hymn hymn;
    hymn.id = id;
    hymn.title = title;
    return hymn;
}

class HymnListCardTest : public BackendTest
{
protected:
    HymnListCardTest()
    {
        // The download tests read the catalogue row and the files from the local backend, so the
        // sign-in and the seeding come before any card is placed.
        signInAsServiceClient();
        installFeatureViews();
        root.page->setLayout(new QVBoxLayout);
        for (const char *file : {"choir.mp3", "piano.mp3", "piano-choir.mp3", "organ.mp3", "score.svg", "score.map.json"}) {
            emulator.putObject(QStringLiteral("hymns"), QStringLiteral("h1/") + QLatin1String(file), QByteArray("bytes of ") + file);
        }
        // The row's version 2 is what a download records, and each address has to name an object
        // stored in the loop above, or that step of the download finds no file.
        emulator.seed(QStringLiteral("hymn_catalog"),
            Json::array({Json{{"id", "h1"}, {"title", "Abide with Me"}, {"version", 2}, {"hymnal_tradition", "anglican"},
                {"audio_url_choir", ss(url("h1/choir.mp3"))}, {"audio_url_piano", ss(url("h1/piano.mp3"))},
                {"audio_url_piano_choir", ss(url("h1/piano-choir.mp3"))}, {"audio_url_organ", ss(url("h1/organ.mp3"))},
                {"score_svg_url", ss(url("h1/score.svg"))}, {"score_map_url", ss(url("h1/score.map.json"))}}}));
    }

    // The bucket name is part of the address, so `path` is the same key that putObject was given,
    // such as "h1/choir.mp3".
    QString url(const QString &path) const { return emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/hymns/") + path; }

    // The layout makes the page the card's owner, so tests keep plain pointers. The frame pumped
    // here lays the card out before a test clicks it or reads its sizes.
    HymnListCard *place(const Hymn &hymn, QStringList traditions = {}, QStringList topics = {})
    {
        auto *card = new HymnListCard(hymn, traditions, topics, HymnListCardDeps{&playback, &downloads, &connectivity, &service});
        root.page->layout()->addWidget(card);
        pumpFrame();
        return card;
    }

    // Returns the dialog on show, or null when there is none. Advancing 400 ms lets the opening
    // transition run first. A dialog answered earlier may still hang in the navigator's object
    // tree, so a match by name alone is not enough and visibility decides.
    QWidget *removeDialog()
    {
        pumpFrame();
        root.frames.advance(400ms);
        for (QWidget *open : root.navigator.findChildren<QWidget *>(QStringLiteral("RemoveHymnDownloadDialog"))) {
            if (open->isVisible()) {
                return open;
            }
        }
        return nullptr;
    }

    // Buttons are found by object name, which is the label itself. A failed ASSERT here leaves
    // only this helper, not the calling test, so the caller's own checks still run afterwards. The
    // last frames let the dialog close before the test goes on, so that the next click reaches the
    // card.
    void answer(const QString &label)
    {
        QWidget *open = removeDialog();
        ASSERT_TRUE(open);
        EXPECT_EQ(open->findChild<QLabel *>(QStringLiteral("AlertTitle"))->text(), QStringLiteral("Remove download?"));
        auto *action = open->findChild<QPushButton *>(label);
        ASSERT_TRUE(action) << qPrintable(label);
        action->click();
        pumpFrame();
        root.frames.advance(400ms);
        pumpFrame();
    }

    QString folder(const QString &id) const { return AppPaths::documents() + QStringLiteral("/hymn_downloads/") + id; }

    // The order of these members matters: each store or service takes a pointer to one declared
    // above it. `root` comes last, so it is destroyed first, and the cards it owns go while the
    // stores they point to still exist.
    MemoryPreferenceStore prefs;
    DownloadedHymnsStore downloads{&prefs};
    // Kept as a pointer so that a test can change the connection kinds after the service has been
    // built on it.
    FakeConnectivitySource *source = new FakeConnectivitySource();
    ConnectivityService connectivityService{source};
    ConnectivityStore connectivity{&connectivityService};
    HymnAudioPlaybackStore playback;
    HymnDownloadService service{HymnDownloadDeps{BackendReader{client.get(), &scheduler}, &downloads}};
    NavigatorWindow root;
};

} // namespace

TEST_F(HymnListCardTest, ShowsTheTraditionChipTheMetaLineOnlyWhenThereIsOneAndThreeTopicsWithTheRestCounted)
{
    Hymn plain = cardHymn(QStringLiteral("p"), QStringLiteral("Plain Hymn"));
    HymnListCard *bare = place(plain);
    // With no author, year or meter the list holds the title alone, not an empty second line.
    EXPECT_EQ(bare->lines(), QStringList{QStringLiteral("Plain Hymn")});
    EXPECT_FALSE(bare->traditionChip());
    EXPECT_FALSE(bare->topicChips());

    Hymn full = cardHymn(QStringLiteral("f"), QStringLiteral("Amazing Grace"));
    full.author = QStringLiteral("John Newton");
    full.yearWritten = 1779;
    full.meter = QStringLiteral("CM");
    HymnListCard *card = place(full, {QStringLiteral("african_american")},
        {QStringLiteral("grace"), QStringLiteral("prayer"), QStringLiteral("unknown-topic"), QStringLiteral("worship"),
            QStringLiteral("faith")});
    EXPECT_EQ(card->lines(), (QStringList{QStringLiteral("Amazing Grace"), QStringLiteral("John Newton · 1779 · Meter CM")}));
    ASSERT_TRUE(card->traditionChip());
    EXPECT_EQ(card->traditionChip()->label(), QStringLiteral("African American"));
    ASSERT_TRUE(card->topicChips());
    // Five topics go in and four labels come out: three topics and a counter. The unknown topic is
    // left out before counting, so four known ones less three shown gives "+1"; had it counted,
    // the label would be "+2".
    EXPECT_EQ(card->topicChips()->labels().size(), 4);
    EXPECT_EQ(card->topicChips()->labels().last(), QStringLiteral("+1"));
    // No picture is served for these, so the tinted tile shows.
    EXPECT_FALSE(card->thumb()->showsPicture());
    // The meta line's gap is there only with the line: the bare card is lower.
    EXPECT_LT(bare->sizeHint().height(), card->sizeHint().height());
}

// A grid narrowed by the now-playing panel: the title wraps and cuts at words, never
// inside one ("Chri" over "st").
TEST_F(HymnListCardTest, ANarrowCardCutsItsTitleAtAWord)
{
    const QString title = QStringLiteral("Christ the Lord Is Risen Today, Alleluia");
    HymnListCard *card = place(cardHymn(QStringLiteral("n"), title));
    const ElidedTextLabel *shownTitle = nullptr;
    // The card holds several elided labels. text() gives the whole title however much of it is
    // drawn, so it identifies the right one at any width.
    for (const ElidedTextLabel *label : card->findChildren<ElidedTextLabel *>()) {
        if (label->text() == title) {
            shownTitle = label;
        }
    }
    ASSERT_NE(shownTitle, nullptr);
    const QStringList words = title.split(QLatin1Char(' '));
    int wrapped = 0;
    // Steps through 27 widths from 420 down to 160, so that the line breaks and the ellipsis fall
    // at many different places in the title.
    for (int width = 420; width >= 160; width -= 10) {
        SCOPED_TRACE(width);
        root.navigator.resize(width, 600);
        pumpFrame();
        const QStringList lines = shownTitle->shownLines();
        // Narrower than its first word and the ellipsis, a title can only be cut inside it.
        if (shownTitle->width() < QFontMetricsF(fontPx(15, QFont::Bold)).horizontalAdvance(QStringLiteral("Christ\u2026"))) {
            continue;
        }
        // Counts the widths with more than one line. Without this the word check could pass on
        // single-line titles and prove nothing about wrapping.
        wrapped += lines.size() > 1 ? 1 : 0;
        for (const QString &line : lines) {
            QString bare = line;
            // The ellipsis is attached to the last word kept, so it comes off before the
            // comparison; otherwise "Risen…" would not be found among the title's words.
            if (bare.endsWith(QChar(0x2026))) {
                bare.chop(1);
            }
            // Title and lines are both split at spaces only, so "Today," keeps its comma on both
            // sides and still matches.
            for (const QString &word : bare.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                EXPECT_TRUE(words.contains(word)) << lines.join(QStringLiteral(" / ")).toStdString();
            }
        }
    }
    EXPECT_GT(wrapped, 0) << "some widths wrap the title";
}

TEST_F(HymnListCardTest, PlayOnThePlayingHymnPausesWithoutASpinnerAndOtherHymnsNeverRepaintIt)
{
    HymnTrack track;
    // The track and the first card share the id "h1", which is what ties them together; the second
    // card's "h2" must stay on play.
    track.id = QStringLiteral("h1");
    track.title = QStringLiteral("Abide with Me");
    track.kind = HymnTrack::kHymn;
    playback.setCurrentTrack(track);
    playback.setPlaying(true);
    HymnListCard *card = place(cardHymn(QStringLiteral("h1"), QStringLiteral("Abide with Me")));
    HymnListCard *other = place(cardHymn(QStringLiteral("h2"), QStringLiteral("Other")));
    HymnCardPlayButton *button = card->playButton();
    EXPECT_TRUE(button->showsPause());
    EXPECT_FALSE(other->playButton()->showsPause());

    // Paints still due from placing the cards are flushed here, so the counts below start from a
    // settled state.
    pumpFrame();
    const int otherPaints = other->playButton()->paints();
    const int ownPaints = button->paints();
    // Five position reports, from 250 to 1250 ms, go through the same store the buttons follow. A
    // position changes nothing a button draws, so neither count may move, not even on the playing
    // hymn's card.
    for (int i = 1; i <= 5; ++i) {
        playback.setPosition(std::chrono::milliseconds(i * 250));
    }
    pumpFrame();
    EXPECT_EQ(other->playButton()->paints(), otherPaints);
    EXPECT_EQ(button->paints(), ownPaints);

    QTest::mouseClick(button, Qt::LeftButton);
    // Read straight after the click, before events are pumped, so a spinner shown even briefly
    // would be caught.
    EXPECT_FALSE(button->starting()) << "pausing the playing hymn shows no spinner";
    // The store may report the pause later than the click, so the test waits for it before looking
    // at the icon.
    ASSERT_TRUE(waitFor([&] { return !playback.isPlaying(); }));
    EXPECT_FALSE(button->showsPause());
    EXPECT_FALSE(button->findChild<CircularProgress *>()->isVisible());
}

TEST_F(HymnListCardTest, ADownloadFillsItsRingAndEndsWithTheCheckThenAnUpdateIsOfferedForANewerVersion)
{
    // The third recording waits, so that the ring stands at two of five steps meanwhile.
    emulator.injectFault(Json{{"match", {{"path_re", "piano-choir\\.mp3$"}}}, {"action", {{"type", "delay_head_ms"}, {"ms", 800}}}});
    Hymn hymn = cardHymn(QStringLiteral("h1"), QStringLiteral("Abide with Me"));
    hymn.version = 2;
    HymnListCard *card = place(hymn, {QStringLiteral("anglican")});
    HymnDownloadButton *button = card->downloadButton();
    EXPECT_EQ(button->mode(), HymnDownloadMode::offer);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Download for offline"));

    QTest::mouseClick(button, Qt::LeftButton);
    // The mode changes within the click itself, without waiting for the backend's first answer.
    EXPECT_EQ(button->mode(), HymnDownloadMode::spinner);
    EXPECT_EQ(button->size(), QSize(36, 36));
    auto *ring = button->findChild<CircularProgress *>();
    ASSERT_TRUE(ring);
    EXPECT_FALSE(ring->fraction()) << "turning without a value before the first report";
    // Two of five steps is 0.4. The delayed file holds the ring there for about 800 ms, long
    // enough for the polling to see it; the tolerance allows for rounding in the division.
    ASSERT_TRUE(waitFor([&] { return ring->fraction() && std::abs(*ring->fraction() - 0.4) < 1e-9; }));
    // The longer limit leaves room for the injected delay and the files after it.
    ASSERT_TRUE(waitFor([&] { return button->mode() == HymnDownloadMode::downloaded; }, 10s));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Downloaded · tap to remove"));
    EXPECT_TRUE(downloads.isDownloaded(QStringLiteral("h1")));

    // The catalogue moves on to version 3: the same download now offers the update.
    hymn.version = 3;
    // The card takes its hymn when it is built, so a second card carries version 3 while the store
    // still holds the download made at version 2. The difference between the two is what turns the
    // check into an update.
    HymnListCard *newer = place(hymn, {QStringLiteral("anglican")});
    EXPECT_EQ(newer->downloadButton()->mode(), HymnDownloadMode::update);
    EXPECT_EQ(newer->downloadButton()->toolTip(), QStringLiteral("Update available · tap to update"));
    // Without a catalogue version (the now-playing views) it only offers the removal.
    HymnDownloadButton plain(QStringLiteral("h1"), 24, HymnDownloadButtonDeps{&downloads, &connectivity, &service});
    EXPECT_EQ(plain.mode(), HymnDownloadMode::downloaded);
}

TEST_F(HymnListCardTest, ADownloadThatYieldsNothingReturnsToTheOffer)
{
    // No catalogue row has this id, so the download ends with nothing to store and without an
    // error to show.
    HymnListCard *card = place(cardHymn(QStringLiteral("missing"), QStringLiteral("No Row")));
    QTest::mouseClick(card->downloadButton(), Qt::LeftButton);
    // The click has already moved the button to its spinner, so waiting for the offer means
    // waiting for the end of the attempt, not seeing the state before it.
    ASSERT_TRUE(waitFor([&] { return card->downloadButton()->mode() == HymnDownloadMode::offer; }));
    EXPECT_FALSE(downloads.isDownloaded(QStringLiteral("missing")));
}

TEST_F(HymnListCardTest, AFailedDownloadStaysOnTheRowUntilATapTriesAgain)
{
    // A file where the downloads folder belongs: the hymn's folder cannot be made.
    QDir().mkpath(AppPaths::documents());
    QFile blocker(AppPaths::documents() + QStringLiteral("/hymn_downloads"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // Only the file's existence matters, so it stays empty. It is closed here because some
    // platforms refuse to remove an open file, and the test removes it later.
    blocker.close();
    HymnListCard *card = place(cardHymn(QStringLiteral("h1"), QStringLiteral("Abide with Me")));
    HymnDownloadButton *button = card->downloadButton();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return button->failure().has_value(); }));
    // A failure has no mode of its own: the button goes back to the offer, and the reason is found
    // in failure() and the tool tip.
    EXPECT_EQ(button->mode(), HymnDownloadMode::offer);
    EXPECT_TRUE(button->toolTip().startsWith(QStringLiteral("Download failed: "))) << qPrintable(button->toolTip());
    EXPECT_TRUE(button->toolTip().endsWith(QStringLiteral(" · tap to try again")));
    EXPECT_TRUE(button->isEnabled());

    // The folder can be made again: the same tap now downloads it.
    ASSERT_TRUE(QFile::remove(blocker.fileName()));
    QTest::mouseClick(button, Qt::LeftButton);
    // The new attempt clears the old failure at once, so the tool tip does not keep an outdated
    // reason while the download runs.
    EXPECT_FALSE(button->failure());
    ASSERT_TRUE(waitFor([&] { return button->mode() == HymnDownloadMode::downloaded; }, 10s));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Downloaded · tap to remove"));
}

TEST_F(HymnListCardTest, RemovalAsksFirstCancelKeepsTheDownloadAndRemoveDeletesFolderAndEntry)
{
    HymnListCard *card = place(cardHymn(QStringLiteral("h1"), QStringLiteral("Abide with Me")));
    QTest::mouseClick(card->downloadButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return card->downloadButton()->mode() == HymnDownloadMode::downloaded; }, 10s));
    // Confirms the folder is there first, so that its absence at the end is the work of the
    // removal.
    ASSERT_TRUE(QDir(folder(QStringLiteral("h1"))).exists());

    QTest::mouseClick(card->downloadButton(), Qt::LeftButton);
    answer(QStringLiteral("Cancel"));
    // Cancelling must leave both halves of a download, the store's entry and the folder on disk.
    EXPECT_TRUE(downloads.isDownloaded(QStringLiteral("h1")));
    EXPECT_TRUE(QDir(folder(QStringLiteral("h1"))).exists());

    QTest::mouseClick(card->downloadButton(), Qt::LeftButton);
    answer(QStringLiteral("Remove"));
    ASSERT_TRUE(waitFor([&] { return !downloads.isDownloaded(QStringLiteral("h1")); }));
    // The folder is checked without a further wait: by the time the entry is gone the files must
    // be gone too.
    EXPECT_FALSE(QDir(folder(QStringLiteral("h1"))).exists());
    EXPECT_EQ(card->downloadButton()->mode(), HymnDownloadMode::offer);

    // Offline, a hymn that is not on the device offers nothing and takes no room.
    source->setKinds(QList<ConnectionKind>{});
    // Lets the connectivity change travel through the service and the store to the button.
    QCoreApplication::processEvents();
    EXPECT_EQ(card->downloadButton()->mode(), HymnDownloadMode::hidden);
    EXPECT_EQ(card->downloadButton()->sizeHint(), QSize(0, 0));
    // isVisibleTo asks whether the button itself is hidden within the card, whatever the state of
    // the window around it.
    EXPECT_FALSE(card->downloadButton()->isVisibleTo(card));
}

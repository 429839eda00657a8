// Starting a document's narration, the listen button and its pill, and the three players
// that follow it, over the base player store (scripted, no sound device).

#include "features/confessions/application/confession_narration_availability.h"
#include "features/confessions/presentation/confession_narration_launcher.h"
#include "features/confessions/presentation/widgets/confession_listen_button.h"
#include "features/confessions/presentation/widgets/confession_now_playing_sheet.h"
#include "features/confessions/presentation/widgets/desktop_confession_now_playing.h"

#include "services/audio/hymn_audio_playback_store.h"
#include "shared/widgets/reader_rail_player.h"
#include "test_support.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QSlider>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// Builds one chapter whose sections carry two different wordings, so a test can tell from a label
// which one was read. With zero sections the chapter is still there, but empty.
ConfessionDocument narratedDocument(int sections = 3, const QString &abbreviation = QStringLiteral("NC"))
{
    ConfessionDocument document;
    document.meta.id = QStringLiteral("nicene-creed");
    document.meta.title = QStringLiteral("Nicene Creed");
    document.meta.abbreviation = abbreviation;
    document.meta.tradition = QStringLiteral("Ecumenical");
    document.meta.period = QStringLiteral("Early Church");
    ConfessionChapter chapter;
    chapter.number = 1;
    for (int i = 0; i < sections; ++i) {
        ConfessionSection section;
        section.id = QStringLiteral("nc-%1").arg(i + 1);
        section.chapter = 1;
        section.label = QStringLiteral("Article %1").arg(i + 1);
        section.text = QStringLiteral("We believe in article %1.").arg(i + 1);
        section.modernText = QStringLiteral("Modern article %1.").arg(i + 1);
        chapter.sections.append(section);
    }
    document.chapters = {chapter};
    return document;
}

// Turns a future into the Task that the launch expects. The future is taken by value, so the
// suspended coroutine holds its own copy while the test keeps the promise.
Task<ConfessionAudioQueue> queueFrom(SharedFuture<ConfessionAudioQueue> future)
{
    co_return co_await future;
}

Task<std::optional<QString>> noArtwork(QString)
{
    co_return std::nullopt;
}

Task<ConfessionAudioQueue> failingQueue(ConfessionDocument, bool)
{
    throw StateError(QStringLiteral("storage unreachable"));
    // Never reached, but it makes the function a coroutine: the error is then kept in the Task and
    // surfaces when awaited, instead of being thrown at the call.
    co_return {};
}

// One pass may not be enough, since a step that resumes in one pass can post the event that drives
// the next.
void settleNarration()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Supplies the launch's three lookups from plain fields, so a test steers a launch by setting
// these before it clicks. The lambdas hold a pointer to the fixture, so a launch must not be used
// after it.
struct NarrationLaunchFixture : ::testing::Test
{
    ConfessionNarrationLaunch launch()
    {
        ConfessionNarrationLaunch launch;
        launch.audio = &audio;
        launch.resolveQueue = [this](ConfessionDocument, bool modern) {
            // Records every request for a queue with the wording asked for, so the list shows both
            // how often and for what the storage was asked.
            asked << modern;
            Promise<ConfessionAudioQueue> promise;
            // Copies of a promise share one state: fulfilling the copy kept in the list completes
            // the future returned below. Without holding, the future is already complete when
            // handed out.
            if (holdQueue)
                held.append(promise);
            else
                promise.setValue(answer);
            return queueFrom(promise.future());
        };
        launch.resolveArtwork = [](QString id) { return noArtwork(std::move(id)); };
        launch.hasNarration = [this](QString id) { return narrationOf(std::move(id), narrated); };
        return launch;
    }

    // Takes the flag by value, so an answer reflects the flag at the moment of the question; a
    // later change reaches only later questions.
    static Task<bool> narrationOf(QString, bool narrated) { co_return narrated; }

    bool narrated = true;

    HymnAudioPlaybackStore audio;
    // The leading flag says whether the queue is the modern narration. False here means that even
    // a request for the modern wording is answered with the original recording.
    ConfessionAudioQueue answer{false, {"file:///nc-1.mp3", "file:///nc-2.mp3", "file:///nc-3.mp3"}};
    bool holdQueue = false;
    QList<Promise<ConfessionAudioQueue>> held;
    QList<bool> asked;
};

TEST_F(NarrationLaunchFixture, AskingForModernWordingWithoutModernNarrationPlaysTheOriginalAndShowsThePill)
{
    const ConfessionDocument document = narratedDocument();
    ConfessionListenButton button(document, true, audio, launch());
    EXPECT_FALSE(button.showsPill());
    EXPECT_EQ(button.circle()->objectName(), QStringLiteral("confession-listen-circle"));

    button.circle()->click();
    settleNarration();
    // The request was for the modern wording, yet the track id below has no "::modern" suffix: the
    // id follows the queue that came back, not the wording asked for.
    EXPECT_EQ(asked, QList<bool>{true});
    ASSERT_TRUE(audio.track());
    EXPECT_EQ(audio.track()->id, QStringLiteral("confession:nicene-creed"));
    EXPECT_EQ(audio.track()->author, QStringLiteral("Ecumenical · Early Church"));
    EXPECT_EQ(audio.track()->queue.size(), 3);
    EXPECT_TRUE(button.showsPill());
    EXPECT_EQ(button.pill()->objectName(), QStringLiteral("confession-listen-pill"));
    EXPECT_EQ(button.pill()->labelButton()->text(), QStringLiteral("NC"));
    EXPECT_EQ(button.pill()->labelButton()->accessibleName(), QStringLiteral("NC. Open full player"));

    // The wording switch launches again after this turn; the same first source keeps the
    // loaded track playing.
    button.setUseModern(false);
    settleNarration();
    // The second entry proves that the switch did launch again, so the unchanged track is not
    // merely the result of nothing happening.
    EXPECT_EQ(asked, (QList<bool>{true, false}));
    EXPECT_EQ(audio.track()->id, QStringLiteral("confession:nicene-creed"));

    // Stopping from the pill turns it back into the round button.
    button.pill()->stopButton()->click();
    // No settling is needed here: the store clears its track and the button swaps its face within
    // the click itself.
    EXPECT_FALSE(audio.track());
    EXPECT_FALSE(button.showsPill());
}

// A document whose catalogue row gives no narration (or that no catalogue hosts, or that
// is not downloaded) asks the storage for nothing: the button is muted and says so.
TEST_F(NarrationLaunchFixture, ADocumentWithoutNarrationMutesTheButtonAndAsksTheStorageForNothing)
{
    narrated = false;
    const ConfessionDocument document = narratedDocument();
    ConfessionListenButton button(document, false, audio, launch());
    // The button learns through a task whether there is narration, so its muted state can be read
    // only after the events have run.
    settleNarration();
    EXPECT_TRUE(button.narrationUnavailable());
    EXPECT_EQ(button.circle()->toolTip(), kConfessionNarrationUnavailable);

    button.circle()->click();
    settleNarration();
    EXPECT_TRUE(asked.isEmpty()) << "no queue is resolved";
    EXPECT_FALSE(audio.track());
    EXPECT_FALSE(button.showsPill());

    // The app's own answer: a document no catalogue lists and no download holds, as without
    // a backend, has none.
    ConfessionNarrationLaunch appsOwn = launch();
    appsOwn.hasNarration = {};
    EXPECT_FALSE(runTask(confessionLaunchHasNarration(appsOwn, QStringLiteral("nicene-creed"))));
    // The start reports that there is nothing to play before it resolves a queue, which is why the
    // list of requests stays empty.
    EXPECT_EQ(runTask(startConfessionNarration(&button, document, false, appsOwn)), ConfessionNarrationStart::unavailable);
    EXPECT_TRUE(asked.isEmpty());

    narrated = true;
    // The earlier button asked while the flag was false, so a new one is built to put the question
    // again.
    ConfessionListenButton narratedButton(document, false, audio, launch());
    settleNarration();
    EXPECT_FALSE(narratedButton.narrationUnavailable());
}

TEST_F(NarrationLaunchFixture, TheRoundButtonStaysForEveryOtherTrackAndAnEmptyAbbreviationShowsTheTitle)
{
    // A null abbreviation, so that the pill has to fall back to the title at the end of this test.
    ConfessionListenButton button(narratedDocument(3, QString()), false, audio, launch());
    const QList<HymnTrack> others{
        HymnTrack::confession("confession:apostles-creed", "Apostles' Creed", std::nullopt, std::nullopt, {"a"}),
        HymnTrack::bibleChapter("bible:kjv:john", "John", "KJV", "john", {"j"}, 1),
        HymnTrack::letter("letter:augustine-1", "Letter", std::nullopt, std::nullopt, {"l"}),
    };
    for (const HymnTrack &track : others) {
        audio.setCurrentTrack(track);
        EXPECT_FALSE(button.showsPill()) << track.id.toStdString();
    }
    HymnTrack hymn;
    // This id merely begins like the document's own, and the kind is hymn. A loose prefix
    // comparison would wrongly show the pill.
    hymn.id = QStringLiteral("confession:nicene-creed-hymn");
    hymn.kind = HymnTrack::kHymn;
    audio.setCurrentTrack(hymn);
    EXPECT_FALSE(button.showsPill());

    // The "::modern" suffix still means the same document, so either wording brings up the pill.
    audio.setCurrentTrack(HymnTrack::confession("confession:nicene-creed::modern", "Nicene Creed", std::nullopt, std::nullopt, {"m"}));
    EXPECT_TRUE(button.showsPill());
    EXPECT_EQ(button.pill()->labelButton()->text(), QStringLiteral("Nicene Creed"));
}

TEST_F(NarrationLaunchFixture, AViewGoneBeforeTheQueueIsReadyHandsNothingAndTheLaterLaunchWins)
{
    // From here on queues stay open until the test fulfils them, which lets it act between the
    // click and the answer.
    holdQueue = true;
    // Held by pointer so that the button can be destroyed in the middle of its launch.
    auto button = std::make_unique<ConfessionListenButton>(narratedDocument(), false, audio, launch());
    button->circle()->click();
    button.reset();
    // Taking the first entry relies on the click having asked for the queue at once, with no turn
    // of the event loop between. It also empties the list, so the next count covers only the two
    // taps that follow.
    held.takeFirst().setValue(answer);
    settleNarration();
    EXPECT_FALSE(audio.track());

    // Two taps before either queue is ready: each hands its own track, the later last.
    ConfessionListenButton again(narratedDocument(), false, audio, launch());
    again.circle()->click();
    again.circle()->click();
    ASSERT_EQ(held.size(), 2);
    // Entry 1 belongs to the second tap and is fulfilled first; entry 0, from the first tap,
    // follows. The track that stays is the one handed over last, here the original wording.
    held[1].setValue(ConfessionAudioQueue{true, {"file:///modern-1.mp3"}});
    held[0].setValue(answer);
    settleNarration();
    ASSERT_TRUE(audio.track());
    EXPECT_EQ(audio.track()->id, QStringLiteral("confession:nicene-creed"));

    // A document without sections asks for nothing.
    ConfessionListenButton empty(narratedDocument(0), false, audio, launch());
    // Drops the requests of the launches above, so that the final check speaks for the empty
    // document alone.
    asked.clear();
    empty.circle()->click();
    settleNarration();
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(NarrationLaunchFixture, AFailedLaunchIsLoggedAndLeavesThePlayerAsItWas)
{
    // A track is loaded beforehand, so "unchanged" can be told apart from "cleared".
    audio.setCurrentTrack(HymnTrack::confession("confession:other", "Other", std::nullopt, std::nullopt, {"o"}));
    ConfessionNarrationLaunch failing = launch();
    failing.resolveQueue = [](ConfessionDocument document, bool modern) { return failingQueue(std::move(document), modern); };
    ConfessionListenButton button(narratedDocument(), false, audio, failing);
    // The capture must exist before the click, or the line could be written before anyone listens.
    LogCapture log;
    button.circle()->click();
    settleNarration();
    // Comparing the whole list demands exactly one line: the failure is reported once, and as an
    // error nobody caught.
    EXPECT_EQ(
        log.linesStartingWith("[uncaught] [ConfessionNarration]"), QStringList{"[uncaught] [ConfessionNarration]: storage unreachable"});
    ASSERT_TRUE(audio.track());
    EXPECT_EQ(audio.track()->id, QStringLiteral("confession:other"));
}

// Loads tracks straight into the store, without button or launch. The default queue of three
// matches the three sections of the default document, so queue index and section line up.
struct NarrationPlayersFixture : ::testing::Test
{
    void load(const QString &id, int queueLength = 3, const std::optional<QString> &author = QStringLiteral("Ecumenical"))
    {
        QStringList queue;
        for (int i = 0; i < queueLength; ++i)
            queue << QStringLiteral("file:///%1.mp3").arg(i);
        audio.setCurrentTrack(HymnTrack::confession(id, "Nicene Creed", author, std::nullopt, queue));
    }

    HymnAudioPlaybackStore audio;
};

TEST_F(NarrationPlayersFixture, TheSheetOffersSectionsInsideTheQueueAndClosesWhenTheNarrationStops)
{
    // The track is loaded before the sheet is built, so the sheet must read the current state and
    // not just wait for a change.
    load("confession:nicene-creed");
    ConfessionNowPlayingSheet sheet(narratedDocument(), audio);
    int closes = 0;
    sheet.setOnClose([&] { ++closes; });
    ASSERT_TRUE(sheet.sectionLine());
    EXPECT_EQ(sheet.sectionLine()->label(), QStringLiteral("Article 1 · We believe in article 1."));
    EXPECT_FALSE(sheet.transport()->previousSection()->isEnabled());
    EXPECT_TRUE(sheet.transport()->nextSection()->isEnabled());

    // Index 9 lies past the queue of three and counts as the last item, index 2. That is why the
    // label shows article 3 and the step back below lands on 1.
    audio.setQueueIndex(9);
    EXPECT_EQ(sheet.sectionLine()->label(), QStringLiteral("Article 3 · We believe in article 3."));
    EXPECT_TRUE(sheet.transport()->previousSection()->isEnabled());
    EXPECT_FALSE(sheet.transport()->nextSection()->isEnabled());
    sheet.transport()->previousSection()->click();
    EXPECT_EQ(audio.queueIndex(), 1);

    // A position past the duration puts the slider at its end.
    audio.setDuration(20s);
    audio.setPosition(25s);
    EXPECT_EQ(sheet.scrubber()->slider()->value(), sheet.scrubber()->slider()->maximum());
    // The slider counts milliseconds: 20 s makes 20000.
    EXPECT_EQ(sheet.scrubber()->slider()->maximum(), 20000);

    // The modern track's section line reads the modern wording.
    load("confession:nicene-creed::modern");
    audio.setQueueIndex(1);
    EXPECT_EQ(sheet.sectionLine()->label(), QStringLiteral("Article 2 · Modern article 2."));

    audio.stopAndClear();
    // Stopping does not close the sheet within the same call. The callback comes with a later turn
    // of the event loop and runs once.
    EXPECT_EQ(closes, 0);
    settleNarration();
    EXPECT_EQ(closes, 1);
}

TEST_F(NarrationPlayersFixture, AOneSectionDocumentOffersNeitherSectionButtonAndABlankAuthorKeepsItsLine)
{
    load("confession:nicene-creed", 1, std::nullopt);
    ConfessionNowPlayingSheet sheet(narratedDocument(1), audio);
    sheet.setOnClose([] {});
    EXPECT_FALSE(sheet.transport()->previousSection()->isEnabled());
    EXPECT_FALSE(sheet.transport()->nextSection()->isEnabled());
    const QList<RailTitleText *> texts = sheet.titleRow()->findChildren<RailTitleText *>();
    // Guards the index below. The title comes first among the children and the author line second;
    // for a missing author that line holds one space.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[1]->text(), QStringLiteral(" "));
}

TEST_F(NarrationPlayersFixture, TheRailPlayerIsActiveOnlyForThisDocument)
{
    // Built before any track is loaded; the same player then has to follow each change in the
    // store.
    ConfessionRailPlayer rail(narratedDocument(), false, audio);
    EXPECT_FALSE(rail.isActiveLayout());
    load("confession:apostles-creed");
    EXPECT_FALSE(rail.isActiveLayout());
    load("confession:nicene-creed::modern");
    EXPECT_TRUE(rail.isActiveLayout());
}

// The document counterpart of the queue adapter above: the load ends when the test fulfils its
// promise.
Task<ConfessionDocument> desktopLoad(SharedFuture<ConfessionDocument> future)
{
    co_return co_await future;
}

TEST_F(NarrationPlayersFixture, TheDesktopBodyLoadsADocumentOncePerIdAndWithoutItOffersNoSections)
{
    QList<Promise<ConfessionDocument>> loads;
    QStringList asked;
    // Every call adds one id and one promise, so the entries at the same position in both lists
    // belong together. The lists are declared before the body and so outlive it.
    const auto loader = [&](QString id) {
        asked << id;
        loads.append(Promise<ConfessionDocument>());
        return desktopLoad(loads.last().future());
    };
    load("confession:nicene-creed");
    DesktopConfessionNowPlaying body(audio, loader);
    EXPECT_EQ(asked, QStringList{"nicene-creed"});
    EXPECT_FALSE(body.sectionLine());
    EXPECT_FALSE(body.transport()->previousSection()->isEnabled());
    EXPECT_FALSE(body.transport()->nextSection()->isEnabled());
    // Playing needs only the track, whereas stepping by section needs the loaded document.
    EXPECT_TRUE(body.transport()->playPause()->isEnabled());

    loads[0].setValue(narratedDocument());
    settleNarration();
    ASSERT_TRUE(body.sectionLine());
    EXPECT_TRUE(body.transport()->nextSection()->isEnabled());

    // The other wording of the same document reuses the load and reads its own words.
    load("confession:nicene-creed::modern");
    // Both track ids reduce to "nicene-creed" once prefix and suffix are taken off, so no second
    // load starts.
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(body.sectionLine()->label(), QStringLiteral("Article 1 · Modern article 1."));

    // Another document whose load fails: no section line, no section buttons.
    load("confession:apostles-creed");
    EXPECT_EQ(asked, (QStringList{"nicene-creed", "apostles-creed"}));
    loads[1].setException(std::make_exception_ptr(StateError(QStringLiteral("missing"))));
    settleNarration();
    // The queue still has three items, but without its document there are no sections to offer,
    // and nothing of the previous document remains.
    EXPECT_FALSE(body.sectionLine());
    EXPECT_FALSE(body.transport()->nextSection()->isEnabled());
}

} // namespace

// The two letter download controls over memory stores: one letter's text and narration
// button as the connectivity and the stores have it, its removal question, and the
// app-wide narration button as the records and a scripted narration run have it.

#include "features/letters/presentation/widgets/letter_download_buttons.h"

#include "features/letters/application/letter_download_service.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "services/connectivity/connectivity_service.h"
#include "services/connectivity/connectivity_store.h"
#include "services/letters/downloaded_letter.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "services/letters/downloaded_letters_store.h"
#include "services/letters/letter_data_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"

#include "test_support.h"

#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Builds the stored form of a letter as JSON. A null bodyId leaves the body out, which is enough
// for the text button. With one given, the body has an id of its own that may differ from the
// letter's, and narration is looked up under that id.
DownloadedLetter downloadedLetter(const char *id, const char *bodyId)
{
    DownloadedLetter letter;
    letter.raw = Json{{"id", id}, {"title", "To the Philippians"}, {"author", "Polycarp"}, {"tradition", "Early Church"}};
    if (bodyId) {
        letter.raw["body"] = Json{{"id", bodyId}, {"title", "T"}, {"author", "Polycarp"},
            {"sections", Json::array({Json{{"id", "s1"}, {"paragraphs", Json::array({"Polycarp and the elders"})}}})}};
    }
    letter.sizeBytes = 120;
    return letter;
}

// The record's id is the key the audio store is asked for, so it must be the id of the letter's
// body for the button to find it.
DownloadedLetterAudio narrationRecord(const QString &bodyId)
{
    DownloadedLetterAudio record;
    record.id = bodyId;
    record.clipCount = 2;
    record.sizeBytes = 2048;
    return record;
}

// Stands in for the removal dialog: it notes the question and answers at once. The first two
// parameters are bound beforehand and the button supplies the other two. The list is reached by
// pointer and must outlive the task.
Task<bool> answerRemoval(bool confirmed, QStringList *asked, QWidget *, QString message)
{
    *asked << message;
    co_return confirmed;
}

// The same for the app-wide button, whose question passes no message, so the number of askings is
// counted instead.
Task<bool> answerDownload(bool confirmed, int *asked, QWidget *)
{
    ++*asked;
    co_return confirmed;
}

// Holds one letter button's surroundings in memory. The members are built in declaration order and
// destroyed in reverse, so a store or service must stay below whatever it points to: both letter
// stores keep a pointer to prefs, and connectivity one to service. Moving a member up would hand
// out an object not yet built.
class LetterDownloadButtonTest : public ::testing::Test
{
protected:
    // The download service gets no data service here, so it serves the tests that remove or just
    // look. Tests that really start a download build their own service and swap it in.
    LetterDownloadButtonTest()
        : source(new FakeConnectivitySource)
        , service(source)
        , connectivity(&service)
        , letters(&prefs)
        , audio(&prefs)
        , downloads(LetterDownloadServiceDeps{nullptr, &letters, nullptr})
    {
        // Both stores are initialized before a test body runs, so the tests can put records and
        // read them straight away.
        runTask(letters.initialize());
        runTask(audio.initialize());
    }

    // Offline is reported as a list holding ConnectionKind::none, not as an empty list. The events
    // are pumped so that the change has reached the connectivity store and the buttons before the
    // caller checks them.
    void setOnline(bool online)
    {
        source->setKinds(online ? QList<ConnectionKind>{ConnectionKind::wifi} : QList<ConnectionKind>{ConnectionKind::none});
        TestSupport::pumpEvents();
    }

    // The confirm argument is the answer the removal question will get. The result points into the
    // fixture, so the buttons built from it must not outlive the test.
    LetterDownloadDeps deps(bool confirm = true)
    {
        using namespace std::placeholders;
        LetterDownloadDeps out;
        out.downloads = &letters;
        out.audio = &audio;
        out.connectivity = &connectivity;
        out.service = &downloads;
        // The answer and the list are fixed now; the two placeholders take the widget and the
        // message from the button when it asks.
        out.confirmRemoval = std::bind(answerRemoval, confirm, &asked, _1, _2);
        return out;
    }

    // Kept as a plain pointer next to the service so that setOnline can still change the reported
    // connection.
    FakeConnectivitySource *source;
    ConnectivityService service;
    ConnectivityStore connectivity;
    MemoryPreferenceStore prefs;
    DownloadedLettersStore letters;
    DownloadedLetterAudioStore audio;
    LetterDownloadService downloads;
    // Every removal question asked in the test, in order. Comparing the whole list also proves how
    // often the question was put.
    QStringList asked;
};

} // namespace

TEST_F(LetterDownloadButtonTest, OfflineADownloadedTextKeepsItsCheckAndCanBeRemovedAndAMissingOneTakesNoRoom)
{
    setOnline(false);
    // Stops the test if the change did not get through, since the expectations below hold for the
    // offline look alone.
    ASSERT_FALSE(connectivity.online());
    runTask(letters.put(downloadedLetter("philippians", nullptr)));
    LetterDownloadButton kept(QStringLiteral("philippians"), LetterDownloadPart::text, 22.0, deps());
    LetterDownloadButton missing(QStringLiteral("smyrna"), LetterDownloadPart::text, 22.0, deps());

    EXPECT_EQ(kept.iconName(), QStringLiteral("check_circle"));
    EXPECT_EQ(kept.toolTip(), QStringLiteral("Text downloaded · tap to remove"));
    // A 22 px glyph with 12 px added gives 34.
    EXPECT_EQ(kept.sizeHint(), QSize(34, 34));
    EXPECT_TRUE(missing.iconName().isEmpty());
    // Offline, a missing text can be neither fetched nor removed, so the button hides and also
    // claims no size.
    EXPECT_EQ(missing.sizeHint(), QSize(0, 0));
    EXPECT_TRUE(missing.isHidden());

    // Removing asks first; the removed text leaves the button hidden while offline.
    runTask(kept.press());
    EXPECT_EQ(asked, QStringList{LetterDownloadButton::removalMessage(LetterDownloadPart::text)});
    EXPECT_FALSE(letters.isDownloaded(QStringLiteral("philippians")));
    EXPECT_TRUE(kept.isHidden());

    // Online again: the download icon in its place.
    setOnline(true);
    // The button was not rebuilt: it follows the connectivity store and comes back by itself.
    EXPECT_EQ(kept.iconName(), QStringLiteral("arrow_circle_down_outlined"));
    EXPECT_EQ(kept.toolTip(), QStringLiteral("Download text for offline"));
    EXPECT_FALSE(kept.isHidden());
}

TEST_F(LetterDownloadButtonTest, TheNarrationButtonChecksTheBodyIdOfTheDownloadedTextAndCancellingKeepsIt)
{
    setOnline(true);
    // The letter's id and its body's id differ on purpose, and the text has to be stored first,
    // because the button learns the body id from it.
    runTask(letters.put(downloadedLetter("philippians", "polycarp-philippians")));
    LetterDownloadButton button(QStringLiteral("philippians"), LetterDownloadPart::audio, 22.0, deps(false));
    EXPECT_EQ(button.iconName(), QStringLiteral("headphones_outlined"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Download narration"));

    // A record under the letter's own id is not its narration; one under the body's is.
    runTask(audio.put(narrationRecord(QStringLiteral("philippians"))));
    // The record just stored uses the letter's id, which must not count.
    EXPECT_FALSE(button.isDownloaded());
    runTask(audio.put(narrationRecord(QStringLiteral("polycarp-philippians"))));
    // The button was built before either record existed, so it has to read the audio store anew.
    EXPECT_TRUE(button.isDownloaded());
    EXPECT_EQ(button.iconName(), QStringLiteral("headphones"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Narration downloaded · tap to remove"));

    // These deps answer no, so the question is put once and the record must still be there
    // afterwards.
    runTask(button.press());
    EXPECT_EQ(asked,
        QStringList{QStringLiteral("The narration will be removed. The letter stays readable offline, and you can download the audio "
                                   "again anytime.")});
    EXPECT_TRUE(audio.isDownloaded(QStringLiteral("polycarp-philippians")));
}

TEST_F(LetterDownloadButtonTest, ADownloadThatThrowsClearsTheSpinnerAndPassesTheErrorOn)
{
    setOnline(true);
    // An installed collection whose letter does not decode: reading the library throws.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"letters":[{"id":5,"title":[]}]})");
    // Closing writes out the buffered bytes, so the library finds the complete file when it reads
    // the path.
    file.close();
    MemoryPreferenceStore storagePrefs;
    LetterStorageService storage(LetterStorageDeps{&storagePrefs, nullptr, nullptr});
    runTask(storage.initialize());
    LetterCollectionManifestEntry entry;
    entry.id = QStringLiteral("broken");
    entry.author = QStringLiteral("Nobody");
    entry.dataPath = path;
    entry.installedAt = 1;
    runTask(storage.install(entry));
    // The services form a chain: failing reads through data, data through storage. Each is
    // declared after the one it points to, so none is left with a dangling pointer when the test
    // ends.
    LetterDataService data(LetterDataDeps{&storage, &letters, nullptr});
    LetterDownloadService failing(LetterDownloadServiceDeps{&data, &letters, nullptr});
    // A copy of the fixture's deps with the service replaced; stores, connectivity and question
    // stay the same.
    LetterDownloadDeps withFailure = deps();
    withFailure.service = &failing;
    // A 20 px glyph: its button is 32 square, the spinner's box 34.
    LetterDownloadButton button(QStringLiteral("philippians"), LetterDownloadPart::text, 20.0, withFailure);

    // Collects the button's size at each change, which shows the spinner's coming and going
    // although the press is over before anything can be checked.
    QList<QSize> shapes;
    QObject::connect(&button, &LetterDownloadButton::sizeChanged, [&] { shapes << button.sizeHint(); });
    // The exception has to come out of the press task itself. If the button swallowed it, callers
    // could not tell that the download failed.
    EXPECT_ANY_THROW(runTask(button.press()));
    // The spinner's box while it ran, then the download icon again.
    EXPECT_EQ(shapes, (QList<QSize>{QSize(34, 34), QSize(32, 32)}));
    // The busy state must be cleared on the failing path too, or the button would go on spinning
    // with no download behind it.
    EXPECT_FALSE(button.isBusy());
    EXPECT_EQ(button.iconName(), QStringLiteral("arrow_circle_down_outlined"));
    EXPECT_FALSE(letters.isDownloaded(QStringLiteral("philippians")));
}

TEST_F(LetterDownloadButtonTest, ALetterWithoutNarrationSaysSo)
{
    setOnline(true);
    // Storage is initialized but nothing is installed, so the library has no letter called
    // "nowhere" and no narration to offer for it.
    MemoryPreferenceStore storagePrefs;
    LetterStorageService storage(LetterStorageDeps{&storagePrefs, nullptr, nullptr});
    runTask(storage.initialize());
    LetterDataService data(LetterDataDeps{&storage, &letters, nullptr});
    LetterDownloadService unknown(LetterDownloadServiceDeps{&data, &letters, nullptr});
    LetterDownloadDeps withService = deps();
    withService.service = &unknown;
    NavigatorWindow window;
    // The page is the button's parent: it owns the button, and its snack host is where the message
    // is looked for.
    auto *button = new LetterDownloadButton(QStringLiteral("nowhere"), LetterDownloadPart::audio, 22.0, withService, window.page);
    runTask(button->press());
    // Lets the snack appear before its text is read.
    TestSupport::pumpEvents();
    EXPECT_EQ(SnackHost::of(window.page).currentText(), QStringLiteral("No narration has been recorded for this letter."));
    EXPECT_FALSE(button->isBusy());
    // Unlike the broken collection above, this ends without an exception: the user is told, and no
    // empty record is left in the store.
    EXPECT_EQ(audio.count(), 0);
}

TEST_F(LetterDownloadButtonTest, TheRemovalQuestionsWording)
{
    EXPECT_EQ(LetterDownloadButton::removalMessage(LetterDownloadPart::text),
        QStringLiteral("This letter will no longer be available offline. You can download it again anytime."));
    // The beginning is enough here, as the cancelling test compares the whole narration message.
    EXPECT_TRUE(
        LetterDownloadButton::removalMessage(LetterDownloadPart::audio).startsWith(QStringLiteral("The narration will be removed.")));
}

namespace {

// The script and the state of a narration run, shared by the functions below through a pointer. It
// must outlive the controller and any bundle still waiting.
struct ScriptedRun
{
    QList<LetterCollectionManifestEntry> manifest;
    // The number of bundle calls started, which also decides whether a call finishes at once or
    // waits.
    int bundles = 0;
    // Every bundle after the first waits for this.
    Promise<qint64> held;
};

// Succeeds at once and ignores the entry, so a run gets past installing without touching any
// storage.
Task<> scriptedInstall(LetterCollectionManifestEntry)
{
    co_return;
}

// The post-increment lets the first call see 0 and return 10 bytes; the second sees 1 and waits on
// held. The run therefore rests with one collection done until the test sets the value, which then
// also serves the calls that follow.
Task<qint64> scriptedBundle(ScriptedRun *run, QString, std::function<void(double)>)
{
    if (run->bundles++ == 0) {
        co_return qint64(10);
    }
    auto held = run->held.future();
    co_return co_await held;
}

// Gives the same length for any path, so the made-up data paths need no real files.
Task<std::optional<qint64>> scriptedLength(QString)
{
    co_return qint64(100);
}

// The manifest is read from the run when asked for, not copied here. Both the lambda and the bound
// bundle function refer to the caller's run, so it has to be declared before the controller.
LetterNarrationInstallDeps scriptedRunDeps(ScriptedRun &run)
{
    using namespace std::placeholders;
    LetterNarrationInstallDeps deps;
    deps.manifest = [&run] { return run.manifest; };
    deps.install = scriptedInstall;
    deps.bundle = std::bind(scriptedBundle, &run, _1, _2);
    deps.fileLength = scriptedLength;
    return deps;
}

} // namespace

TEST_F(LetterDownloadButtonTest, TheNarrationButtonCountsTheLettersStillWithoutNarration)
{
    // Built without deps, as no run is started in this test; the buttons merely read its idle
    // state.
    LetterNarrationInstallController controller;
    struct Case
    {
        int records;
        QString label;
    };
    // Ten letters are installed: 7 records leave 3, 9 leave 1, and 12 would leave -2, which counts
    // as nothing to fetch. The wording keeps "letters" even for 1.
    const QList<Case> cases{{10, QString()}, {12, QString()}, {7, QStringLiteral("Download narration (3 letters)")},
        {9, QStringLiteral("Download narration (1 letters)")}};
    for (const Case &c : cases) {
        // Each case has its own preferences, or the 12 records of one case would still be there
        // for the next.
        MemoryPreferenceStore own;
        DownloadedLetterAudioStore records(&own);
        runTask(records.initialize());
        for (int i = 0; i < c.records; ++i) {
            // The ids are distinct so that each put adds a record. They belong to no installed
            // letter, as the button compares counts and not ids.
            runTask(records.put(narrationRecord(QStringLiteral("body-%1").arg(i))));
        }
        LetterNarrationDownloadButton button(10, {&records, &controller, {}});
        EXPECT_EQ(button.label(), c.label) << c.records;
        // The button is hidden exactly when it has no label.
        EXPECT_EQ(button.isHidden(), c.label.isEmpty()) << c.records;
    }
    // No installed letters: nothing to offer.
    LetterNarrationDownloadButton none(0, {&audio, &controller, {}});
    EXPECT_TRUE(none.isHidden());
}

TEST_F(LetterDownloadButtonTest, CancellingStartsNothingAndARunShowsItsCollectionsDone)
{
    ScriptedRun run;
    // Four collections, the total shown in the progress label.
    for (const char *id : {"a", "b", "c", "d"}) {
        LetterCollectionManifestEntry entry;
        entry.id = QString::fromLatin1(id);
        entry.dataPath = QStringLiteral("/collections/") + entry.id;
        run.manifest << entry;
    }
    LetterNarrationInstallController controller(scriptedRunDeps(run));
    int asked = 0;
    using namespace std::placeholders;
    // Both buttons share one controller and one counter, but this one's question is answered no.
    LetterNarrationDownloadButton cancelled(12, {&audio, &controller, std::bind(answerDownload, false, &asked, _1)});
    runTask(cancelled.confirmThenRun());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(controller.state(), BulkInstallState::idle);
    // A refused question must not reach the bundle step at all.
    EXPECT_EQ(run.bundles, 0);

    LetterNarrationDownloadButton button(12, {&audio, &controller, std::bind(answerDownload, true, &asked, _1)});
    // The task is kept rather than run to its end: the second bundle waits on run.held, and
    // waiting for the task here would not return.
    auto running = button.confirmThenRun();
    TestSupport::pumpEvents();
    ASSERT_EQ(controller.state(), BulkInstallState::downloading);
    // The first bundle has finished and the second is waiting, so the label counts finished
    // collections: 1 of 4.
    EXPECT_EQ(button.label(), QStringLiteral("Downloading narration — 1 of 4…"));
    EXPECT_FALSE(button.button()->isEnabled());
    EXPECT_FALSE(button.bar()->isHidden());
    // The other button, opened again during the run, shows it too.
    EXPECT_EQ(cancelled.label(), QStringLiteral("Downloading narration — 1 of 4…"));

    // One value releases the second bundle and lets the third and fourth through, so the run can
    // end.
    run.held.setValue(20);
    runTask(std::move(running));
    EXPECT_EQ(controller.state(), BulkInstallState::done);
    EXPECT_TRUE(button.bar()->isHidden());
    // The scripted bundles write no records into the audio store, so all 12 letters still count as
    // lacking narration and the label offers them again.
    EXPECT_EQ(button.label(), QStringLiteral("Download narration (12 letters)"));
}

TEST(LetterNarrationConfirmationTest, Wording)
{
    // The opening and the ending are pinned, leaving the words between them free to change.
    EXPECT_TRUE(LetterNarrationDownloadButton::confirmationMessage().startsWith(
        QStringLiteral("This fetches the spoken narration for every letter you have installed — several clips per letter")));
    EXPECT_TRUE(LetterNarrationDownloadButton::confirmationMessage().endsWith(QStringLiteral("keeps whatever has already downloaded.")));
}

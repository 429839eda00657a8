// The new-entry flows from the journal screen with a fake picker, recorder and study
// store: what each kind adds, where it goes, what it says and when the ingest starts; the
// new-entry sheet's offers and rings.

#include "features/journal/presentation/widgets/journal_new_entry_flows.h"

#include "backend_test_fixture.h"
#include "features/journal/application/journal_ingest_service.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/fake_journal_recorder.h"
#include "features/journal/presentation/widgets/journal_new_entry_sheet.h"
#include "memory_study_repository.h"
#include "scripted_bible_text.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

Task<std::optional<PickedAudio>> flowsPicked(std::optional<PickedAudio> picked)
{
    co_return picked;
}

Task<std::optional<QString>> flowsAnswer(std::optional<QString> answer)
{
    co_return answer;
}

Task<std::optional<RecordResult>> flowsRecorded(std::optional<RecordResult> result)
{
    co_return result;
}

class JournalNewEntryFlowsTest : public BackendTest
{
protected:
    JournalNewEntryFlowsTest()
    {
        signInAsServiceClient();
        markRouterRoot(window.page, &router);
        SnackHost::of(window.page).setScheduler(&scheduler);
        runTask(journal.load());
        BiblePassage passage;
        passage.id = QStringLiteral("john_3_16");
        passage.reference = BibleReference{QStringLiteral("John"), 3, 16, std::nullopt};
        repository.stored.passages.append(passage);
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        runTask(studies.initialize());
        audio = std::make_unique<JournalAudioService>(JournalAudioService::Deps{client.get(), &clock});
        audio->setRecorder(std::make_unique<FakeJournalRecorder>(recorder));
        ingest = std::make_unique<JournalIngestService>(JournalIngestDeps{client.get(), audio.get(), &progress, &review, &texts, &clock});
    }

    ~JournalNewEntryFlowsTest() override { JournalAudioService::setPicker({}); }

    // Every ingest a test started ends before its store and service go.
    void TearDown() override
    {
        EXPECT_TRUE(TestSupport::waitFor([this] {
            const QList<JournalEntry> entries = journal.entries();
            return std::none_of(
                entries.begin(), entries.end(), [](const JournalEntry &e) { return e.status == JournalIngestStatus::processing; });
        }));
    }

    JournalNewEntryDeps deps()
    {
        JournalNewEntryDeps made;
        made.journal = &journal;
        made.studies = &studies;
        made.audio = audio.get();
        made.ingest = ingest.get();
        made.clock = &clock;
        return made;
    }

    void run(JournalEntryKind kind, JournalNewEntryDeps with)
    {
        runTask(handleNewJournalEntry(QPointer<QWidget>(window.page), kind, std::move(with)));
        TestSupport::pumpEvents();
    }

    QString snack() { return SnackHost::of(window.page).currentText(); }
    qsizetype uploads() const
    {
        return emulator.requests(QStringLiteral("POST"), QStringLiteral("/storage/v1/object/journal-audio/")).size();
    }

    MemoryPreferenceStore prefs;
    JournalStore journal{&prefs, nullptr, &clock};
    MemoryStudyRepository repository;
    BibleStudyStore studies{BibleStudyStoreDeps{&repository, nullptr, &clock, nullptr, &prefs}};
    FakeJournalRecorderState recorder;
    JournalIngestProgressStore progress;
    AppReviewService review;
    ScriptedBibleText texts;
    std::unique_ptr<JournalAudioService> audio;
    std::unique_ptr<JournalIngestService> ingest;
    TestSupport::ScopedAppPaths paths;
    NavigatorWindow window;
    StackRouter router{QStringLiteral("/journal")};
};

} // namespace

TEST_F(JournalNewEntryFlowsTest, ANoteOpensAtOnceAndAStudyOpensItsPassageWorkspace)
{
    run(JournalEntryKind::note, deps());
    ASSERT_EQ(journal.entries().size(), 1);
    const JournalEntry note = journal.entries().first();
    EXPECT_EQ(note.kind, JournalEntryKind::note);
    EXPECT_EQ(note.title, QStringLiteral("Note"));
    EXPECT_EQ(note.subtitle, QStringLiteral("Note"));
    EXPECT_FALSE(note.content);
    EXPECT_EQ(router.location(), QStringLiteral("/journal/") + note.id);

    // A known passage is titled by its reference; an unknown one by its id.
    const std::pair<const char *, const char *> studiesPicked[] = {{"john_3_16", "John 3:16"}, {"romans_99_1", "romans_99_1"}};
    for (const auto &[id, title] : studiesPicked) {
        clock.advance(std::chrono::milliseconds(1));
        JournalNewEntryDeps with = deps();
        const QString picked = QString::fromUtf8(id);
        with.pickPassage = [picked](QWidget *) { return flowsAnswer(picked); };
        run(JournalEntryKind::bibleStudy, with);
        const JournalEntry study = journal.entries().first();
        EXPECT_EQ(study.kind, JournalEntryKind::bibleStudy) << id;
        EXPECT_EQ(study.title, QString::fromUtf8(title)) << id;
        EXPECT_EQ(study.subtitle, QStringLiteral("Bible Study"));
        EXPECT_EQ(study.passageId, picked);
        EXPECT_EQ(router.location(), QStringLiteral("/diagram/") + picked);
    }

    // A cancelled picker or link dialog makes nothing.
    JournalNewEntryDeps cancelled = deps();
    cancelled.pickPassage = [](QWidget *) { return flowsAnswer(std::nullopt); };
    cancelled.askVideoLink = [](QWidget *) { return flowsAnswer(std::nullopt); };
    run(JournalEntryKind::bibleStudy, cancelled);
    run(JournalEntryKind::youtube, cancelled);
    EXPECT_EQ(journal.entries().size(), 3);
}

TEST_F(JournalNewEntryFlowsTest, RecordingIsUnavailableHereAndWithARecorderMakesAProcessingEntry)
{
    run(JournalEntryKind::recordAudio, deps());
    EXPECT_EQ(snack(), QStringLiteral("Recording isn't available here — try Upload Audio."));
    EXPECT_TRUE(journal.entries().isEmpty());
    EXPECT_EQ(recorder.starts, 0);
    SnackHost::hideCurrent(window.page);

    JournalNewEntryDeps recording = deps();
    recording.recordingAvailable = true;
    recorder.permission = false;
    run(JournalEntryKind::recordAudio, recording);
    EXPECT_EQ(snack(), QStringLiteral("Microphone access is needed to record."));
    EXPECT_TRUE(journal.entries().isEmpty());
    SnackHost::hideCurrent(window.page);

    recorder.permission = true;
    recording.record = [](QWidget *) { return flowsRecorded(std::nullopt); };
    run(JournalEntryKind::recordAudio, recording);
    EXPECT_TRUE(journal.entries().isEmpty());

    recording.record = [](QWidget *) { return flowsRecorded(RecordResult{QByteArrayLiteral("ID3 sermon"), 61'000}); };
    run(JournalEntryKind::recordAudio, recording);
    ASSERT_EQ(journal.entries().size(), 1);
    const JournalEntry entry = journal.entries().first();
    EXPECT_EQ(entry.kind, JournalEntryKind::recordAudio);
    EXPECT_EQ(entry.title, QStringLiteral("Recorded sermon"));
    EXPECT_EQ(entry.subtitle, QStringLiteral("Recording"));
    EXPECT_EQ(entry.durationMs, 61'000);
    EXPECT_EQ(router.location(), QStringLiteral("/journal/") + entry.id);
    // The ingest started: the recording went up to the user's folder.
    ASSERT_TRUE(TestSupport::waitFor([this] { return uploads() == 1; }));
}

TEST_F(JournalNewEntryFlowsTest, AnUploadIsTitledByItsFileAndIngestsEvenWhenTheJournalHasGone)
{
    JournalAudioService::setPicker([] {
        return flowsPicked(PickedAudio{QByteArrayLiteral("ID3 narration"), QStringLiteral("sermon.part1.mp3")});
    });
    run(JournalEntryKind::uploadAudio, deps());
    ASSERT_EQ(journal.entries().size(), 1);
    EXPECT_EQ(journal.entries().first().title, QStringLiteral("sermon.part1"));
    EXPECT_EQ(journal.entries().first().subtitle, QStringLiteral("Uploaded audio"));
    EXPECT_EQ(journal.entries().first().status, JournalIngestStatus::processing);
    EXPECT_EQ(router.location(), QStringLiteral("/journal/") + journal.entries().first().id);
    ASSERT_TRUE(TestSupport::waitFor([this] { return uploads() == 1; }));

    // The journal screen closes while the entry is being added: no page, the ingest all the same.
    clock.advance(std::chrono::milliseconds(1));
    auto *screen = new QWidget(window.page);
    markRouterRoot(screen, &router);
    const QPointer<QWidget> shown(screen);
    const QMetaObject::Connection gone = QObject::connect(&journal, &JournalStore::changed, &journal, [shown] { delete shown.data(); });
    const QString before = router.location();
    runTask(handleNewJournalEntry(QPointer<QWidget>(screen), JournalEntryKind::uploadAudio, deps()));
    TestSupport::pumpEvents();
    QObject::disconnect(gone);
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(journal.entries().size(), 2);
    EXPECT_EQ(router.location(), before);
    ASSERT_TRUE(TestSupport::waitFor([this] { return uploads() == 2; }));

    // A cancelled picker makes nothing; a flow with its context gone before it starts does nothing.
    JournalAudioService::setPicker([] { return flowsPicked(std::nullopt); });
    run(JournalEntryKind::uploadAudio, deps());
    runTask(handleNewJournalEntry(QPointer<QWidget>(), JournalEntryKind::note, deps()));
    EXPECT_EQ(journal.entries().size(), 2);
}

TEST_F(JournalNewEntryFlowsTest, TheSheetOffersFourKindsTheLastThreeInTurningRingsAndAnswersTheTapped)
{
    _NewJournalEntrySheet sheet(nullptr, &window.frames);
    QStringList titles;
    for (JournalKindOptionCard *card : sheet.cards()) {
        titles.append(card->option().title);
    }
    EXPECT_EQ(titles, (QStringList{"Note", "Record Audio", "YouTube Link", "Upload Audio"}));
    ASSERT_EQ(sheet.rings().size(), 3);
    EXPECT_EQ(sheet.rings()[0]->card(), sheet.cards()[1]);
    EXPECT_EQ(sheet.rings()[2]->card(), sheet.cards()[3]);
    EXPECT_EQ(sheet.cards()[2]->iconColor(), Color::rgb(0xD93025));
    EXPECT_EQ(sheet.cards()[0]->iconColor(), AppColors::text());
    EXPECT_EQ(sheet.rings()[0]->ring()->options().period, std::chrono::milliseconds(3600));
    EXPECT_DOUBLE_EQ(sheet.rings()[0]->ring()->options().width, 1.8);

    auto showing = showNewJournalEntrySheet(window.page, &window.frames);
    TestSupport::pumpEvents();
    auto *shown = window.navigator.findChild<_NewJournalEntrySheet *>();
    ASSERT_NE(shown, nullptr);
    TestSupport::tapCentre(shown->cards()[3]);
    TestSupport::pumpEvents();
    EXPECT_EQ(runTask(std::move(showing)), JournalEntryKind::uploadAudio);
}

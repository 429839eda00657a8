// What the interpretive tab reads of a study passage: the analysis saved in its note for
// this reference and translation, the text it may send, and the shares it records.

#include "features/study/application/analysis/interpretive_save.h"

#include "features/study/application/analysis/analysis_blocks.h"
#include "features/study/application/analysis/interpretive_weight_service.h"
#include "features/study/application/analysis/stored_analysis.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "study_samples.h"
#include "test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// With `literal` at 70 the four percents add up to 100 (70 + 20 + 5 + 5). Symbolic and Allegorical
// are level at 5, which the shares check in the first test relies on. Another `literal` changes
// only the first sense, enough to make two analyses compare unequal.
InterpretiveWeight interpretiveSaveWeight(int literal)
{
    // The %1 stands unquoted where a JSON number belongs, so it has to be filled in before
    // parsing; the raw template is not valid JSON.
    return InterpretiveWeight::fromJson(Json::parse(QStringLiteral(R"({"senses":[{"key":"literal","label":"Literal","percent":%1},
        {"key":"typological","label":"Typological","percent":20},{"key":"symbolic","label":"Symbolic","percent":5},
        {"key":"allegorical","label":"Allegorical","percent":5}]})")
                                                        .arg(literal)
                                                        .toStdString()));
}

// The note content of one saved interpretive analysis of John 3:16 in `translation`.
QString interpretiveSaveNote(const QString &translation, int literal)
{
    // The reference is given twice, as the text "John 3:16" and as book, chapter and verse. Both
    // must agree with the sample passage, or the lookups below would not find this analysis.
    const BiblePassage passage = StudySamples::passage(QStringLiteral("john_3_16"));
    const AnalysisPassageInput input{QStringLiteral("John 3:16"), passage.text, QString(), QStringLiteral("john"), 3, 16};
    NoteDocument document;
    // The translation goes into the blocks exactly as passed, so a caller can write "KJV" and look
    // it up as "kjv".
    document.blocks = interpretiveAnalysisBlocks(input, interpretiveSaveWeight(literal), translation);
    return document.encode();
}

} // namespace

TEST(InterpretiveSave, TheStoredResultOfThisReferenceAndTranslationIgnoringCase)
{
    FakeClock clock;
    MemoryPreferenceStore prefs;
    prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
    MemoryStudyRepository repository;
    // The store gets plain pointers to the repository, the clock and the preferences, so those are
    // declared first and outlive it.
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, &clock, nullptr, &prefs}};
    const BiblePassage passage = StudySamples::passage(QStringLiteral("john_3_16"));
    BibleStudySnapshot data;
    data.passages = {passage};
    data.notes = {StudySamples::note(QStringLiteral("n1"), interpretiveSaveNote(QStringLiteral("KJV"), 70))};
    // The snapshot must be in the repository before initialize() runs, because that is when the
    // store takes it in.
    repository.stored = data;
    runTask(store.initialize());

    EXPECT_EQ(interpretiveStoredResult(store, passage, QStringLiteral("kjv")), interpretiveSaveWeight(70)) << "case differs: used";
    EXPECT_EQ(interpretiveStoredResult(store, passage, QStringLiteral("bsb")), std::nullopt) << "another translation: not used";
    // The copy keeps the passage's id and moves only the first verse. The empty answer therefore
    // comes from comparing the reference, not from a passage without a note.
    BiblePassage elsewhere = passage;
    elsewhere.reference.verseStart = 17;
    EXPECT_EQ(interpretiveStoredResult(store, elsewhere, QStringLiteral("kjv")), std::nullopt) << "another reference: not used";
    // Four senses go in and three shares come out. Symbolic and Allegorical tie at 5, and the one
    // listed first keeps the last place.
    EXPECT_EQ(interpretiveShares(interpretiveSaveWeight(70)),
        (QList<AnalysisShare>{{QStringLiteral("Literal"), 70}, {QStringLiteral("Typological"), 20}, {QStringLiteral("Symbolic"), 5}}));
}

TEST(InterpretiveSave, OnlyTextOfAnAnalysableTranslationIsAnalysed)
{
    TestSupport::GeneratedKjvText kjv;
    // The checks below compare against the real words of the verse, so without the generated text
    // there is nothing to test.
    if (!kjv.available()) {
        GTEST_SKIP() << "the build generated no KJV";
    }
    // The translation has to be loaded before the passage is asked for in it.
    runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
    BiblePassage passage = StudySamples::passage(QStringLiteral("john_3_16"), QStringLiteral("Stored text"));
    passage.translationId = QStringLiteral("KJV");
    // Kept in the analysis translation: the stored text.
    EXPECT_EQ(runTask(interpretiveAnalysisText(kjv.text, passage, QStringLiteral("kjv"))).text, QStringLiteral("Stored text"));

    // Kept in the WEB, analysed in the KJV: the KJV's text.
    passage.translationId = QStringLiteral("web");
    // The passage itself still carries "Stored text", so a text that starts with the verse's own
    // words can only have come from the loaded KJV.
    const InterpretiveAnalysisText read = runTask(interpretiveAnalysisText(kjv.text, passage, QStringLiteral("kjv")));
    EXPECT_TRUE(read.text.startsWith(QStringLiteral("For God so loved the world"))) << read.text.toStdString();
    EXPECT_TRUE(read.analysable);

    // No such verse: the stored text, analysable only when its own translation may be sent.
    BiblePassage missing = passage;
    // Only the id changes; the reference still says John 3:16. Falling back to the stored text
    // shows that the verse is looked up by id.
    missing.id = QStringLiteral("john_99_1");
    missing.translationId = QStringLiteral("esv");
    const InterpretiveAnalysisText esv = runTask(interpretiveAnalysisText(kjv.text, missing, QStringLiteral("kjv")));
    EXPECT_EQ(esv.text, QStringLiteral("Stored text"));
    EXPECT_FALSE(esv.analysable);
    // The same missing verse becomes analysable once its own translation is "bsb", although "kjv"
    // is asked for both times. The flag follows the translation of the text that is returned.
    missing.translationId = QStringLiteral("bsb");
    EXPECT_TRUE(runTask(interpretiveAnalysisText(kjv.text, missing, QStringLiteral("kjv"))).analysable);
}

TEST(InterpretiveSave, SavingKeepsTheAnalysisOnceAndAStoreFailureLetsTheUserTryAgain)
{
    // The service's memory belongs to the process, not to this test. A result left by an earlier
    // test would turn the first save from noResult into something else.
    InterpretiveWeightService::forgetMemoryForTesting();
    FakeClock clock;
    MemoryPreferenceStore prefs;
    prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
    MemoryStudyRepository repository;
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, &clock, nullptr, &prefs}};
    const BiblePassage passage = StudySamples::passage(QStringLiteral("john_3_16"));
    BibleStudySnapshot data;
    data.passages = {passage};
    repository.stored = data;
    runTask(store.initialize());
    AnalysisActivityStore activity(&prefs);
    TestSupport::GeneratedKjvText kjv;
    const InterpretiveStudySaveDeps deps{
        &store, &kjv.text, &activity, &prefs, {}, [] { return QDateTime(QDate(2026, 5, 1), QTime(9, 0)); }};
    // Passage and translation are the same on each call, so the outcomes below differ only through
    // what is in the service's memory, the note and the repository.
    const auto save = [&] { return runTask(saveInterpretiveToStudy(deps, passage, QStringLiteral("kjv"))); };

    EXPECT_EQ(save(), InterpretiveStudySave::noResult) << "nothing generated yet";
    // A save with no result must not leave an empty note behind.
    EXPECT_EQ(store.getNoteForPassage(passage.id), std::nullopt);

    // Saving does not generate anything; it takes what the memory holds. The seed therefore has to
    // use the reference text and translation that the save looks up.
    InterpretiveWeightService::seed(QStringLiteral("John 3:16"), interpretiveSaveWeight(70), QStringLiteral("kjv"));
    EXPECT_EQ(save(), InterpretiveStudySave::added);
    const std::optional<StudyNote> note = store.getNoteForPassage(passage.id);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->title, QStringLiteral("Interpretive Analysis \u00B7 John 3:16"));
    // Reading the note back through interpretiveStoredResult checks that saving and loading agree
    // on the format.
    EXPECT_EQ(interpretiveStoredResult(store, passage, QStringLiteral("kjv")), interpretiveSaveWeight(70));
    ASSERT_EQ(activity.saved().size(), 1);
    EXPECT_EQ(activity.saved().first().kind, QStringLiteral("interpretive"));
    // The four senses are recorded as the three leading shares, as in the first test.
    EXPECT_EQ(activity.saved().first().shares.size(), 3);

    // A later visit finds it there.
    EXPECT_EQ(save(), InterpretiveStudySave::alreadyPresent);
    EXPECT_EQ(activity.saved().size(), 1) << "the same activity moves to the front";

    // A changed analysis whose write fails: logged, and the caller may try again.
    InterpretiveWeightService::seed(QStringLiteral("John 3:16"), interpretiveSaveWeight(60), QStringLiteral("kjv"));
    // The percent went from 70 to 60 first, because an unchanged analysis would end as
    // alreadyPresent and never reach the failing write.
    repository.failSaves = true;
    // Capture starts just before the failing save, so the count of one covers that save alone.
    LogCapture logs;
    EXPECT_EQ(save(), InterpretiveStudySave::failed);
    EXPECT_EQ(logs.linesStartingWith(QStringLiteral("[InterpretiveWeightTab]")).size(), 1);
    // The seeded 60 would otherwise stay in the process's memory for the tests that follow.
    InterpretiveWeightService::forgetMemoryForTesting();
}

// The sheet of a comparison's commentators on the whole chapter against the local backend:
// who the directory knows, where each summary stands, the footer's readiness and lead, the
// reloads after the comparison closes or the directory changes, and a failed standing.

#include "features/commentary_summary/presentation/screens/chapter_voices_sheet.h"

#include "features/commentary_summary/application/chapter_summary_cache.h"
#include "features/commentary_summary/application/chapter_summary_service.h"
#include "features/commentary_summary/domain/chapter_summary_text.h"
#include "features/commentary_summary/presentation/widgets/chapter_voices_rows.h"
#include "services/ai/ai_generation_client.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/animated_gradient_border.h"

#include "backend_test_fixture.h"
#include "consensus_replies.h"
#include "recording_navigator.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The id goes into paths and requests, the name into titles and sentences, so the two are kept
// distinct here: "psalms" and "Psalms".
const ChapterScope kVoicesScope{QStringLiteral("psalms"), QStringLiteral("Psalms"), 23};

// Builds the voice through the real grouping, from one entry. As a call groups just its own entry,
// asking for the same author twice gives two voices, which the duplicate case below relies on.
CommentaryVoice voicesSheetVoice(const QString &author)
{
    CommentaryEntry entry;
    entry.id = author;
    entry.author = author;
    entry.text = QStringLiteral("The Lord is my shepherd.");
    entry.book = QStringLiteral("Psalms");
    entry.chapter = 23;
    entry.verse = 1;
    return groupCommentaryVoices({entry}).first();
}

Commentator voicesSheetCommentator(const QString &id, const QString &name)
{
    Commentator commentator;
    commentator.id = id;
    commentator.name = name;
    return commentator;
}

// Puts a directory in place for one test and clears it on the way out, also when an ASSERT returns
// early. Declare it before any sheet: the sheet is then destroyed first and does not see the
// directory vanish.
struct VoicesSheetDirectory
{
    explicit VoicesSheetDirectory(QList<Commentator> authors) { set(std::move(authors)); }
    ~VoicesSheetDirectory() { commentatorDirectoryProvider().setValue(nullptr); }
    // Publishes a new directory object on each call. An open sheet takes such a change as a reason
    // to check its ids again, which the first test uses.
    void set(QList<Commentator> authors) { commentatorDirectoryProvider().setValue(std::make_shared<const CommentatorDirectory>(authors)); }
};

// Answers only requests whose body has mode "quote", the ones that standings() counts.
Json voicesSheetStanding(const Json &items)
{
    return consensusJsonScript(200, Json{{"book_id", "psalms"}, {"items", items}}, Json{{"body", {{"mode", "quote"}}}});
}

// Drives the sheet from outside: scripted standings come in, pushed locations are recorded, and
// compareClosed decides when a pushed comparison counts as closed. The sheet uses plain pointers
// and a callback into the fixture, so it must be destroyed before the fixture is.
class ChapterVoicesSheetTest : public BackendTest
{
protected:
    ChapterVoicesSheetTest()
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
        service = std::make_unique<ChapterSummaryService>(ChapterSummaryServiceDeps{&prefs, ai.get(), client.get(), &scheduler});
    }

    std::unique_ptr<ChapterVoicesSheet> sheet(const QStringList &authors)
    {
        QList<CommentaryVoice> voices;
        for (const QString &author : authors) {
            voices.append(voicesSheetVoice(author));
        }
        ChapterVoicesSheet::Deps deps;
        deps.service = service.get();
        deps.navigator = &navigator;
        // Stands in for real navigation. The future stays open until a test sets compareClosed, so
        // the sheet waits as it would with the comparison on screen. A promise can be set once, so
        // a test can close one comparison only.
        deps.push = [this](const QString &location) {
            pushed.append(location);
            return compareClosed.future();
        };
        auto made = std::make_unique<ChapterVoicesSheet>(kVoicesScope, voices, nullptr, deps);
        made->resize(480, 900);
        made->show();
        return made;
    }
    void script(const Json &replies)
    {
        emulator.clearFunctionScripts(QStringLiteral("ai-generate"));
        emulator.scriptFunction(QStringLiteral("ai-generate"), replies);
    }
    // Counts the standing requests sent so far, failed ones included. A request without a mode
    // compares an empty string with "quote" and adds 0.
    qsizetype standings() const
    {
        qsizetype count = 0;
        for (const EmuRequestRecord &request : emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"))) {
            count += request.bodyJson().value("mode", std::string()) == "quote";
        }
        return count;
    }
    // Not loading is not enough by itself, so a footer or a note must be there too, one of which
    // is what a finished load leaves. After a trigger for a reload this can be true at once from
    // the old state, so wait for the new request first.
    bool settled(const ChapterVoicesSheet &s) const
    {
        return TestSupport::waitFor(
            [&] {
                // Draws a frame on each poll, so that the sheet can build its rows and footer
                // while the test waits.
                TestSupport::pumpFrame();
                return !s.model().isLoading() && (s.footer() || !s.note().isEmpty());
            },
            10s);
    }

    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<ChapterSummaryService> service;
    RecordingNavigator navigator;
    QStringList pushed;
    Promise<QVariant> compareClosed;
};

} // namespace

TEST_F(ChapterVoicesSheetTest, ReadySummariesLeadTheComparisonAndItsClosingReloads)
{
    ScopedMotionPolicy still(false);
    VoicesSheetDirectory directory({voicesSheetCommentator(QStringLiteral("mhcc"), QStringLiteral("Matthew Henry")),
        voicesSheetCommentator(QStringLiteral("tdavid"), QStringLiteral("C. H. Spurgeon")),
        voicesSheetCommentator(QStringLiteral("calvin"), QStringLiteral("John Calvin"))});
    // Calvin's summary is kept on this device; Spurgeon's is written; Henry's is not.
    const Json kept = Json::parse(R"({"commentator_id":"calvin","book_id":"psalms","chapter":23,"verses":6,"words":900,
        "headline":"The shepherd king.","movements":[{"from":1,"to":6,"title":"Trust","summary":"Care.","share":1.0,"quotes":[]}]})");
    // Stored under the cache's own prefix and key, so the sheet finds it just as it would one it
    // had saved itself.
    prefs.setString(
        ChapterSummaryCache::kSummaryPrefix + ChapterSummaryCache::summaryKey(QStringLiteral("calvin"), QStringLiteral("psalms"), 23),
        toJsonString(kept));
    // Calvin is not ready in this reply but is kept in prefs. Spurgeon counts from the reply and
    // Calvin from the device, which makes the two ready summaries expected below.
    script(voicesSheetStanding(Json::parse(R"([
        {"commentator_id":"mhcc","chapter":23,"verses":6,"words":1500,"ready":false},
        {"commentator_id":"tdavid","chapter":23,"verses":6,"words":2100,"ready":true,"headline":"David's pastoral."},
        {"commentator_id":"calvin","chapter":23,"verses":6,"words":900,"ready":false}])")));

    // An author with outer blanks still matches; one the directory lacks is left out.
    auto shown = sheet(
        {QStringLiteral(" Matthew Henry "), QStringLiteral("C. H. Spurgeon"), QStringLiteral("Origen"), QStringLiteral("John Calvin")});
    ASSERT_TRUE(settled(*shown));
    EXPECT_EQ(shown->head()->title(), QStringLiteral("Psalms 23 \u00B7 one page each"));
    // Four authors were given, but the sentence and the rows count the 3 that the directory could
    // name.
    EXPECT_EQ(shown->head()->sentence(), QStringLiteral("The 3 voices of this comparison, each on the whole chapter."));
    EXPECT_EQ(shown->rows().size(), 3);
    // The ids stand in the order the authors were given, not in directory or readiness order.
    EXPECT_EQ(shown->model().loadedKey(), QStringLiteral("mhcc,tdavid,calvin"));
    ASSERT_NE(shown->footer(), nullptr);
    EXPECT_EQ(shown->footer()->readiness(), QStringLiteral("2 summaries ready"));
    // The border moves only once two summaries are ready; with fewer the next test expects it
    // still.
    EXPECT_TRUE(shown->footer()->ring()->options().animate);
    EXPECT_EQ(shown->footer()->button()->accessibleName(), QStringLiteral("Compare commentators on Psalms 23; 2 summaries ready"));
    // One request covers the three commentators together.
    EXPECT_EQ(standings(), 1);

    // The lead is the first ready one in list order; the compare screen closing reloads.
    TestSupport::tapCentre(shown->footer()->button());
    // Henry is first in the list but not ready, so Spurgeon leads. Calvin is ready too, but comes
    // later.
    ASSERT_EQ(pushed, QStringList{chapterComparePath(QStringLiteral("psalms"), 23, QStringLiteral("tdavid"))});
    EXPECT_EQ(pushed[0], QStringLiteral("/commentary/compare/psalms/23?lead=tdavid"));
    // Completes the future handed out by push, which the sheet takes as the comparison closing.
    compareClosed.setValue(QVariant());
    // The wait for request two has to come before settled(), which could otherwise pass on the
    // footer of the first load.
    ASSERT_TRUE(TestSupport::waitFor([&] { return standings() == 2; }, 10s));
    ASSERT_TRUE(settled(*shown));
    EXPECT_EQ(shown->rows().size(), 3);

    // A directory that now knows another voice changes the ids: loaded again.
    directory.set({voicesSheetCommentator(QStringLiteral("mhcc"), QStringLiteral("Matthew Henry")),
        voicesSheetCommentator(QStringLiteral("tdavid"), QStringLiteral("C. H. Spurgeon")),
        voicesSheetCommentator(QStringLiteral("calvin"), QStringLiteral("John Calvin")),
        voicesSheetCommentator(QStringLiteral("origen"), QStringLiteral("Origen"))});
    // Again the request is awaited first. The scripted reply is unchanged and has no item for
    // Origen.
    ASSERT_TRUE(TestSupport::waitFor([&] { return standings() == 3; }, 10s));
    ASSERT_TRUE(settled(*shown));
    // Origen takes his place from the author list, third and before Calvin, although the directory
    // names him last.
    EXPECT_EQ(shown->model().loadedKey(), QStringLiteral("mhcc,tdavid,origen,calvin"));
}

TEST_F(ChapterVoicesSheetTest, FewReadyVoicesSayWhatIsMissingAndTheLeadFallsToTheFirst)
{
    ScopedMotionPolicy still(false);
    VoicesSheetDirectory directory({voicesSheetCommentator(QStringLiteral("mhcc"), QStringLiteral("Matthew Henry")),
        voicesSheetCommentator(QStringLiteral("tdavid"), QStringLiteral("C. H. Spurgeon"))});
    // One row of the table: what goes in (authors and standing items) and what the sheet must show
    // and push. The key also labels the trace, so keep it different between cases.
    struct Case
    {
        QStringList authors;
        Json items;
        QString sentence;
        QString readiness;
        QString lead;
        int rows;
        QString key;
    };
    // Covers zero and one ready summary, both below the two a comparison needs. With none ready
    // the lead is the first id; with Spurgeon ready he leads, though second in the list.
    const QList<Case> cases{
        {{"Matthew Henry"}, Json::parse(R"([{"commentator_id":"mhcc","chapter":23,"verses":6,"words":1500,"ready":false}])"),
            QStringLiteral("The one voice of this comparison, each on the whole chapter."),
            QStringLiteral("Needs two summaries written \u00B7 none yet"), QStringLiteral("mhcc"), 1, QStringLiteral("mhcc")},
        {{"Matthew Henry", "C. H. Spurgeon"}, Json::parse(R"([{"commentator_id":"mhcc","chapter":23,"verses":6,"words":1500,"ready":false},
                {"commentator_id":"tdavid","chapter":23,"verses":6,"words":2100,"ready":true}])"),
            QStringLiteral("The 2 voices of this comparison, each on the whole chapter."),
            QStringLiteral("Needs two summaries written \u00B7 C. H. Spurgeon's is ready"), QStringLiteral("tdavid"), 2,
            QStringLiteral("mhcc,tdavid")},
        // Two voices of one commentator: two rows, the id twice in the key.
        {{"Matthew Henry", "Matthew Henry"},
            Json::parse(R"([{"commentator_id":"mhcc","chapter":23,"verses":6,"words":1500,"ready":false}])"),
            QStringLiteral("The 2 voices of this comparison, each on the whole chapter."),
            QStringLiteral("Needs two summaries written \u00B7 none yet"), QStringLiteral("mhcc"), 2, QStringLiteral("mhcc,mhcc")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        // The fixture is shared by the cases, so locations from the case before must go, or the
        // comparison of the whole list below would fail.
        pushed.clear();
        script(voicesSheetStanding(c.items));
        QList<CommentaryVoice> voices;
        auto shown = sheet(c.authors);
        ASSERT_TRUE(settled(*shown));
        EXPECT_EQ(shown->head()->sentence(), c.sentence);
        // Rows follow the voices, not the distinct commentators: the repeated author gives 2 rows
        // from a single standing item.
        EXPECT_EQ(shown->rows().size(), c.rows);
        EXPECT_EQ(shown->model().loadedKey(), c.key);
        ASSERT_NE(shown->footer(), nullptr);
        EXPECT_EQ(shown->footer()->readiness(), c.readiness);
        EXPECT_FALSE(shown->footer()->ring()->options().animate);
        TestSupport::tapCentre(shown->footer()->button());
        // The button works below two ready summaries as well: it still opens the comparison, with
        // the fallback lead.
        EXPECT_EQ(pushed, QStringList{chapterComparePath(QStringLiteral("psalms"), 23, c.lead)});
    }
}

TEST_F(ChapterVoicesSheetTest, NobodyKnownOrAFailedStandingSaySoAndTryAgainLoads)
{
    ScopedMotionPolicy still(false);
    VoicesSheetDirectory directory({voicesSheetCommentator(QStringLiteral("mhcc"), QStringLiteral("Matthew Henry"))});
    auto unknown = sheet({QStringLiteral("Origen")});
    // Ends through the note here, as there is nobody to show and so nothing to load.
    ASSERT_TRUE(settled(*unknown));
    EXPECT_EQ(unknown->note(), QStringLiteral("None of these commentators is in the directory yet."));
    // With no known id the sheet sends no request at all. The last count in this test depends on
    // starting from 0.
    EXPECT_EQ(standings(), 0);

    // Fails the standing request itself, so the sheet has a known commentator but no answer about
    // him.
    script(consensusJsonScript(500, Json{{"message", "boom"}}, Json{{"body", {{"mode", "quote"}}}}));
    auto failing = sheet({QStringLiteral("Matthew Henry")});
    ASSERT_TRUE(settled(*failing));
    // Only the presence of a note is checked, so its wording may change. The rows must be empty
    // rather than show a guess.
    EXPECT_FALSE(failing->note().isEmpty());
    EXPECT_TRUE(failing->rows().isEmpty());
    ASSERT_NE(failing->retryButton(), nullptr);
    // The good reply replaces the failing one before the tap, since the tap loads at once.
    script(voicesSheetStanding(Json::parse(R"([{"commentator_id":"mhcc","chapter":23,"verses":6,"words":1500,"ready":true}])")));
    TestSupport::tapCentre(failing->retryButton());
    // Waits for the row instead of using settled(), which could still pass on the note from the
    // failed load.
    ASSERT_TRUE(TestSupport::waitFor(
        [&] {
            TestSupport::pumpFrame();
            return failing->rows().size() == 1;
        },
        10s));
    // One failed and one successful request. A third would mean that the sheet had also tried
    // again by itself.
    EXPECT_EQ(standings(), 2);
}

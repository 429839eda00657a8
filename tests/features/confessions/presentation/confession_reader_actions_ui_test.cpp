// The confession reader's actions over a host that writes down what they ask of the
// screen: selecting, saving, copying, sharing, comparing, loading the other documents.

#include "features/confessions/presentation/confession_reader_actions.h"

#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/application/confession_row_sync_fixture.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync.h"
#include "test_support.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/scheduler.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// All requests go into one list of strings, so a test can check their order across different kinds
// of call as well as their content.
class RecordingReaderHost final : public ConfessionReaderActionsHost
{
public:
    bool mounted = true;
    ConfessionReaderActionState readerState;
    int stateChanges = 0;
    QStringList calls;
    QRect box;

    bool isMounted() const override { return mounted; }
    const ConfessionReaderActionState &state() const override { return readerState; }
    // Applies the change at once, so the new state is readable as soon as the call returns. The
    // counter tells how many separate updates the actions made, and the entry in the list shows
    // when they came relative to other requests.
    void setState(const std::function<void(ConfessionReaderActionState &)> &change) override
    {
        change(readerState);
        ++stateChanges;
        calls << QStringLiteral("state");
    }
    void clearSearchField() override { calls << QStringLiteral("clear search"); }
    void showSnack(const QString &text) override { calls << QStringLiteral("snack ") + text; }
    void setClipboardText(const QString &text) override { calls << QStringLiteral("clipboard ") + text; }
    void push(const QString &location) override { calls << QStringLiteral("push ") + location; }
    // The origin is written as x,y followed by width and height, so a fallback rectangle can be
    // told from the real box in the text.
    void shareText(const QString &text, const QString &subject, const QRect &origin) override
    {
        calls << QStringLiteral("share %1 | %2 | %3,%4 %5x%6")
                     .arg(text, subject)
                     .arg(origin.x())
                     .arg(origin.y())
                     .arg(origin.width())
                     .arg(origin.height());
    }
    QRect globalBox() const override { return box; }
};

ConfessionDocument actionsDocument()
{
    ConfessionDocument document;
    document.meta.id = QStringLiteral("westminster-confession");
    document.meta.title = QStringLiteral("Westminster Confession of Faith");
    ConfessionChapter chapter;
    chapter.number = 3;
    for (const char *id : {"wcf-3-1", "wcf-3-2"}) {
        ConfessionSection section;
        section.id = QString::fromUtf8(id);
        section.chapter = 3;
        // The size is read before the section is appended, which gives the labels 3.1 and 3.2 in
        // line with the ids.
        section.label = QStringLiteral("3.%1").arg(chapter.sections.size() + 1);
        section.text = QStringLiteral("God from all eternity");
        chapter.sections.append(section);
    }
    document.chapters = {chapter};
    return document;
}

struct ReaderActionsFixture : ::testing::Test
{
    ReaderActionsFixture()
    {
        // The refresh registry and the signed-in user are static and shared by the tests of this
        // process, so both are set here and reset in the destructor. The user is in place before
        // the store initializes.
        UserRowSyncRefresh::clearForTesting();
        UserSession::setFromSupabaseUserId(QStringLiteral("actions"));
        runTask(store.initialize());
    }
    ~ReaderActionsFixture() override
    {
        // The destructor body runs before the members are destroyed, so the shared state is reset
        // while the store still exists.
        UserSession::setFromSupabaseUserId(std::nullopt);
        UserRowSyncRefresh::clearForTesting();
    }

    // The order of these members matters. The store receives pointers to the preferences, clock,
    // scheduler and sync, and the actions refer to the host, store, audio and clock, so what is
    // used has to be declared, and therefore built, first.
    MemoryPreferenceStore prefs;
    FakeClock clock;
    FakeScheduler scheduler{&clock};
    ScriptedConfessionRowSync sync;
    ConfessionReaderStore store{ConfessionReaderStoreDeps{&prefs, &clock, &scheduler, sync.rowSync()}};
    HymnAudioPlaybackStore audio;
    RecordingReaderHost host;
    std::function<Task<QList<ConfessionDocument>>()> catalog;
    // The lambda looks the catalog member up when it is called, so a test can assign or replace
    // the answer after the actions exist. A test that loads siblings has to assign it first,
    // because calling an empty std::function throws.
    ConfessionReaderActions actions{host, ConfessionReaderActionsDeps{&store, &audio, &clock, [this] { return catalog(); }}};
    ConfessionDocument document = actionsDocument();
};

// The co_return after the throw is not reached, but it makes this function a coroutine. The error
// therefore arrives through the task instead of leaving the call itself.
Task<QList<ConfessionDocument>> failingCatalog()
{
    throw StateError(QStringLiteral("catalogue unreachable"));
    co_return {};
}

// The list is taken by value so that the coroutine frame owns it, however late the task runs.
Task<QList<ConfessionDocument>> catalogOf(QList<ConfessionDocument> documents)
{
    co_return documents;
}

TEST_F(ReaderActionsFixture, SelectingClearsTheSearchInOneChangeRecordsRecentAndMovesTheNarration)
{
    host.readerState.query = QStringLiteral("grace");
    // The track id names the document under test and the queue has two entries, one for each of
    // its sections, starting at index 0.
    audio.setCurrentTrack(HymnTrack::confession("confession:westminster-confession", "WCF", std::nullopt, std::nullopt, {"a", "b"}));

    runTask(actions._selectSection(document, document.chapters[0].sections[1]));
    // The search field is emptied before the state changes. Calls after the first two are left
    // open.
    EXPECT_EQ(host.calls.mid(0, 2), (QStringList{"clear search", "state"}));
    // Section, chapter and query change in a single update, so the screen is not shown a
    // half-applied selection.
    EXPECT_EQ(host.stateChanges, 1);
    EXPECT_EQ(host.readerState.activeSectionId, QStringLiteral("wcf-3-2"));
    EXPECT_EQ(host.readerState.chapter, 3);
    EXPECT_TRUE(host.readerState.query.isEmpty());
    EXPECT_EQ(store.recentSectionIdsForDocument(document.meta.id), (QStringList{"wcf-3-2"}));
    // The second section of the document corresponds to the second queue entry, so the index moves
    // from 0 to 1.
    EXPECT_EQ(audio.queueIndex(), 1);
}

TEST_F(ReaderActionsFixture, BookmarkSnacksCopyShareAndCompare)
{
    const ConfessionSection first = document.chapters[0].sections[0];
    runTask(actions._toggleSectionBookmark(first, document));
    runTask(actions._toggleSectionBookmark(first, document));
    // The copy keeps the section's id, so this third toggle saves again what the second one
    // removed. With a label of spaces only, the snack names the document instead.
    ConfessionSection unlabelled = first;
    unlabelled.label = QStringLiteral("  ");
    runTask(actions._toggleSectionBookmark(unlabelled, document));
    EXPECT_EQ(host.calls, (QStringList{"snack 3.1 saved", "snack 3.1 removed from Saved", "snack Westminster Confession of Faith saved"}));

    host.calls.clear();
    // The toggle still runs to its end, but an unmounted host must not be asked for a snack.
    host.mounted = false;
    runTask(actions._toggleSectionBookmark(first, document));
    EXPECT_TRUE(host.calls.isEmpty());
    host.mounted = true;

    actions._copySection(document, first);
    EXPECT_EQ(host.calls, (QStringList{"clipboard Westminster Confession of Faith\n3.1\n\nGod from all eternity", "snack Section copied"}));

    host.calls.clear();
    // The box is still a null rectangle here, so the share starts from a 1x1 rectangle at the
    // origin. The second share has a real box, which is passed on unchanged.
    actions.shareSection(document, first, false);
    host.box = QRect(10, 20, 300, 400);
    actions.shareSection(document, first, true);
    ASSERT_EQ(host.calls.size(), 2);
    // The match begins at the view parameter, leaving open how the shared text starts. False asks
    // for the sections view and true for the full one.
    EXPECT_TRUE(host.calls[0].contains("view=sections | Westminster Confession of Faith · 3.1 | 0,0 1x1")) << host.calls[0].toStdString();
    EXPECT_TRUE(host.calls[1].contains("view=full | Westminster Confession of Faith · 3.1 | 10,20 300x400")) << host.calls[1].toStdString();

    host.calls.clear();
    ConfessionDocument other;
    other.meta.id = QStringLiteral("heidelberg-catechism");
    actions._openCompare(document, other);
    actions.openRelated(other);
    EXPECT_EQ(host.calls,
        (QStringList{
            "push /confessions/compare?a=westminster-confession&b=heidelberg-catechism", "push /confessions/heidelberg-catechism"}));
}

TEST_F(ReaderActionsFixture, SiblingsThatFailToLoadStayEmpty)
{
    catalog = [] { return failingCatalog(); };
    runTask(actions._loadSiblings());
    EXPECT_TRUE(host.readerState.siblings.isEmpty());
    // A failed load is not even reported as an empty list: the state is left alone, so the screen
    // has nothing to rebuild.
    EXPECT_EQ(host.stateChanges, 0);

    catalog = [this] { return catalogOf({document}); };
    // The catalogue answers this time, but the answer is dropped because the host is not mounted.
    // The same call works once it is mounted again.
    host.mounted = false;
    runTask(actions._loadSiblings());
    EXPECT_TRUE(host.readerState.siblings.isEmpty());
    host.mounted = true;
    runTask(actions._loadSiblings());
    // The catalogue held just the open document, so the actions do not filter it out of the
    // siblings.
    EXPECT_EQ(host.readerState.siblings.size(), 1);
}

TEST_F(ReaderActionsFixture, SiblingsAnsweredAfterTheReaderLeftTouchNothing)
{
    // Leaves the catalogue's answer open, so the test decides what happens between the request and
    // the reply.
    Promise<QList<ConfessionDocument>> answer;
    auto leaving = std::make_unique<ConfessionReaderActions>(host,
        ConfessionReaderActionsDeps{
            &store, &audio, &clock, [&answer]() -> Task<QList<ConfessionDocument>> { co_return co_await answer.future(); }});
    Task<> loading = leaving->_loadSiblings();
    // The actions are destroyed while their load is still waiting. The host lives on and is still
    // mounted, so an untouched state shows that the resumed load noticed its owner was gone and
    // did not rely on the mounted flag.
    leaving.reset();
    answer.setValue({document});
    runTask(std::move(loading));
    EXPECT_EQ(host.stateChanges, 0);
    EXPECT_TRUE(host.readerState.siblings.isEmpty());
}

TEST_F(ReaderActionsFixture, FollowingStopsWhileUnmountedAndAfterADrag)
{
    audio.setCurrentTrack(HymnTrack::confession("confession:westminster-confession", "WCF", std::nullopt, std::nullopt, {"a", "b"}));
    EXPECT_EQ(actions._followNarratedSection(&document), QStringLiteral("wcf-3-1"));
    EXPECT_EQ(actions._followNarratedSection(nullptr), std::nullopt);
    // Starts the pause that keeps narration from pulling the page away from where the user
    // scrolled. The queue then moves on to the second section, which is not followed yet.
    actions._noteUserSectionScroll();
    audio.setQueueIndex(1);
    EXPECT_EQ(actions._followNarratedSection(&document), std::nullopt);
    // The fake clock moves only when told to. Six seconds outlast the pause, so from here the
    // unmounted host is the sole reason for getting no section.
    clock.advance(std::chrono::seconds(6));
    host.mounted = false;
    EXPECT_EQ(actions._followNarratedSection(&document), std::nullopt);
    host.mounted = true;
    // The refusals before this did not use up the move to the second section, so it is still
    // delivered.
    EXPECT_EQ(actions._followNarratedSection(&document), QStringLiteral("wcf-3-2"));
}

} // namespace

// The journal's video links outside the ingest: the link dialog's loose test, the link
// bar's shortened text, the start of a video entry and its real ingest, and the sermons of
// the rails sorted by tradition.

#include "features/journal/application/journal_video_links.h"

#include "backend_test_fixture.h"
#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_ingest_service.h"
#include "scripted_bible_text.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Checks how a video link becomes a journal entry and how suggested sermons are filtered and
// grouped. The link checks and the rail checks call plain functions. The entry tests run the real
// store and ingest service against an emulated backend: a reply is scripted, an entry is started,
// and the test waits until the request has arrived or the entry has left its processing state.
// Entry ids come from the fixture's clock, so a test that adds several entries must move the clock
// between them.
SuggestedSermon videoLinkSermon(const char *id, const char *title, const char *source)
{
    return SuggestedSermon{QStringLiteral("https://youtu.be/") + QLatin1String(id), QLatin1String(title), QString(), QLatin1String(source),
        QString(), QStringLiteral("sermon")};
}

QStringList videoLinkTitles(const QList<SuggestedSermon> &sermons)
{
    QStringList titles;
    for (const SuggestedSermon &sermon : sermons) {
        titles.append(sermon.title);
    }
    return titles;
}

class JournalVideoLinksTest : public BackendTest
{
protected:
    JournalVideoLinksTest() { runTask(store.load()); }

    // Every ingest a test started ends before its store and service go.
    void TearDown() override
    {
        EXPECT_TRUE(TestSupport::waitFor([this] {
            // The list is held in a local so that both iterators below come from the same list.
            const QList<JournalEntry> entries = store.entries();
            return std::none_of(
                entries.begin(), entries.end(), [](const JournalEntry &e) { return e.status == JournalIngestStatus::processing; });
        }));
    }

    // The reply serves one call, so each ingest needs its own script, set before the entry is
    // started. The title given here is what the finished ingest can write into the entry.
    void scriptReady(const char *title)
    {
        emulator.scriptFunction(QStringLiteral("journal-ingest"),
            Json{{"times", 1},
                {"reply",
                    {{"mode", "sse"},
                        {"events",
                            Json::array({Json{{"type", "result"}, {"status", 200},
                                {"body", {{"output", {{"title", title}, {"summary", "Saved by grace."}}}}}}})}}}});
    }

    // Counts the requests the emulator has received so far, which also lets a test wait for an
    // ingest to reach the backend.
    qsizetype ingestCalls() const
    {
        return emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/journal-ingest")).size();
    }

    // Hands out pointers to fixture members, so whatever receives them must be finished before the
    // fixture is destroyed.
    JournalVideoEntryDeps deps() { return {&clock, &ingest}; }

    // The order of these members matters. Each is built after those it points to, and destruction
    // runs in reverse, so the ingest service goes before the audio service, the backend and the
    // store.
    MemoryPreferenceStore prefs;
    JournalStore store{&prefs, nullptr, &clock};
    std::unique_ptr<SupabaseClient> backend = makeClient(secrets);
    JournalAudioService audio{JournalAudioService::Deps{backend.get(), &clock}};
    JournalIngestProgressStore progress;
    AppReviewService review;
    ScriptedBibleText texts;
    JournalIngestService ingest{JournalIngestDeps{backend.get(), &audio, &progress, &review, &texts, &clock}};
    StackRouter router{QStringLiteral("/journal")};
};

} // namespace

TEST(JournalVideoLinkChecks, TheDialogsTestIsLooseAndTheBarShortensOnlyLowerCasePrefixes)
{
    const std::pair<const char *, bool> links[] = {
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", true},
        {"HTTPS://WWW.YOUTUBE.COM/watch?v=x", true},
        {"http://youtu.be/x", true},
        // No id is asked for here: the ingest decides.
        {"https://youtube.com/", true},
        // The host followed by a slash anywhere, even in another site's query.
        {"https://example.org/?next=youtube.com/watch", true},
        {"youtube.com/watch?v=dQw4w9WgXcQ", false},
        {"ftp://youtube.com/watch?v=dQw4w9WgXcQ", false},
        {"https://youtube.com", false},
        {"https://vimeo.com/123", false},
    };
    for (const auto &[link, accepted] : links) {
        EXPECT_EQ(_looksLikeYoutube(QString::fromUtf8(link)), accepted) << link;
    }

    const std::pair<const char *, const char *> shown[] = {
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", "youtube.com/watch?v=dQw4w9WgXcQ"},
        {"  http://youtu.be/dQw4w9WgXcQ ", "youtu.be/dQw4w9WgXcQ"},
        {"HTTPS://WWW.youtube.com/x", "HTTPS://WWW.youtube.com/x"},
        {"https://WWW.youtube.com/x", "WWW.youtube.com/x"},
        {"www.youtube.com/x", "youtube.com/x"},
    };
    for (const auto &[link, text] : shown) {
        EXPECT_EQ(_displayUrl(QString::fromUtf8(link)), QString::fromUtf8(text)) << link;
    }
}

TEST_F(JournalVideoLinksTest, AVideoEntryIsAddedOpenedAndIngestedForReal)
{
    scriptReady("Grace Alone");
    const QString link = QStringLiteral("https://WWW.youtube.com/watch?v=dQw4w9WgXcQ");
    const JournalEntry entry = runTask(startJournalYoutubeEntry(store, link, QString(), true, &router, deps()));
    // The clock moves only when a test advances it, so reading it after the call still gives the
    // number used in the id.
    EXPECT_EQ(entry.id, QStringLiteral("journal-%1").arg(clock.nowUs()));
    EXPECT_EQ(entry.kind, JournalEntryKind::youtube);
    EXPECT_EQ(entry.title, QStringLiteral("YouTube sermon"));
    EXPECT_EQ(entry.subtitle, QStringLiteral("YouTube"));
    EXPECT_EQ(entry.sourceUrl, link);
    // The returned entry is a snapshot from the start of the ingest; later states have to be read
    // from the store by id.
    EXPECT_EQ(entry.status, JournalIngestStatus::processing);
    EXPECT_EQ(entry.createdAt, entry.updatedAt);
    EXPECT_EQ(router.location(), QStringLiteral("/journal/") + entry.id);

    // The wait ends on any state other than processing, a failure included, so the ready state is
    // checked separately.
    ASSERT_TRUE(TestSupport::waitFor([&] { return store.byId(entry.id)->status != JournalIngestStatus::processing; }));
    EXPECT_EQ(store.byId(entry.id)->status, JournalIngestStatus::ready);
    // The default title gives way to the one in the ingest's result.
    EXPECT_EQ(store.byId(entry.id)->title, QStringLiteral("Grace Alone"));
    EXPECT_EQ(ingestCalls(), 1);
}

TEST_F(JournalVideoLinksTest, WithoutOpeningOrARouterTheEntryStillIngestsAndASermonKeepsItsTitle)
{
    scriptReady("First");
    const JournalEntry quiet = runTask(
        startJournalYoutubeEntry(store, QStringLiteral("https://youtu.be/dQw4w9WgXcQ"), QStringLiteral("Named"), false, &router, deps()));
    EXPECT_EQ(quiet.title, QStringLiteral("Named"));
    EXPECT_EQ(router.location(), QStringLiteral("/journal"));
    // The first request must have arrived before the next reply is scripted, so that each reply
    // meets its own ingest.
    ASSERT_TRUE(TestSupport::waitFor([&] { return ingestCalls() == 1; }));

    // The journal screen gone before the entry was added: no page, the ingest all the same.
    clock.advance(std::chrono::milliseconds(1));
    // The clock step above gives this entry an id of its own, since two entries made in the same
    // microsecond would share one.
    scriptReady("Second");
    const JournalEntry unopened
        = runTask(startJournalYoutubeEntry(store, QStringLiteral("https://youtu.be/dQw4w9WgXcQ"), std::nullopt, true, nullptr, deps()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return ingestCalls() == 2; }));
    EXPECT_EQ(unopened.title, QStringLiteral("YouTube sermon"));

    // A picked sermon opens its entry under its title; with an empty title the default.
    clock.advance(std::chrono::milliseconds(1));
    scriptReady("Third");
    runTask(handleSuggestedSermon(store, videoLinkSermon("abcdefghijk", "", "Chapel"), &router, deps()));
    ASSERT_EQ(store.entries().size(), 3);
    // The newest entry comes first in the store. Its title is still the default because the reply
    // titled "Third" has not been applied yet.
    EXPECT_EQ(store.entries().first().title, QStringLiteral("YouTube sermon"));
    EXPECT_EQ(router.location(), QStringLiteral("/journal/") + store.entries().first().id);
    // No router left: the pick starts nothing.
    runTask(handleSuggestedSermon(store, videoLinkSermon("abcdefghijk", "T", "Chapel"), nullptr, deps()));
    // This differs from the direct start with a null router further up, which still added its
    // entry and ran the ingest.
    EXPECT_EQ(store.entries().size(), 3);
}

TEST(JournalSermonRails, OrthodoxAndExcludedSermonsAreHiddenAndTraditionsKeepTheirOrder)
{
    // "Unlisted Chapel" is left out of this table on purpose of the case below: a channel without
    // an entry counts as Evangelical.
    const QHash<QString, QString> channels{{QStringLiteral("Lutheran Hour"), QStringLiteral("Lutheran")},
        {QStringLiteral("Reformed Seminary"), QStringLiteral("Reformed")}, {QStringLiteral("Orthodox Parish"), QStringLiteral("Orthodox")},
        {QStringLiteral("Cathedral"), QStringLiteral("Catholic")}, {QStringLiteral("Quaker Meeting"), QStringLiteral("Quaker")},
        {QStringLiteral("Abbey"), QStringLiteral("Benedictine")}};
    const QList<SuggestedSermon> sermons{videoLinkSermon("aaaaaaaaaa1", "Q1", "Quaker Meeting"),
        videoLinkSermon("aaaaaaaaaa2", "C1", "Cathedral"), videoLinkSermon("aaaaaaaaaa3", "O1", "Orthodox Parish"),
        videoLinkSermon("aaaaaaaaaa4", "L1", "Lutheran Hour"), videoLinkSermon("aaaaaaaaaa5", "E1", "Unlisted Chapel"),
        videoLinkSermon("aaaaaaaaaa6", "B1", "Abbey"), videoLinkSermon("aaaaaaaaaa7", "R1", "Reformed Seminary"),
        videoLinkSermon("aaaaaaaaaa8", "L2", "Lutheran Hour")};

    // O1 goes because its channel maps to Orthodox; the others keep their input order.
    const QList<SuggestedSermon> all = visibleSuggestedSermons(sermons, {}, channels);
    EXPECT_EQ(videoLinkTitles(all), (QStringList{"Q1", "C1", "L1", "E1", "B1", "R1", "L2"}));
    // Exclusion works by the video id, the last part of the link, and not by the whole link. It
    // removes L1 and leaves L2 of the same channel.
    EXPECT_EQ(videoLinkTitles(visibleSuggestedSermons(sermons, {QStringLiteral("aaaaaaaaaa4")}, channels)),
        (QStringList{"Q1", "C1", "E1", "B1", "R1", "L2"}));
    EXPECT_TRUE(visibleSuggestedSermons({videoLinkSermon("aaaaaaaaaa3", "O1", "Orthodox Parish")}, {}, channels).isEmpty());

    QStringList order;
    // Groups do not follow the input, where Quaker came first and here is fifth. Inside a group
    // the input order holds, so L1 stays before L2.
    for (const SermonTraditionGroup &group : sermonTraditionGroups(all, channels)) {
        order.append(group.tradition + QLatin1Char(':') + videoLinkTitles(group.sermons).join(QLatin1Char(',')));
    }
    EXPECT_EQ(order, (QStringList{"Reformed:R1", "Lutheran:L1,L2", "Evangelical:E1", "Catholic:C1", "Quaker:Q1", "Benedictine:B1"}));

    // A rail keeps its seed for one block and differs from tradition to tradition.
    EXPECT_EQ(sermonRailSeed(12345, QStringLiteral("Reformed")), sermonRailSeed(12345, QStringLiteral("Reformed")));
    EXPECT_NE(sermonRailSeed(12345, QStringLiteral("Reformed")), sermonRailSeed(12345, QStringLiteral("Lutheran")));
}

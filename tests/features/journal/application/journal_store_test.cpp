// What the note editor reads and writes of a journal entry: its content and title, its
// update time, and every other member and entry left as stored.

#include "features/journal/application/journal_store.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

TEST(JournalStoreTest, UpdateContentRewritesOneEntryAndPassesEverythingElseThrough)
{
    MemoryPreferenceStore prefs;
    const QString key = UserSession::key(QStringLiteral("journal_entries_v1"));
    const Json stored = parseJson(QStringLiteral(R"([
        {"id":"a","kind":"sermon","title":"Old","content":"before","pinned":true,"createdAt":"2026-01-02T08:00:00.000","updatedAt":"2026-01-03T09:00:00.000","custom":{"x":1}},
        {"id":"b","title":null,"content":null},
        {"id":7,"title":"unreadable"},
        {"id":"c","title":"after the bad one"}
    ])"));
    prefs.setString(key, toJsonString(stored));
    const QDateTime moment(QDate(2026, 6, 1), QTime(10, 30, 15, 250), Qt::LocalTime);
    FakeClock clock(moment);
    JournalStore store(&prefs, nullptr, &clock);
    ASSERT_TRUE(TestSupport::waitFor([&] { return store.isLoaded(); }));

    const std::optional<JournalEntry> a = store.byId(QStringLiteral("a"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->title, QStringLiteral("Old"));
    EXPECT_EQ(a->content, QStringLiteral("before"));
    EXPECT_EQ(a->updatedAt, QDateTime(QDate(2026, 1, 3), QTime(9, 0)));
    const std::optional<JournalEntry> b = store.byId(QStringLiteral("b"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->title, QStringLiteral("Untitled"));
    EXPECT_FALSE(b->content);
    EXPECT_FALSE(store.byId(QStringLiteral("c"))) << "reading stops at the first entry without a string id";

    struct Step
    {
        const char *what;
        std::optional<QString> title;
        QString expectedTitle;
    };
    for (const Step &step : {Step{"a title", QStringLiteral("  New title "), QStringLiteral("New title")},
             Step{"a blank title", QStringLiteral("   "), QStringLiteral("New title")},
             Step{"no title", std::nullopt, QStringLiteral("New title")}}) {
        TestSupport::runTask(store.updateContent(QStringLiteral("a"), QStringLiteral("after"), step.title));
        const Json written = parseJson(prefs.getString(key).value_or(QString()));
        Json expected = stored;
        expected[0]["content"] = "after";
        expected[0]["title"] = ss(step.expectedTitle);
        expected[0]["updatedAt"] = "2026-06-01T10:30:15.250";
        EXPECT_EQ(written, expected) << step.what << ": " << written.dump();
    }
    EXPECT_EQ(store.byId(QStringLiteral("a"))->content, QStringLiteral("after"));

    const QString before = prefs.getString(key).value_or(QString());
    TestSupport::runTask(store.updateContent(QStringLiteral("missing"), QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_EQ(prefs.getString(key).value_or(QString()), before);
}

TEST(JournalStoreTest, EntriesCarryTheirLinkAndStatusNewestFirst)
{
    MemoryPreferenceStore prefs;
    prefs.setString(UserSession::key(QStringLiteral("journal_entries_v1")), QStringLiteral(R"([
        {"id":"old","title":"Old","status":"processing","sourceUrl":"https://youtu.be/dQw4w9WgXcQ","updatedAt":"2026-01-01T08:00:00.000"},
        {"id":"new","title":"New","status":"rejected","updatedAt":"2026-02-01T08:00:00.000"},
        {"id":"mid","title":"Mid","status":"shiny","createdAt":"2026-01-15T08:00:00.000"},
        {"id":"gone","status":"failed"}
    ])"));
    JournalStore store(&prefs);
    ASSERT_TRUE(TestSupport::waitFor([&] { return store.isLoaded(); }));
    const QList<JournalEntry> entries = store.entries();
    QStringList order;
    for (const JournalEntry &entry : entries) {
        order.append(entry.id);
    }
    EXPECT_EQ(order, (QStringList{"new", "mid", "old", "gone"}));
    EXPECT_EQ(entries[0].ingestStatus, JournalIngestStatus::rejected);
    EXPECT_EQ(entries[1].ingestStatus, JournalIngestStatus::ready); // an unknown status reads ready
    EXPECT_EQ(entries[2].ingestStatus, JournalIngestStatus::processing);
    EXPECT_EQ(entries[2].sourceUrl, QStringLiteral("https://youtu.be/dQw4w9WgXcQ"));
    EXPECT_FALSE(entries[1].sourceUrl);
    EXPECT_EQ(entries[3].ingestStatus, JournalIngestStatus::failed);
}

/*
 * Checks the stores that remember what has been downloaded, each keeping a JSON list under its own
 * preference key. A table supplies a factory, a record builder and a faulty record for each of
 * four kinds, and the first two tests loop over it, so each rule is tried on every record shape.
 * Records go in through put, land as text in the preferences and are read back by a store's
 * initialize, which must run before its contents are looked at. The last test shows where two
 * kinds differ: a record without an id.
 */
#include "services/confessions/downloaded_confession_audio_store.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "services/letters/downloaded_letters_store.h"
#include "services/preferences/kept_aside_values.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/log.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using TestSupport::runTask;

// One kind of download record: how its store is made, its key and a record of it.
struct Kind
{
    const char *name;
    // The tests also read and write the raw text under this key, past the store.
    QString key;
    // The store works through a plain pointer, so the preferences have to be declared first and
    // outlive it.
    std::function<std::unique_ptr<DownloadedRecordsStore>(PreferenceStore *)> make;
    // Field names and nesting differ between the kinds; the builder hides this, so the tests can
    // speak of id, size and time alone.
    std::function<Json(const QString &id, qint64 size, qint64 downloadedAt)> record;
    // A record whose id has the wrong type.
    Json misfit;
};

// Hides the concrete store behind the base class, so all kinds fit into one table.
template<typename Store>
std::function<std::unique_ptr<DownloadedRecordsStore>(PreferenceStore *)> maker()
{
    return [](PreferenceStore *prefs) { return std::make_unique<Store>(prefs); };
}

const std::vector<Kind> &kinds()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<Kind> all = {
        {"hymns", QStringLiteral("downloaded_hymns_v1"), maker<DownloadedHymnsStore>(),
            [](const QString &id, qint64 size, qint64 at) {
                return Json{{"id", ss(id)}, {"title", "Abide with Me"}, {"kind", "hymn"}, {"version", 1}, {"instruments", Json::object()},
                    {"size_bytes", size}, {"downloaded_at_ms", at}};
            },
            Json{{"title", "no id"}}},
        {"letters", QStringLiteral("downloaded_letters_v1"), maker<DownloadedLettersStore>(),
            [](const QString &id, qint64 size, qint64 at) {
                // The id of a letter sits inside "raw", not at the top level as in the other
                // kinds. That is why its faulty record spoils "raw" itself.
                return Json{{"raw", {{"id", ss(id)}, {"title", "To the Romans"}}}, {"portrait_url", nullptr}, {"size_bytes", size},
                    {"downloaded_at_ms", at}};
            },
            Json{{"raw", 5}}},
        {"letter audio", QStringLiteral("downloaded_letter_audio_v1"), maker<DownloadedLetterAudioStore>(),
            [](const QString &id, qint64 size, qint64 at) {
                return Json{{"id", ss(id)}, {"clipCount", 12}, {"sizeBytes", size}, {"downloadedAtMs", at}};
            },
            Json{{"id", 5}}},
        {"confession audio", QStringLiteral("downloaded_confession_audio_v1"), maker<DownloadedConfessionAudioStore>(),
            [](const QString &id, qint64 size, qint64 at) {
                return Json{{"id", ss(id)}, {"title", "Heidelberg"}, {"hasModern", true}, {"sizeBytes", size}, {"downloadedAtMs", at}};
            },
            Json{{"id", 5}}},
    };
    return all;
}

Json storedList(const PreferenceStore &prefs, const QString &key)
{
    // A missing key reads as JSON null, which equals no list, so it cannot pass for a stored empty
    // list.
    return parseJson(prefs.getString(key).value_or(QStringLiteral("null")));
}

} // namespace

TEST(DownloadedRecordsStore, KeepsRecordsByIdInFirstStoredOrderUnderOneDeviceKeyAndListsNewestFirst)
{
    for (const Kind &kind : kinds()) {
        SCOPED_TRACE(kind.name);
        MemoryPreferenceStore prefs;
        auto store = kind.make(&prefs);
        // Attached before initialize, so the signal sent by loading is counted as well.
        QSignalSpy changed(store.get(), &DownloadedRecordsStore::changed);
        runTask(store->initialize());
        EXPECT_TRUE(store->isLoaded());
        EXPECT_EQ(changed.count(), 1);

        // Times 100, 300 and 200 make the two orders differ: stored as a, b, c but listed newest
        // first as b, c, a.
        const Json a = kind.record(QStringLiteral("a"), 10, 100);
        const Json b = kind.record(QStringLiteral("b"), 5, 300);
        const Json c = kind.record(QStringLiteral("c"), 1, 200);
        for (const Json &record : {a, b, c}) {
            runTask(store->put(record));
        }
        EXPECT_EQ(store->all(), (QList<Json>{b, c, a}));
        // 10 + 5 + 1.
        EXPECT_EQ(store->totalSizeBytes(), 16);

        // A newer download of "a" replaces it in its place.
        const Json newerA = kind.record(QStringLiteral("a"), 20, 400);
        runTask(store->put(newerA));
        EXPECT_EQ(store->count(), 3);
        EXPECT_EQ(store->entryFor(QStringLiteral("a")), newerA);
        EXPECT_EQ(store->all().first(), newerA);
        EXPECT_EQ(storedList(prefs, kind.key), (Json::array({newerA, b, c})));
        // One signal from loading, three from the first puts and one from the replacement.
        EXPECT_EQ(changed.count(), 5);

        // Downloads belong to the device: another user's store reads the same records.
        UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
        auto reopened = kind.make(&prefs);
        runTask(reopened->initialize());
        // The user id is shared state, so it is reset before the next kind runs.
        UserSession::setFromSupabaseUserId(std::nullopt);
        EXPECT_EQ(reopened->all(), store->all());

        runTask(store->remove(QStringLiteral("missing")));
        // Removing an unknown id changes nothing and sends no signal.
        EXPECT_EQ(changed.count(), 5);
        runTask(store->remove(QStringLiteral("b")));
        EXPECT_FALSE(store->isDownloaded(QStringLiteral("b")));
        EXPECT_EQ(storedList(prefs, kind.key), (Json::array({newerA, c})));
        EXPECT_EQ(changed.count(), 6);

        // A wipe forgets everything and deletes the key; the store does not read again.
        runTask(store->clear());
        EXPECT_EQ(store->count(), 0);
        EXPECT_FALSE(prefs.contains(kind.key));
        EXPECT_EQ(changed.count(), 7);
        // Written past the store, so there is something to find if initialize were to read a
        // second time.
        prefs.setString(kind.key, toJsonString(Json::array({a})));
        runTask(store->initialize());
        EXPECT_EQ(store->count(), 0);
    }
}

TEST(DownloadedRecordsStore, ReadingStopsAtTheFirstFaultyRecordAndKeepsTheOnesBeforeIt)
{
    for (const Kind &kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const Json a = kind.record(QStringLiteral("a"), 1, 1);
        const Json laterA = kind.record(QStringLiteral("a"), 2, 2);
        const Json b = kind.record(QStringLiteral("b"), 3, 3);
        const Json c = kind.record(QStringLiteral("c"), 4, 4);
        struct Case
        {
            const char *what;
            QString stored;
            QList<Json> records;
            // Whether the stored text counts as damaged, which decides both the log line and the
            // copy kept aside.
            bool logged;
        };
        // In the first row 7 and "text" are passed over, laterA takes the place of a, and the
        // misfit ends the reading before c, which leaves laterA and b. Empty text means that
        // nothing is stored and is no damage, unlike text that does not parse.
        const std::vector<Case> cases = {
            {"non-objects skipped, a later duplicate replaces in place, reading ends at the misfit",
                toJsonString(Json::array({a, 7, "text", b, laterA, kind.misfit, c})), {laterA, b}, true},
            // A value of the wrong shape is damage like one that does not parse.
            {"not a list", QStringLiteral("{\"a\":1}"), {}, true},
            {"empty text", QString(), {}, false},
            {"not JSON", QStringLiteral("[{"), {}, true},
        };
        // Inside this loop c is the case and hides the record of the same name.
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            MemoryPreferenceStore prefs;
            prefs.setString(kind.key, c.stored);
            auto store = kind.make(&prefs);
            // Must be in place before initialize, which is where the damage is logged.
            LogCapture log;
            QSignalSpy changed(store.get(), &DownloadedRecordsStore::changed);
            runTask(store->initialize());
            QList<Json> inOrder;
            // The ids are looked up one at a time, so the expected records are listed in the order
            // a, b, c, and an id that was not read adds nothing.
            for (const QString &id : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
                if (const auto record = store->entryFor(id)) {
                    inOrder.append(*record);
                }
            }
            EXPECT_EQ(inOrder, c.records);
            EXPECT_TRUE(store->isLoaded());
            EXPECT_EQ(changed.count(), 1);
            EXPECT_EQ(log.linesStartingWith(QStringLiteral("[")).size(), c.logged ? 1 : 0) << log.lines().join(u'\n').toStdString();
            // What was read is not written back; what did not read whole is kept aside.
            EXPECT_EQ(prefs.getString(kind.key), c.stored);
            // The copy holds the complete original text, including the records that were read
            // without trouble.
            EXPECT_EQ(prefs.getString(KeptAsideValues::copyKey(kind.key, 1)), c.logged ? std::optional<QString>(c.stored) : std::nullopt);
        }
    }
}

TEST(DownloadedRecordsStore, ALetterWithoutAnIdIsNeitherReadNorStoredWhileNarrationKeepsItUnderTheEmptyId)
{
    MemoryPreferenceStore prefs;
    const Json nameless = {{"raw", {{"title", "Untitled"}}}, {"portrait_url", nullptr}, {"size_bytes", 3}, {"downloaded_at_ms", 1}};
    // Two ways of having no id: a "raw" object without one, and a "raw" that is null. Both are
    // passed over.
    prefs.setString(QStringLiteral("downloaded_letters_v1"), toJsonString(Json::array({nameless, {{"raw", nullptr}}})));
    DownloadedLettersStore letters(&prefs);
    runTask(letters.initialize());
    EXPECT_EQ(letters.count(), 0);
    // Attached after initialize, so the count starts at zero and the refused put must leave it
    // there.
    QSignalSpy changed(&letters, &DownloadedRecordsStore::changed);
    runTask(letters.put(nameless));
    EXPECT_EQ(letters.count(), 0);
    EXPECT_EQ(changed.count(), 0);

    // Shares the preferences with the letters store but reads another key, so the list stored
    // above does not reach it.
    DownloadedLetterAudioStore narration(&prefs);
    runTask(narration.initialize());
    const Json noId = {{"clipCount", 2}, {"sizeBytes", 9}, {"downloadedAtMs", 5}};
    runTask(narration.put(noId));
    // The missing id becomes an empty string, which then serves as the key; clip count, size and
    // time are kept as 2, 9 and 5.
    EXPECT_EQ(narration.entryFor(QString()), (DownloadedLetterAudio{QString(), 2, 9, 5}));
}

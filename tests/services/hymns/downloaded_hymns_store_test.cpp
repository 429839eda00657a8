// The downloaded hymn record and its device-wide store: the record's keys, defaults and
// types, the stored list moved onto a new documents folder, a list that stops reading at
// a mistyped record, and the lookups, update checks and writes.

#include "services/hymns/downloaded_hymns_store.h"

#include "recording_preference_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Only the id, the download time and the version vary. Every sample weighs 100 bytes and has no
// score paths, which the size totals and the score checks below count on.
DownloadedHymn downloadedHymnSample(const QString &id, qint64 downloadedAtMs = 0, qint64 version = 1)
{
    DownloadedHymn hymn;
    hymn.id = id;
    hymn.title = QStringLiteral("Abide with Me");
    hymn.author = QStringLiteral("Henry F. Lyte");
    hymn.kind = QStringLiteral("hymn");
    hymn.traditions = {QStringLiteral("anglican")};
    hymn.version = version;
    hymn.instruments
        = HymnInstruments{{QStringLiteral("Piano"), QStringLiteral("/docs/hymn_downloads/") + id + QStringLiteral("/piano.mp3")}};
    hymn.sizeBytes = 100;
    hymn.downloadedAtMs = downloadedAtMs;
    return hymn;
}

QStringList downloadedHymnIds(const QList<DownloadedHymn> &hymns)
{
    QStringList ids;
    for (const DownloadedHymn &hymn : hymns) {
        ids.append(hymn.id);
    }
    return ids;
}

} // namespace

TEST(DownloadedHymn, WritesItsFifteenKeysInOrderAndReadsDefaultsAndTextForms)
{
    DownloadedHymn hymn = downloadedHymnSample(QStringLiteral("h1"), 42, 3);
    hymn.psalmNumber = 23;
    const Json json = hymn.toJson();
    QStringList keys;
    for (const auto &[key, value] : json.items()) {
        keys.append(qs(key));
    }
    // The comparison covers order as well as names, so adding, dropping or moving a key in
    // toJson() fails here.
    EXPECT_EQ(keys,
        QStringList({"id", "title", "author", "first_line", "lyrics", "meter", "kind", "psalm_number", "traditions", "version",
            "instruments", "score_svg_path", "score_map_path", "size_bytes", "downloaded_at_ms"}));
    EXPECT_TRUE(json["lyrics"].is_null()) << "nulls are written";
    EXPECT_EQ(DownloadedHymn::fromJson(json), hymn);

    // A null kind reads like an absent one: both give "hymn".
    const DownloadedHymn bare = DownloadedHymn::fromJson(Json{{"id", "h2"}, {"kind", nullptr}});
    EXPECT_EQ(bare.title, QStringLiteral("(untitled)"));
    EXPECT_EQ(bare.kind, QStringLiteral("hymn"));
    EXPECT_EQ(bare.version, 1);
    EXPECT_EQ(bare.sizeBytes, 0);
    EXPECT_TRUE(bare.traditions.isEmpty());
    EXPECT_TRUE(bare.instruments.isEmpty());

    // Elements of the tradition list and the instrument files are read as their text.
    const DownloadedHymn loose = DownloadedHymn::fromJson(
        Json{{"id", "h3"}, {"traditions", Json::array({"reformed", 7})}, {"instruments", Json{{"Organ", "/x/organ.mp3"}, {"Piano", 5}}}});
    EXPECT_EQ(loose.traditions, QStringList({"reformed", "7"}));
    EXPECT_EQ(loose.instruments.labels(), QStringList({"Organ", "Piano"}));
    EXPECT_EQ(loose.instruments.sourceFor(QStringLiteral("Piano")), QStringLiteral("5"));

    // Each object has a single fault: a numeric id, a numeric title, a version as text, a
    // fractional size, traditions as a string instead of a list, and no id at all. The leniency
    // shown above covers the elements inside a list or map, not the record's own fields.
    for (const Json &mistyped : {Json{{"id", 5}}, Json{{"id", "h"}, {"title", 3}}, Json{{"id", "h"}, {"version", "2"}},
             Json{{"id", "h"}, {"size_bytes", 1.5}}, Json{{"id", "h"}, {"traditions", "reformed"}}, Json{{"title", "no id"}}}) {
        EXPECT_THROW(DownloadedHymn::fromJson(mistyped), JsonDecodeError) << toJsonString(mistyped).toStdString();
    }

    // The score's 30 bytes are added to the sample's 100, which gives 130.
    const DownloadedHymn scored = hymn.withScore(30, QStringLiteral("/d/score.map.json"), QStringLiteral("/d/score.svg"));
    EXPECT_EQ(scored.scoreMapPath, QStringLiteral("/d/score.map.json"));
    EXPECT_EQ(scored.scoreSvgPath, QStringLiteral("/d/score.svg"));
    EXPECT_EQ(scored.sizeBytes, 130);
    // Undoing the three fields that withScore() sets and comparing whole records catches a change
    // to any other field, including one added to the record later.
    DownloadedHymn rest = scored;
    rest.scoreMapPath.reset();
    rest.scoreSvgPath.reset();
    rest.sizeBytes = hymn.sizeBytes;
    EXPECT_EQ(rest, hymn) << "nothing else changes";
}

TEST(DownloadedHymnsStore, AListWrittenUnderAnotherDocumentsFolderIsMovedOntoThisOneAndSavedAgain)
{
    TestSupport::ScopedAppPaths paths;
    MemoryPreferenceStore prefs;
    // The record holds three kinds of location: an absolute path under another documents folder, a
    // web address and a relative path. Only the first is rewritten: the part from
    // "/hymn_downloads/" on is kept and the current documents folder is put in front of it. The
    // missing title, kind and version also show that defaults apply to stored records.
    const Json stored = Json::array({Json{{"id", "h1"},
        {"instruments", Json{{"Piano", "/old/docs/hymn_downloads/h1/piano.mp3"}, {"Organ", "https://cdn.example/h1/organ.mp3"}}},
        {"score_svg_path", "scores/h1/score.svg"}, {"downloaded_at_ms", 5}}});
    prefs.setString(DownloadedHymnsStore::kKey, toJsonString(stored));

    DownloadedHymnsStore store(&prefs);
    runTask(store.initialize());
    const std::optional<DownloadedHymn> hymn = store.entryFor(QStringLiteral("h1"));
    ASSERT_TRUE(hymn);
    const QString moved = AppPaths::documents() + QStringLiteral("/hymn_downloads/h1/piano.mp3");
    EXPECT_EQ(hymn->instruments.sourceFor(QStringLiteral("Piano")), moved);
    EXPECT_EQ(hymn->instruments.sourceFor(QStringLiteral("Organ")), QStringLiteral("https://cdn.example/h1/organ.mp3"));
    EXPECT_EQ(hymn->scoreSvgPath, QStringLiteral("scores/h1/score.svg")) << "a relative path stays";
    EXPECT_EQ(hymn->title, QStringLiteral("(untitled)"));
    EXPECT_EQ(hymn->kind, QStringLiteral("hymn"));
    EXPECT_EQ(hymn->version, 1);
    // This reads the preference itself, not the store, so it fails if initialize() moves the paths
    // only in memory.
    const Json saved = parseJson(*prefs.getString(DownloadedHymnsStore::kKey));
    EXPECT_EQ(saved[0]["instruments"]["Piano"], ss(moved)) << "saved again";
}

TEST(DownloadedHymnsStore, StoredListsOfTheWrongShapeOrWithAMistypedRecord)
{
    struct Case
    {
        const char *what;
        QString stored;
        QStringList loaded;
        bool rewritten;
    };
    // The download times 1, 2 and 3 fix the order of all(), which lists the newest first: a and b
    // come back as b, a.
    const Json a = downloadedHymnSample(QStringLiteral("a"), 1).toJson();
    const Json b = downloadedHymnSample(QStringLiteral("b"), 2).toJson();
    const Json c = downloadedHymnSample(QStringLiteral("c"), 3).toJson();
    Json numericId = c;
    numericId["id"] = 3;
    Json textVersion = c;
    textVersion["version"] = "2";
    // Reading stops at the first mistyped record and keeps what came before it. In the first case
    // a and b load, while c is lost although it is well formed. In the second only a loads,
    // because b stands after the bad record. Text that is not a list, or not JSON, gives an empty
    // store instead of an error.
    for (const Case &test : std::vector<Case>{
             {"a third element with a numeric id", toJsonString(Json::array({a, b, numericId, c})), {"b", "a"}, false},
             {"a mistyped version", toJsonString(Json::array({a, textVersion, b})), {"a"}, false},
             {"not a list", QStringLiteral(R"({"id":"a"})"), {}, false},
             {"not JSON", QStringLiteral("[{\"id\":"), {}, false},
         }) {
        SCOPED_TRACE(test.what);
        RecordingPreferenceStore prefs;
        prefs.setString(DownloadedHymnsStore::kKey, test.stored);
        // The setup write above is recorded too, so it is cleared and only writes made by
        // initialize() count.
        prefs.writes.clear();
        DownloadedHymnsStore store(&prefs);
        runTask(store.initialize());
        EXPECT_EQ(downloadedHymnIds(store.all()), test.loaded);
        EXPECT_TRUE(store.isLoaded());
        EXPECT_FALSE(prefs.writes.contains(QStringLiteral("set ") + DownloadedHymnsStore::kKey)) << "the stored list is not rewritten";
        // Since the text stays as it was, the records behind the bad one are still on disk even
        // though the store does not show them.
        EXPECT_EQ(prefs.getString(DownloadedHymnsStore::kKey), test.stored);
    }
}

TEST(DownloadedHymnsStore, LookupsUpdatesAndWritesOfTheTypedRecords)
{
    RecordingPreferenceStore prefs;
    DownloadedHymnsStore store(&prefs);
    QSignalSpy changed(&store, &DownloadedRecordsStore::changed);
    runTask(store.initialize());
    // The times 10, 30 and 20 are chosen so that neither the order of insertion nor the order of
    // ids matches the expected y, z, x.
    for (const auto &[id, at] : std::vector<std::pair<const char *, qint64>>{{"x", 10}, {"y", 30}, {"z", 20}}) {
        runTask(store.put(downloadedHymnSample(QString::fromLatin1(id), at, 4)));
    }
    EXPECT_EQ(downloadedHymnIds(store.all()), QStringList({"y", "z", "x"})) << "newest download first";
    EXPECT_EQ(store.count(), 3);
    // Three samples of 100 bytes each.
    EXPECT_EQ(store.totalSizeBytes(), 300);
    EXPECT_TRUE(store.isDownloaded(QStringLiteral("x")));
    EXPECT_EQ(store.recordFor(QStringLiteral("x")), downloadedHymnSample(QStringLiteral("x"), 10, 4).toJson())
        << "the JSON the score loader and the launcher read";

    struct Update
    {
        const char *id;
        qint64 catalogVersion;
        bool expected;
    };
    // An update exists only for a downloaded hymn whose stored version, 4 here, is below the
    // catalogue's. An equal or older catalogue version is none, and neither is an id that was
    // never downloaded.
    for (const Update &update : std::vector<Update>{{"absent", 5, false}, {"x", 5, true}, {"x", 4, false}, {"x", 3, false}}) {
        EXPECT_EQ(store.hasUpdate(QString::fromLatin1(update.id), update.catalogVersion), update.expected)
            << update.id << " against " << update.catalogVersion;
    }
    // The stored version against the catalogue's: 4 below 5, 5 and 6 not.
    runTask(store.put(downloadedHymnSample(QStringLiteral("x"), 40, 5)));
    EXPECT_FALSE(store.hasUpdate(QStringLiteral("x"), 5));
    // put() replaces the record with the same id instead of adding a second one, and the new time
    // of 40 moves x ahead of y at 30.
    EXPECT_EQ(downloadedHymnIds(store.all()), QStringList({"x", "y", "z"})) << "the newer download of x, in its place";
    // The saved list is in the same order, newest first, so x is its element 0.
    EXPECT_EQ(parseJson(*prefs.getString(DownloadedHymnsStore::kKey))[0]["id"], "x");

    runTask(store.remove(QStringLiteral("z")));
    EXPECT_EQ(downloadedHymnIds(store.all()), QStringList({"x", "y"}));
    EXPECT_EQ(store.entryFor(QStringLiteral("z")), std::nullopt);

    // The count is taken after the earlier changes, so the check below sees only what removing the
    // unknown id signals.
    const int notified = int(changed.count());
    prefs.writes.clear();
    runTask(store.remove(QStringLiteral("unknown")));
    EXPECT_TRUE(prefs.writes.isEmpty()) << "an unknown id writes nothing";
    EXPECT_EQ(changed.count(), notified);
    // The JSON form of put() decodes the record before storing it. A version given as text
    // therefore throws, and "w" never enters the list.
    EXPECT_THROW(runTask(store.put(Json{{"id", "w"}, {"version", "new"}})), JsonDecodeError);
    EXPECT_FALSE(store.isDownloaded(QStringLiteral("w")));

    // Downloads belong to the device: another signed-in user reads the same list.
    UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
    // A second store over the same preferences must load the list itself, so it shows what was
    // saved, not what the first store holds in memory.
    DownloadedHymnsStore other(&prefs);
    runTask(other.initialize());
    // The session is static state, so it is reset at once, before the checks, to keep the other
    // user from reaching later tests.
    UserSession::setFromSupabaseUserId(std::nullopt);
    EXPECT_EQ(downloadedHymnIds(other.all()), QStringList({"x", "y"}));
    EXPECT_EQ(other.entryFor(QStringLiteral("x"))->version, 5);

    runTask(store.clear());
    EXPECT_EQ(store.count(), 0);
    EXPECT_TRUE(store.all().isEmpty());
    // clear() removes the key altogether; it does not leave an empty list behind.
    EXPECT_FALSE(prefs.contains(DownloadedHymnsStore::kKey));
}

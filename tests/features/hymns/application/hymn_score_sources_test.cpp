// Where a hymn's score comes from, against the local backend and a temporary documents
// folder: the downloaded copy, the catalogue with its two files, the on-device cache, the
// built-in sample and the installed library's lyrics; the prefetch of a hymnal's scores;
// the memory of parsed maps; and ids that must not leave the cache folder.

#include "services/assets/asset_source.h"
#include "services/connectivity/connectivity_service.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_download_service.h"
#include "services/hymns/hymn_score_cache.h"
#include "services/hymns/hymn_score_loader.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/preferences/preference_store.h"

#include "backend_test_fixture.h"
#include "hymn_test_files.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

using TestSupport::runTask;

namespace {

// A minimal map that still parses. Tests give each copy its own width, so the width of the result
// tells which source answered.
QByteArray scoreSourceMap(int width)
{
    return toJsonBytes(Json{{"format", "hymn-scoremap-v1"}, {"w", width}, {"h", 100}, {"systems", Json::parse(R"([{"y": 0, "h": 50}])")},
        {"cursor", Json::parse(R"([{"f": 0, "x": 0, "sys": 0}])")}});
}

// A file that can't be opened gives a null string, which compares equal to the text of an empty
// file.
QString scoreSourceFileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every file below a folder, relative to it, sorted.
QStringList scoreSourceFilesBelow(const QString &root)
{
    // Hidden files are included, so a stray write to a name that starts with a dot shows up as
    // well.
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.append(QDir(root).relativeFilePath(it.next()));
    }
    // The iterator promises no order; sorting makes two listings comparable.
    files.sort();
    return files;
}

// Sets up the whole chain of score sources against the emulator. The dependency struct holds
// pointers to the other members, and a test changes one of them, or a copy of the struct, to take
// a source away or swap it.
class HymnScoreSourcesTest : public BackendTest
{
protected:
    HymnScoreSourcesTest()
        : connectivity(connectivitySource = new FakeConnectivitySource())
        , downloads(&prefs)
        , downloadService(&downloads)
        , storage(HymnStorageDeps{&prefs, nullptr, nullptr})
    {
        client = makeClient(secrets);
        // Shares the storage and the download store with the loader, so a hymnal installed or a
        // download recorded by a test is seen by both.
        library = std::make_unique<HymnDataService>(HymnDataDeps{BackendReader{client.get(), &scheduler}, &storage, &downloads});
        deps.backend = BackendReader{client.get(), &scheduler};
        deps.connectivity = &connectivity;
        deps.downloads = &downloads;
        deps.downloadService = &downloadService;
        deps.library = library.get();
        deps.assets = &assets;
        deps.recentMaps = &recentMaps;
    }

    QString documents() const { return paths.root() + QStringLiteral("/documents"); }
    // Must match the folder layout of the cache, since tests read and plant entry files here
    // without going through it.
    QString cacheFolder(const QString &id) const { return documents() + QStringLiteral("/hymn_scores/") + id; }
    // The path is the one whose requests get counted as file downloads, so a URL built here is
    // seen by that count when it is fetched.
    QString objectUrl(const QString &path) const { return emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/hymns/") + path; }

    // A catalogue row naming both files in the "hymns" bucket, and the files.
    Json catalogueRow(const QString &id, int width, const char *lyrics)
    {
        // Uploads the two files but only returns the row; the test still has to seed it into the
        // catalogue. A null lyrics pointer becomes a JSON null.
        emulator.putObject(QStringLiteral("hymns"), id + QStringLiteral("/score.svg"), "<svg>" + id.toUtf8() + "</svg>");
        emulator.putObject(QStringLiteral("hymns"), id + QStringLiteral("/score.map.json"), scoreSourceMap(width));
        return Json{{"id", ss(id)}, {"title", ss(id)}, {"score_svg_url", ss(objectUrl(id + QStringLiteral("/score.svg")))},
            {"score_map_url", ss(objectUrl(id + QStringLiteral("/score.map.json")))}, {"lyrics", lyrics ? Json(lyrics) : Json()}};
    }

    // An empty list of connection kinds is what counts as being offline.
    void goOffline() { connectivitySource->setKinds(QList<ConnectionKind>{}); }
    // Drawings and maps count alike, so one complete score is two requests. The count starts again
    // whenever the request log is cleared.
    int fileRequests() const { return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/storage/v1/object/public/hymns/")); }
    // Reads of the catalogue's score columns (the installed library reads its recordings).
    int rowReads() const
    {
        int reads = 0;
        for (const EmuRequestRecord &request : emulator.requests(QStringLiteral("GET"), QStringLiteral("/rest/v1/hymn_catalog"))) {
            reads += request.query.contains(QLatin1String("score_map_url")) ? 1 : 0;
        }
        return reads;
    }

    void installHymnal(const Json &rows) { installHymnTestHymnal(storage, documents(), rows); }

    // Has to stay declared before the connectivity service. The service's initializer assigns this
    // pointer, and if it were declared later its own nullptr initializer would run afterwards and
    // wipe the assignment.
    FakeConnectivitySource *connectivitySource = nullptr;
    ConnectivityService connectivity;
    // The stores and services that follow are given the address of this one, so it stays ahead of
    // them: built first and destroyed last.
    MemoryPreferenceStore prefs;
    DownloadedHymnsStore downloads;
    HymnDownloadService downloadService;
    HymnStorageService storage;
    std::unique_ptr<HymnDataService> library;
    FakeAssetSource assets;
    RecentHymnScoreMaps recentMaps;
    // The cache is one instance for the process, not built per fixture like its neighbours, so the
    // tests work with the same object that the loader uses.
    HymnScoreCache &cache = HymnScoreCache::instance();
    HymnScoreSourceDeps deps;
};

TEST_F(HymnScoreSourcesTest, ADownloadedHymnWithoutItsDrawingLoadsWholeFromTheCatalogueAndKeepsIt)
{
    // The download has a map file but no drawing: neither is used.
    const QString oldMap = documents() + QStringLiteral("/hymn_downloads/h1/score.map.json");
    // Width 111 marks the map of the download and 222 that of the catalogue, so the assertions
    // below can tell them apart.
    hymnTestWriteFile(oldMap, scoreSourceMap(111));
    runTask(downloads.put(Json{{"id", "h1"}, {"lyrics", "Offline words"}, {"score_map_path", ss(oldMap)}, {"size_bytes", 1000}}));
    emulator.seed(QStringLiteral("hymn_catalog"), Json::array({catalogueRow(QStringLiteral("h1"), 222, "Catalogue words")}));

    const HymnScoreBundle score = runTask(loadHymnScore(QStringLiteral("h1"), deps));
    EXPECT_EQ(score.svg, QStringLiteral("<svg>h1</svg>"));
    ASSERT_TRUE(score.map);
    EXPECT_EQ(score.map->width(), 222);
    EXPECT_EQ(score.lyrics, QStringLiteral("Catalogue words"));
    // One request for the drawing and one for the map. The map already on disk saves nothing,
    // because the two files have to belong together.
    EXPECT_EQ(fileRequests(), 2);

    // Cached, stored into the download (its size grows once), and remembered.
    EXPECT_EQ(scoreSourceFileText(cacheFolder(QStringLiteral("h1")) + QStringLiteral("/meta.json")),
        QString::fromUtf8(toJsonBytes(Json{{"svgUrl", ss(objectUrl(QStringLiteral("h1/score.svg")))}, {"lyrics", "Catalogue words"}})));
    // The files are then found through the paths in the record, which shows that the download
    // itself was completed and not only the cache.
    const Json entry = *downloads.recordFor(QStringLiteral("h1"));
    EXPECT_EQ(scoreSourceFileText(qs(entry["score_svg_path"].get<std::string>())), QStringLiteral("<svg>h1</svg>"));
    EXPECT_EQ(HymnScoreMap::parse(scoreSourceFileText(qs(entry["score_map_path"].get<std::string>())))->width(), 222);
    const qint64 grown = entry["size_bytes"].get<qint64>();
    // The 1000 bytes recorded before, plus 13 for the drawing, plus the length of the new map. The
    // map file that was there before is not subtracted.
    EXPECT_EQ(grown, 1000 + QByteArray("<svg>h1</svg>").size() + scoreSourceMap(222).size());
    EXPECT_EQ(recentMaps.ids(), QStringList({QStringLiteral("h1")}));

    // Now whole on disk: nothing more is fetched; a second save adds no size.
    emulator.clearRequestLog();
    EXPECT_EQ(runTask(loadHymnScore(QStringLiteral("h1"), deps)).map->width(), 222);
    EXPECT_EQ(emulator.requestLog().size(), 0);
    // Other texts are saved this time, but the record already has its score, so the size has to
    // stay as it is.
    runTask(downloadService.saveScore(QStringLiteral("h1"), QStringLiteral("<svg/>"), QStringLiteral("{}")));
    EXPECT_EQ((*downloads.recordFor(QStringLiteral("h1")))["size_bytes"], grown);
    // A hymn that is not downloaded gets no folder.
    runTask(downloadService.saveScore(QStringLiteral("h9"), QStringLiteral("<svg/>"), QStringLiteral("{}")));
    EXPECT_FALSE(QFile::exists(documents() + QStringLiteral("/hymn_downloads/h9")));
}

TEST_F(HymnScoreSourcesTest, OfflineTheCacheThenTheInstalledLyricsAnswer)
{
    // The arguments are id, lyrics, map, drawing and the URL the drawing came from. That URL is
    // what later decides whether the entry is current.
    runTask(cache.write(QStringLiteral("h2"), QStringLiteral("Cached words"), QString::fromUtf8(scoreSourceMap(333)),
        QStringLiteral("<svg>cached</svg>"), QStringLiteral("https://old/h2.svg")));
    // The second hymn is both cached and installed with different words, so its result shows that
    // the cache is asked before the library.
    installHymnal(Json::parse(R"([{"id": "h3", "title": "Three", "hymnal_short_code": "oh", "lyrics": "Installed words"},
                                  {"id": "h2", "title": "Two", "hymnal_short_code": "oh", "lyrics": "Installed two"}])"));
    goOffline();
    // Cleared after the setup, so the zero counts below cover nothing but the loads.
    emulator.clearRequestLog();

    const HymnScoreBundle cached = runTask(loadHymnScore(QStringLiteral("h2"), deps));
    EXPECT_EQ(cached.svg, QStringLiteral("<svg>cached</svg>"));
    EXPECT_EQ(cached.map->width(), 333);
    EXPECT_EQ(cached.lyrics, QStringLiteral("Cached words"));

    const HymnScoreBundle bare = runTask(loadHymnScore(QStringLiteral("h3"), deps));
    EXPECT_FALSE(bare.svg);
    EXPECT_FALSE(bare.map);
    EXPECT_EQ(bare.lyrics, QStringLiteral("Installed words"));
    const HymnScoreBundle unknown = runTask(loadHymnScore(QStringLiteral("nowhere"), deps));
    // A hymn that no source knows gives an empty bundle, not an error.
    EXPECT_FALSE(unknown.svg || unknown.map || unknown.lyrics);
    EXPECT_EQ(fileRequests(), 0);
    EXPECT_EQ(rowReads(), 0);

    // Without a backend the same: the map comes from the cache.
    HymnScoreSourceDeps unconfigured = deps;
    unconfigured.backend = BackendReader{};
    // The connection is back, so the missing backend is the only reason left for the cache to
    // answer.
    connectivitySource->setKinds(QList<ConnectionKind>{ConnectionKind::wifi});
    emulator.clearRequestLog();
    EXPECT_EQ(HymnScoreMap::parse(runTask(fetchOrCachedHymnMap(QStringLiteral("h2"), unconfigured)))->width(), 333);
    EXPECT_EQ(emulator.requestLog().size(), 0);
}

TEST_F(HymnScoreSourcesTest, TheCatalogueRowDecidesWhatIsFetched)
{
    Json noMap = catalogueRow(QStringLiteral("h4"), 1, "Only words");
    // A null and an empty map URL are both tried, since the two have to mean the same: no score
    // for this hymn.
    noMap["score_map_url"] = nullptr;
    Json emptyMap = catalogueRow(QStringLiteral("h7"), 1, nullptr);
    emptyMap["score_map_url"] = "";
    Json missing = catalogueRow(QStringLiteral("h6"), 1, "Six");
    // No file was uploaded under this name, so the map request fails while the drawing of the same
    // hymn can be fetched.
    missing["score_map_url"] = ss(objectUrl(QStringLiteral("h6/none.json")));
    emulator.seed(QStringLiteral("hymn_catalog"),
        Json::array({noMap, emptyMap, missing, catalogueRow(QStringLiteral("h5"), 555, nullptr),
            catalogueRow(QStringLiteral("h8"), 888, "Eight")}));
    // Each of these hymns starts with a cached entry whose drawing URL differs from the one in its
    // row, which makes it out of date. The entry of the fifth is then overwritten with a matching
    // one.
    for (const char *id : {"h4", "h5", "h6", "h7"}) {
        runTask(cache.write(QString::fromLatin1(id), QStringLiteral("Older words"), QString::fromUtf8(scoreSourceMap(1)),
            QStringLiteral("<svg>older</svg>"), QStringLiteral("https://old/svg")));
    }
    // h5 is current for its row's drawing.
    runTask(cache.write(QStringLiteral("h5"), QStringLiteral("Cached five"), QString::fromUtf8(scoreSourceMap(50)),
        QStringLiteral("<svg>5</svg>"), objectUrl(QStringLiteral("h5/score.svg"))));
    emulator.clearRequestLog();

    // No map in the row: its lyrics alone, though an older entry is cached.
    EXPECT_EQ(runTask(fetchOrCachedHymnScore(QStringLiteral("h4"), false, deps)), (HymnRemoteScore{QStringLiteral("Only words"), {}, {}}));
    // Neither a map nor lyrics in the row gives an empty result; the older cached words are not
    // used to fill it.
    EXPECT_EQ(runTask(fetchOrCachedHymnScore(QStringLiteral("h7"), false, deps)), HymnRemoteScore{});
    // No row at all.
    EXPECT_EQ(runTask(fetchOrCachedHymnScore(QStringLiteral("absent"), false, deps)), HymnRemoteScore{});
    // A current cache: the cached texts, the row's lyrics or else the cached ones, no download.
    EXPECT_EQ(runTask(fetchOrCachedHymnScore(QStringLiteral("h5"), false, deps)),
        (HymnRemoteScore{QStringLiteral("Cached five"), QString::fromUtf8(scoreSourceMap(50)), QStringLiteral("<svg>5</svg>")}));
    EXPECT_EQ(fileRequests(), 0);
    // One file answers 404: nothing is written, the stale entry answers with the row's lyrics.
    EXPECT_EQ(runTask(fetchOrCachedHymnScore(QStringLiteral("h6"), true, deps)),
        (HymnRemoteScore{QStringLiteral("Six"), QString::fromUtf8(scoreSourceMap(1)), QStringLiteral("<svg>older</svg>")}));
    // The failing map does not keep the drawing from being requested.
    EXPECT_EQ(fileRequests(), 2) << "both files were asked for at once";
    // The entry keeps its old URL, so it still counts as out of date. Had the new URL been stored
    // with the old files, a later load would take them for current.
    EXPECT_EQ(runTask(cache.read(QStringLiteral("h6")))->svgUrl, QStringLiteral("https://old/svg"));

    // A catalogue that fails: the cache answers.
    emulator.injectFault(
        Json{{"match", {{"path_re", "^/rest/v1/hymn_catalog"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    // The fault applies to one request only. The row of this hymn names no map, so a drawing in
    // the result can only have come from the cache.
    EXPECT_EQ(runTask(fetchOrCachedHymnScore(QStringLiteral("h4"), false, deps)).svg, QStringLiteral("<svg>older</svg>"));

    // The map alone: fetched fresh and not cached; the cache when the row has none.
    EXPECT_EQ(HymnScoreMap::parse(runTask(fetchOrCachedHymnMap(QStringLiteral("h8"), deps)))->width(), 888);
    // A map fetched alone has no drawing to go with it, and a cache entry needs both files.
    EXPECT_FALSE(QFile::exists(cacheFolder(QStringLiteral("h8"))));
    // Here the cache does step in for a row without a map, unlike the load of the full score
    // above, which returned the lyrics alone.
    EXPECT_EQ(HymnScoreMap::parse(runTask(fetchOrCachedHymnMap(QStringLiteral("h4"), deps)))->width(), 1);
    EXPECT_FALSE(runTask(fetchOrCachedHymnMap(QStringLiteral("absent"), deps)));
}

TEST_F(HymnScoreSourcesTest, APrefetchReportsPerBatchOfForty)
{
    QStringList ids;
    Json rows = Json::array();
    // 85 ids make batches of 40, 40 and 5, so the last one is not full.
    for (int i = 0; i < 85; ++i) {
        ids.append(QStringLiteral("p%1").arg(i));
    }
    // Rows at both ends of the first batch, at the start of the second and at the end of the last:
    // an id lost at a batch border would change the totals.
    for (const int i : {0, 39, 40, 84}) {
        rows.push_back(catalogueRow(ids[i], 10 + i, "Words"));
    }
    // A row with a drawing but no map can't give a complete score, so it is neither fetched nor
    // counted.
    rows.push_back(Json{{"id", "p1"}, {"score_svg_url", "https://only/svg"}});
    emulator.seed(QStringLiteral("hymn_catalog"), rows);
    // Gives the last hymn an entry with the same drawing URL as its row, so it is already current.
    runTask(cache.write(
        ids[84], std::nullopt, QStringLiteral("{}"), QStringLiteral("<svg/>"), objectUrl(ids[84] + QStringLiteral("/score.svg"))));

    QList<double> progress;
    const auto report = [&progress](double value) { progress.append(value); };
    // Three scores are downloaded and the current one counts too, which makes four; ids without a
    // complete row do not.
    EXPECT_EQ(runTask(prefetchHymnScores(ids, report, deps)), 4);
    // Progress goes by the ids handled, not by the scores found, and comes once after each batch:
    // 40, 80 and then all 85.
    EXPECT_EQ(progress, QList<double>({40.0 / 85, 80.0 / 85, 1.0}));
    // One catalogue read for each batch, not one for each hymn.
    EXPECT_EQ(rowReads(), 3);
    // Three hymns with two files each.
    EXPECT_EQ(fileRequests(), 6) << "the current one is not fetched";
    EXPECT_EQ(scoreSourceFileText(cacheFolder(QStringLiteral("p40")) + QStringLiteral("/score.svg")), QStringLiteral("<svg>p40</svg>"));
    EXPECT_EQ(runTask(cache.read(QStringLiteral("p0")))->lyrics, QStringLiteral("Words"));

    // An id is a value of the filter, never part of it.
    EXPECT_EQ(runTask(prefetchHymnScores({QStringLiteral("p0,p39"), QStringLiteral("p40\")")}, {}, deps)), 0);

    // Emptied so that the last check covers both following calls: neither an empty list nor an
    // offline run reports any progress.
    progress.clear();
    EXPECT_EQ(runTask(prefetchHymnScores({}, report, deps)), 0);
    goOffline();
    // Offline gives no value at all, which a caller can tell from 0, the answer when there was
    // nothing to do.
    EXPECT_EQ(runTask(prefetchHymnScores(ids, report, deps)), std::nullopt);
    EXPECT_TRUE(progress.isEmpty());
}

TEST_F(HymnScoreSourcesTest, TheCacheEntryCountsOnlyWithBothFiles)
{
    const QString folder = cacheFolder(QStringLiteral("c1"));
    // A drawing alone does not make an entry; it becomes readable only when the map is added
    // below.
    hymnTestWriteFile(folder + QStringLiteral("/score.svg"), "<svg/>");
    EXPECT_FALSE(runTask(cache.read(QStringLiteral("c1"))));
    hymnTestWriteFile(folder + QStringLiteral("/score.map.json"), "{\"m\":1}");
    // No "meta.json": readable, never current.
    EXPECT_EQ(runTask(cache.read(QStringLiteral("c1"))),
        (HymnCachedScore{std::nullopt, QStringLiteral("{\"m\":1}"), QStringLiteral("<svg/>"), std::nullopt}));
    // An entry with no recorded URL does not match an empty one either, so two missing values are
    // not taken for equal.
    EXPECT_FALSE(runTask(cache.isCurrent(QStringLiteral("c1"), QString())));

    struct Meta
    {
        QByteArray text;
        bool readable;
        bool current; // for "u"
    };
    // An array parses but holds no URL, so the entry is readable and not current. A URL of the
    // wrong type or text that is not JSON makes the whole entry unreadable, although both score
    // files are there.
    for (const Meta &meta : std::vector<Meta>{{R"({"svgUrl": "u", "lyrics": null})", true, true}, {"[1]", true, false},
             {R"({"svgUrl": 5})", false, false}, {"not json", false, false}, {R"({"svgUrl": "v"})", true, false}}) {
        hymnTestWriteFile(folder + QStringLiteral("/meta.json"), meta.text);
        EXPECT_EQ(runTask(cache.read(QStringLiteral("c1"))).has_value(), meta.readable) << meta.text.constData();
        EXPECT_EQ(runTask(cache.isCurrent(QStringLiteral("c1"), QStringLiteral("u"))), meta.current) << meta.text.constData();
    }

    runTask(cache.write(QStringLiteral("c2"), std::nullopt, QStringLiteral("{}"), QStringLiteral("<svg/>"), std::nullopt));
    // The id without a folder stands between two real ones, so the removal has to carry on past
    // it.
    runTask(cache.remove({QStringLiteral("c1"), QStringLiteral("missing"), QStringLiteral("c2")}));
    EXPECT_FALSE(QFile::exists(folder));
    EXPECT_FALSE(QFile::exists(cacheFolder(QStringLiteral("c2"))));
}

TEST_F(HymnScoreSourcesTest, ParsedMapsAreRememberedTwelveAtATime)
{
    QList<std::shared_ptr<const HymnScoreMap>> maps;
    // One more than the memory holds. The widths run from 1 to 13, and the maps are kept in a list
    // so that they can be compared by pointer later.
    for (int i = 0; i < 13; ++i) {
        maps.append(HymnScoreMap::parse(scoreSourceMap(i + 1)));
        recentMaps.remember(QStringLiteral("m%1").arg(i), maps.back());
    }
    EXPECT_EQ(recentMaps.ids().size(), 12);
    EXPECT_FALSE(recentMaps.find(QStringLiteral("m0"))) << "the thirteenth evicts the first";
    // Remembering a known id moves it to the newest place instead of adding it twice. The oldest
    // is then m2, and it is m2 that makes room when m13 comes in.
    recentMaps.remember(QStringLiteral("m1"), maps[1]);
    recentMaps.remember(QStringLiteral("m13"), maps[0]);
    EXPECT_EQ(recentMaps.ids().front(), QStringLiteral("m3")) << "m1 moved to the end, m2 went";
    EXPECT_EQ(recentMaps.ids().back(), QStringLiteral("m13"));

    // A remembered map is handed out again without any request; a missing one is fetched.
    emulator.seed(QStringLiteral("hymn_catalog"), Json::array({catalogueRow(QStringLiteral("m2"), 42, nullptr)}));
    emulator.clearRequestLog();
    // Compares pointers: the same parsed object is returned, not a second parse of equal text.
    EXPECT_EQ(runTask(loadHymnScoreMap(QStringLiteral("m5"), deps)), maps[5]);
    EXPECT_EQ(emulator.requestLog().size(), 0);
    // This id was evicted above, so the map has to come from the catalogue, recognisable by its
    // width of 42.
    const std::shared_ptr<const HymnScoreMap> fetched = runTask(loadHymnScoreMap(QStringLiteral("m2"), deps));
    EXPECT_EQ(fetched->width(), 42);
    EXPECT_EQ(recentMaps.find(QStringLiteral("m2")), fetched);
    EXPECT_FALSE(runTask(loadHymnScoreMap(QStringLiteral("nothing"), deps)));
    // A failed lookup leaves no entry behind, so a later load can try again.
    EXPECT_FALSE(recentMaps.find(QStringLiteral("nothing")));

    // A downloaded map file comes first.
    const QString path = documents() + QStringLiteral("/hymn_downloads/d1/score.map.json");
    hymnTestWriteFile(path, scoreSourceMap(77));
    // The record names a map and no drawing. That is enough when only the map is wanted, while
    // loading the full score needs both files.
    runTask(downloads.put(Json{{"id", "d1"}, {"score_map_path", ss(path)}}));
    emulator.clearRequestLog();
    EXPECT_EQ(runTask(loadHymnScoreMap(QStringLiteral("d1"), deps))->width(), 77);
    EXPECT_EQ(emulator.requestLog().size(), 0);
}

TEST_F(HymnScoreSourcesTest, TheSampleHymnFallsBackToTheBuiltInScore)
{
    FileAssetSource generated(FileAssetSource::defaultRoots());
    // The sample is generated from shared data that may be absent, so the test is skipped then
    // instead of failing.
    if (!generated.exists(kSampleHymnMapAsset)) {
        GTEST_SKIP() << "no generated sample hymn (the shared data hymns_openhymnal is absent)";
    }
    // Points the dependencies at a local object, so they may only be used while this test body
    // runs.
    deps.assets = &generated;
    // With no connection and nothing cached, downloaded or installed here, the built-in asset is
    // the only source left.
    goOffline();
    const HymnScoreBundle sample = runTask(loadHymnScore(kSampleHymnId, deps));
    ASSERT_TRUE(sample.svg && sample.map);
    EXPECT_TRUE(sample.svg->contains(QLatin1String("<svg")));
    EXPECT_TRUE(sample.map->isUsable());
    EXPECT_EQ(sample.map->verseCount(), 3);
    EXPECT_TRUE(sample.map->roll());
    // The built-in map is remembered under its id just like a fetched one.
    EXPECT_EQ(recentMaps.find(kSampleHymnId), sample.map);

    // Any other id gets nothing from the assets.
    FakeAssetSource counted;
    deps.assets = &counted;
    EXPECT_FALSE(runTask(loadHymnScore(QStringLiteral("tis_midnight"), deps)).svg);
    // The assets are not even looked into for another id, so a missing score costs no read.
    EXPECT_EQ(counted.totalReads(), 0);
}

TEST_F(HymnScoreSourcesTest, IdsThatNameAnotherPlaceTouchNoFile)
{
    // Files beside the cache that a crafted id could reach.
    hymnTestWriteFile(documents() + QStringLiteral("/hymnals/oh/keep"), "keep");
    // A complete pair of files, so that a read would succeed if an id such as x, a NUL and y were
    // cut short at the NUL.
    hymnTestWriteFile(documents() + QStringLiteral("/hymn_scores/x/score.svg"), "<svg/>");
    hymnTestWriteFile(documents() + QStringLiteral("/hymn_scores/x/score.map.json"), "{}");
    // The id \"..\" would lead from the cache folder to this one. The pair lying here would make a
    // read answer if the id were joined to the path unchecked.
    hymnTestWriteFile(documents() + QStringLiteral("/score.svg"), "<svg/>");
    hymnTestWriteFile(documents() + QStringLiteral("/score.map.json"), "{}");
    // Taken after the files above are planted; the test compares it with the same listing at the
    // end, which reveals a file added or removed below the root.
    const QStringList before = scoreSourceFilesBelow(paths.root());

    // Parent steps, both kinds of separator, leading dots, an absolute path, the empty id and an
    // embedded NUL. Two dots are refused even in the middle of a name.
    const QStringList unsafe{QStringLiteral("../hymnals/oh"), QStringLiteral(".."), QStringLiteral("."), QStringLiteral("a/b"),
        QStringLiteral("x\\..\\y"), QStringLiteral("..x"), QStringLiteral(".hidden"), QStringLiteral("a..b"), QString(),
        QStringLiteral("x") + QChar(0) + QStringLiteral("y"), QStringLiteral("/abs")};
    for (const QString &id : unsafe) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_FALSE(HymnScoreCache::isPlainHymnId(id));
        runTask(cache.write(id, std::nullopt, QStringLiteral("{}"), QStringLiteral("<svg/>"), std::nullopt));
        EXPECT_FALSE(runTask(cache.read(id)));
        EXPECT_FALSE(runTask(cache.isCurrent(id, QString())));
        // A record is offered first, because saving a score does nothing for a hymn that is not
        // downloaded. Without this step the call below would pass for that reason alone.
        runTask(downloads.put(Json{{"id", ss(id)}}));
        runTask(downloadService.saveScore(id, QStringLiteral("<svg/>"), QStringLiteral("{}")));
    }
    // The removal has to refuse these ids as well: joined unchecked, a parent step would delete
    // folders outside the cache.
    runTask(cache.remove(unsafe));
    EXPECT_EQ(scoreSourceFilesBelow(paths.root()), before);
    // Underscores and hyphens are part of ordinary ids and have to stay allowed.
    EXPECT_TRUE(HymnScoreCache::isPlainHymnId(QStringLiteral("amazing_grace-new_britain")));
}

TEST_F(HymnScoreSourcesTest, DownloadedPathsFollowTheDocumentsFolder)
{
    // Written straight into the preferences, as a list saved while the documents folder was
    // somewhere else.
    prefs.setString(QStringLiteral("downloaded_hymns_v1"), toJsonString(Json::parse(R"([
        {"id": "h1", "instruments": {"Piano": "/old/docs/hymn_downloads/h1/piano.mp3"},
         "score_svg_path": "/old/docs/hymn_downloads/h1/score.svg", "score_map_path": "relative/hymn_downloads/h1/score.map.json"},
        {"id": "h2", "instruments": {"Organ": "https://cdn/hymn_downloads/h2/organ.mp3"}}])")));
    // Reading the saved list is the step that moves the paths, so the records are looked up only
    // after it.
    runTask(downloads.initialize());
    const Json h1 = *downloads.recordFor(QStringLiteral("h1"));
    // The part from the downloads folder onwards is kept, and what stood before it is replaced by
    // the present documents folder.
    EXPECT_EQ(h1["instruments"]["Piano"], ss(documents() + QStringLiteral("/hymn_downloads/h1/piano.mp3")));
    EXPECT_EQ(h1["score_svg_path"], ss(documents() + QStringLiteral("/hymn_downloads/h1/score.svg")));
    // A relative path is left as it was, although it contains the same folder name.
    EXPECT_EQ(h1["score_map_path"], "relative/hymn_downloads/h1/score.map.json");
    // A web address is not a local path, so it stays unchanged even with the folder name in it.
    EXPECT_EQ((*downloads.recordFor(QStringLiteral("h2")))["instruments"]["Organ"], "https://cdn/hymn_downloads/h2/organ.mp3");
    // Saved again, moved.
    EXPECT_TRUE(
        prefs.getString(QStringLiteral("downloaded_hymns_v1"))->contains(documents() + QStringLiteral("/hymn_downloads/h1/piano.mp3")));
}

} // namespace

/*
 * Pins the wording, order and controls of the library's rows, headers and notes. The functions
 * under test turn manifest entries, download state or plain counts into display values, so most
 * tests are tables of inputs beside the exact text expected. Where several states hold at once,
 * the tables fix which one wins, and that can differ between a row's status text and its button.
 * Sizes are formatted with the same helper the code offers, so a change in its format does not
 * break these expectations.
 */
#include "features/library/application/library_row_texts.h"

#include "constants/bible_translations.h"
#include "models/hymns/hymnal_entries.h"
#include "models/letters/letter_collection_entries.h"
#include "services/bible/reference_format.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/confessions/confession_manifest_entry.h"

#include "fake_asset_pack_store.h"

#include <gtest/gtest.h>

using namespace LibraryRowTexts;

namespace {

// Leaving bytes out gives an entry of unknown size, which the grouping must accept beside an entry
// of size 0.
BibleAudioManifestEntry audioBook(const QString &translation, const QString &book, std::optional<qint64> bytes = std::nullopt)
{
    BibleAudioManifestEntry entry;
    entry.id = translation + QLatin1Char(':') + book;
    entry.translation = translation;
    entry.bookId = book;
    entry.fileSizeBytes = bytes;
    return entry;
}

const BibleTranslation &translation(const char *id)
{
    const BibleTranslation *found = translationById(QString::fromLatin1(id));
    // The id must be in the table. EXPECT is used because ASSERT returns nothing and so cannot
    // stand in a function with a result.
    EXPECT_NE(found, nullptr) << id;
    return *found;
}

} // namespace

TEST(LibraryRowTextsTest, InstalledTranslationsFollowTheTableAndTellEditionsAndNumbering)
{
    // A QSet has no defined order, so the order of the rows below can come only from the
    // translation table.
    const QSet<QString> held{QStringLiteral("miqra"), QStringLiteral("asv"), QStringLiteral("lxxgr"), QStringLiteral("kjv")};
    const QList<InstalledRow> rows = installedTranslationRows([&](const QString &id) { return held.contains(id); });
    // KJV is built in, not downloadable: it never lists; the rest in table order.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].id, QStringLiteral("lxxgr"));
    EXPECT_EQ(rows[0].detail, QStringLiteral("Downloaded · own versification"));
    EXPECT_EQ(rows[1].title, QStringLiteral("ASV"));
    EXPECT_EQ(rows[1].subtitle, QStringLiteral("American Standard Version"));
    EXPECT_EQ(rows[1].detail, QStringLiteral("Downloaded to this device"));
    EXPECT_EQ(rows[2].id, QStringLiteral("miqra"));
    // This translation also has its own versification, as the row status test shows, but an
    // installed row mentions just the comparison note.
    EXPECT_EQ(rows[2].detail, QStringLiteral("Downloaded · edition text, for comparison only"));
    for (const InstalledRow &row : rows) {
        EXPECT_EQ(row.route, QStringLiteral("/bible-translations/catalog"));
        EXPECT_FALSE(row.showsOpen);
        EXPECT_FALSE(row.imagePath);
    }
}

TEST(LibraryRowTextsTest, AudioRowsGroupByTranslationInFirstOccurrence)
{
    // Titles, subtitles and details run in parallel, with one element for each row expected.
    struct Case
    {
        const char *name;
        QList<BibleAudioManifestEntry> manifest;
        QStringList titles;
        QStringList subtitles;
        QStringList details;
    };
    // In the first case web sums to 30,000,000 + 18,000,000 = 48,000,000 bytes and leads because
    // its first book comes first. In the second, an unknown size and a 0 add up to nothing, so no
    // size is shown. In the third, ids are matched by case: "WEB" does not find "web", and the
    // subtitle falls back to "Translation".
    const QList<Case> cases{
        {"interleaved translations, sizes summed",
            {audioBook("web", "JHN", 30'000'000), audioBook("kjv", "GEN", 5'000'000), audioBook("web", "MRK", 18'000'000)}, {"WEB", "KJV"},
            {"2 books · World English Bible", "1 book · King James Version"},
            {"Downloaded · " + formatDownloadSize(48'000'000), "Downloaded · " + formatDownloadSize(5'000'000)}},
        {"no sizes", {audioBook("bsb", "GEN"), audioBook("bsb", "EXO", 0)}, {"BSB"}, {"2 books · Berean Standard Bible"},
            {"Downloaded to this device"}},
        {"an edition and another case do not match a reading translation", {audioBook("wh", "MAT"), audioBook("WEB", "MAT")}, {"WH", "WEB"},
            {"1 book · Translation", "1 book · Translation"}, {"Downloaded to this device", "Downloaded to this device"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<InstalledRow> rows = installedBibleAudioRows(c.manifest);
        QStringList titles, subtitles, details;
        for (const InstalledRow &row : rows) {
            titles << row.title;
            subtitles << row.subtitle;
            details << row.detail;
            EXPECT_EQ(row.route, QStringLiteral("/bible-audio/catalog"));
        }
        // Comparing whole lists also checks the number of rows, which is one per translation and
        // not one per book.
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(subtitles, c.subtitles);
        EXPECT_EQ(details, c.details);
    }
    // A row carries the translation's id, not the "web:JHN" id of a manifest entry.
    EXPECT_EQ(installedBibleAudioRows({audioBook("web", "JHN"), audioBook("kjv", "GEN")}).first().id, QStringLiteral("web"));
}

TEST(LibraryRowTextsTest, CreedHymnAndLetterRowsHaveNoSingularsAndDropEmptyParts)
{
    ConfessionManifestEntry creed;
    creed.id = QStringLiteral("heidelberg");
    creed.abbreviation = QStringLiteral("HC");
    creed.title = QStringLiteral("Heidelberg Catechism");
    creed.kind = QStringLiteral("Catechism");
    // Copied before the tradition is set, so the first entry has none; its detail must then drop
    // the separator along with the missing part.
    ConfessionManifestEntry withTradition = creed;
    withTradition.tradition = QStringLiteral("Reformed");
    const QList<InstalledRow> creeds = installedConfessionRows({creed, withTradition});
    EXPECT_EQ(creeds[0].detail, QStringLiteral("Catechism"));
    EXPECT_EQ(creeds[1].detail, QStringLiteral("Catechism · Reformed"));
    EXPECT_EQ(creeds[0].title, QStringLiteral("HC"));
    EXPECT_EQ(creeds[0].subtitle, QStringLiteral("Heidelberg Catechism"));
    EXPECT_EQ(creeds[0].route, QStringLiteral("/confessions/heidelberg"));
    EXPECT_TRUE(creeds[0].showsOpen);

    HymnalManifestEntry hymnal;
    hymnal.id = QStringLiteral("olney");
    hymnal.name = QStringLiteral("Olney Hymns");
    hymnal.tradition = QStringLiteral("Anglican");
    hymnal.hymnCount = 1;
    hymnal.coverPath = QStringLiteral("/nowhere/cover.png");
    // The original keeps no year, so the two rows show the detail with and without its second
    // part.
    HymnalManifestEntry dated = hymnal;
    dated.yearPublished = 1779;
    const QList<InstalledRow> hymns = installedHymnRows({hymnal, dated});
    // The plural is fixed, so a count of one reads "1 hymns"; letters follow the same pattern.
    EXPECT_EQ(hymns[0].subtitle, QStringLiteral("1 hymns"));
    EXPECT_EQ(hymns[0].detail, QStringLiteral("Anglican"));
    EXPECT_EQ(hymns[1].detail, QStringLiteral("Anglican · 1779"));
    EXPECT_EQ(hymns[0].imagePath, QStringLiteral("/nowhere/cover.png"));
    EXPECT_EQ(hymns[0].route, QStringLiteral("/hymns"));
    // Hymn rows ask to replace the current route, where letter rows do not.
    EXPECT_TRUE(hymns[0].replacesRoute);

    LetterCollectionManifestEntry letters;
    letters.id = QStringLiteral("newton-letters");
    letters.author = QStringLiteral("John Newton");
    letters.tradition = QStringLiteral("Evangelical");
    // A period that is present but empty is treated like a missing one: the detail is
    // "Evangelical" with no trailing separator.
    letters.period = QString();
    letters.letterCount = 1;
    LetterCollectionManifestEntry withPeriod = letters;
    withPeriod.period = QStringLiteral("18th century");
    const QList<InstalledRow> collections = installedLetterRows({letters, withPeriod});
    EXPECT_EQ(collections[0].subtitle, QStringLiteral("1 letters"));
    EXPECT_EQ(collections[0].detail, QStringLiteral("Evangelical"));
    EXPECT_EQ(collections[1].detail, QStringLiteral("Evangelical · 18th century"));
    // Built from the author and not from the collection's id: "John Newton" is lowercased and its
    // space becomes an underscore.
    EXPECT_EQ(collections[0].route, QStringLiteral("/letters/author/john_newton"));
    EXPECT_FALSE(collections[0].replacesRoute);
}

TEST(LibraryRowTextsTest, ImageSourceFollowsThePrefix)
{
    EXPECT_EQ(imageSourceOf(std::nullopt), ImageSource::none);
    // An empty string counts as no image and does not fall through to the file case.
    EXPECT_EQ(imageSourceOf(QString()), ImageSource::none);
    EXPECT_EQ(imageSourceOf(QStringLiteral("assets/history/newton.jpg")), ImageSource::asset);
    EXPECT_EQ(imageSourceOf(QStringLiteral("https://example.org/a.png")), ImageSource::network);
    EXPECT_EQ(imageSourceOf(QStringLiteral("http://example.org/a.png")), ImageSource::network);
    EXPECT_EQ(imageSourceOf(QStringLiteral("/home/u/cover.png")), ImageSource::file);
    // File is the fallback for any text without a known prefix, so even an ftp address ends up
    // there.
    EXPECT_EQ(imageSourceOf(QStringLiteral("ftp://example.org/a.png")), ImageSource::file);
}

TEST(LibraryRowTextsTest, TranslationRowStatusAndControl)
{
    // Shared by the input and the expectations: the error appears unchanged as the status and
    // again in front of the retry hint in the tooltip.
    const QString failure = QStringLiteral("Download failed — check your connection.");
    struct Case
    {
        const char *name;
        const char *id;
        bool downloaded;
        // No value means no download is running, whereas 0.0 means one has started and shows the
        // spinner.
        std::optional<double> progress;
        std::optional<QString> error;
        QString status;
        bool red;
        RowControl control;
        QString tooltip;
    };
    // At 0.0 the status has no percentage, 0.5 gives 50%, and 1.2 gives 120%, because this row
    // does not clamp as the asset pack row does. Whether a translation is an edition changes the
    // wording both before and after the download, and the versification note is added at the end
    // of the text for a translation not yet downloaded.
    const QList<Case> cases{
        {"starting", "asv", false, 0.0, std::nullopt, "Downloading…", false, RowControl::spinner, {}},
        {"half way", "asv", false, 0.5, std::nullopt, "Downloading… 50%", false, RowControl::spinner, {}},
        {"not clamped", "asv", false, 1.2, std::nullopt, "Downloading… 120%", false, RowControl::spinner, {}},
        {"failed", "asv", false, std::nullopt, failure, failure, true, RowControl::retry, failure + " Tap to retry."},
        {"downloaded", "asv", true, std::nullopt, std::nullopt, "Available offline", false, RowControl::remove, "Remove offline copy"},
        {"downloaded edition", "wh", true, std::nullopt, std::nullopt, "Available offline · comparison only", false, RowControl::remove,
            "Remove offline copy"},
        {"edition with its own numbering", "miqra", false, std::nullopt, std::nullopt,
            "Edition text · download to compare offline · own versification", false, RowControl::download, "Download for offline"},
        {"reading translation with its own numbering", "lxxgr", false, std::nullopt, std::nullopt,
            "Streams online · download to read offline · own versification", false, RowControl::download, "Download for offline"},
        {"plain", "asv", false, std::nullopt, std::nullopt, "Streams online · download to read offline", false, RowControl::download,
            "Download for offline"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CatalogRowState state = translationRowState(translation(c.id), c.downloaded, c.progress, c.error);
        EXPECT_EQ(state.status, c.status);
        EXPECT_EQ(state.statusIsError, c.red);
        EXPECT_EQ(state.control, c.control);
        EXPECT_EQ(state.tooltip, c.tooltip);
        // Translation rows stay enabled in every one of these states, unlike asset pack rows,
        // which are disabled while another pack downloads.
        EXPECT_TRUE(state.enabled);
    }
}

TEST(LibraryRowTextsTest, AssetPackRowStatusTestsBuiltInFirstAndControlInstalledFirst)
{
    const AssetPack pack = lexiconPacks().first();
    // Needs a catalogue of at least two packs, so that a download can belong to a different row.
    const AssetPack other = lexiconPacks().at(1);
    const QString size = formatDownloadSize(pack.approxBytes);
    // The defaults describe a pack that is not installed, with an enabled download button, so a
    // case can leave off its trailing fields.
    struct Case
    {
        const char *name;
        bool installed = false;
        bool bundled = false;
        bool failed = false;
        // Which pack downloads: none, this one or another.
        int downloading = 0;
        double progress = 0;
        bool removing = false;
        QString status;
        bool red = false;
        RowControl control = RowControl::download;
        bool enabled = true;
        bool unpublished = false;
    };
    // Status and control rank the states differently: a pack both built in and installed reads as
    // built in but offers removal. Percentages are rounded and clamped: 0.004 rounds to 0 and
    // shows no number, 0.996 gives 100%, and 1.3 is held at 100%. A download of another pack
    // leaves this row's text alone and only disables its button. Unpublished packs lose their
    // download control, unless they are built in or already downloading.
    const QList<Case> cases{
        {"built in and installed", true, true, false, 0, 0, false, "Built into this version of the app", false, RowControl::remove},
        {"built in", false, true, true, 0, 0, false, "Built into this version of the app", false, RowControl::builtIn},
        {"installed, an old failure", true, false, true, 0, 0, false, "Available offline · " + size, false, RowControl::remove},
        {"just started", false, false, false, 1, 0.004, false, "Downloading…", false, RowControl::spinner},
        {"nearly done", false, false, false, 1, 0.996, false, "Downloading… 100%", false, RowControl::spinner},
        {"clamped", false, false, false, 1, 1.3, false, "Downloading… 100%", false, RowControl::spinner},
        {"failed", false, false, true, 0, 0, false, "Couldn't finish the download · tap to retry", true, RowControl::retry},
        {"another pack downloads", false, false, false, 2, 0.5, false, "Streams online · download " + size + " to use offline", false,
            RowControl::download, false},
        {"failed while another downloads", false, false, true, 2, 0.5, false, "Couldn't finish the download · tap to retry", true,
            RowControl::retry, false},
        {"being removed", true, false, false, 0, 0, true, "Available offline · " + size, false, RowControl::spinner},
        {"nothing published", false, false, false, 0, 0, false, "Nothing is available to download yet", false, RowControl::none, true, true},
        {"nothing published, built in", false, true, false, 0, 0, false, "Built into this version of the app", false, RowControl::builtIn,
            true, true},
        {"nothing published, downloading again", false, false, false, 1, 0.5, false, "Downloading… 50%", false, RowControl::spinner, true,
            true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so flags set by one do not leak into the next.
        FakeAssetPackStore store;
        store.isLoaded = true;
        if (c.installed) {
            store.ready.insert(pack.id);
        }
        if (c.bundled) {
            store.bundled.insert(pack.id);
        }
        if (c.failed) {
            store.failed.insert(pack.id);
        }
        if (c.unpublished) {
            store.unpublished.insert(pack.id);
        }
        if (c.downloading) {
            store.isDownloading = true;
            // The store holds a single current pack and progress, so the row has to check whose
            // progress it is before showing it.
            store.currentPack = c.downloading == 1 ? pack : other;
            store.currentProgress = c.progress;
        }
        const CatalogRowState state = assetPackRowState(pack, store, c.removing);
        EXPECT_EQ(state.status, c.status);
        EXPECT_EQ(state.statusIsError, c.red);
        EXPECT_EQ(state.control, c.control);
        EXPECT_EQ(state.enabled, c.enabled);
    }
}

TEST(LibraryRowTextsTest, AudioHeaderCountLineAndDownloadAll)
{
    // With nothing downloaded the line gives the total alone; from the first book on it turns into
    // "1 of 66 downloaded" and becomes primary.
    EXPECT_EQ(audioCountLine(0, 66).text, QStringLiteral("66 books"));
    EXPECT_FALSE(audioCountLine(0, 66).primary);
    EXPECT_EQ(audioCountLine(1, 66).text, QStringLiteral("1 of 66 downloaded"));
    EXPECT_TRUE(audioCountLine(1, 66).primary);
    EXPECT_EQ(audioCountLine(0, 0).text, QStringLiteral("0 books"));

    // With the flag false the counts decide: 66 of 66 offers nothing, 65 of 66 does. With the flag
    // true even a full count still gets the offer.
    EXPECT_FALSE(audioHeaderOffersDownloadAll(false, 66, 66));
    EXPECT_TRUE(audioHeaderOffersDownloadAll(true, 66, 66));
    EXPECT_TRUE(audioHeaderOffersDownloadAll(false, 65, 66));
    // An empty book list still offers it.
    EXPECT_TRUE(audioHeaderOffersDownloadAll(false, 0, 0));

    EXPECT_EQ(audioHeaderSubtitle(QStringLiteral("Max McLean"), QStringLiteral("Licensed")), QStringLiteral("Max McLean · Licensed"));
    // An empty name and an absent one are handled alike: the second part stands alone, without a
    // separator.
    EXPECT_EQ(audioHeaderSubtitle(QString(), QStringLiteral("Public Domain")), QStringLiteral("Public Domain"));
    EXPECT_EQ(audioHeaderSubtitle(std::nullopt, QStringLiteral("Public Domain")), QStringLiteral("Public Domain"));

    // Zero becomes no fraction at all, while a value above it, such as 0.25, passes through
    // unchanged.
    EXPECT_EQ(ringFraction(0), std::nullopt);
    EXPECT_EQ(ringFraction(0.25), 0.25);
}

TEST(LibraryRowTextsTest, NotesFollowTheirStatus)
{
    EXPECT_EQ(translationOfflineNote().icon, QStringLiteral("download_outlined"));
    EXPECT_TRUE(translationOfflineNote().text.startsWith(QStringLiteral("Text packs are small and download in seconds.")));
    EXPECT_EQ(bibleAudioInternetNote().icon, QStringLiteral("wifi"));
    EXPECT_TRUE(bibleAudioInternetNote().text.endsWith(QStringLiteral("Once downloaded, Listen works offline.")));
    EXPECT_EQ(illustrationsNote(true).icon, QStringLiteral("offline_pin"));
    EXPECT_EQ(illustrationsNote(false).icon, QStringLiteral("cloud_download"));
    // The first argument says whether the copy is offline, the second that nothing is published;
    // the second matters only when the first is false.
    EXPECT_EQ(illustrationsNote(false, true).text, QStringLiteral("No illustrations are available to download yet."));
    EXPECT_EQ(illustrationsNote(true, true).icon, QStringLiteral("offline_pin")) << "an offline copy wins";

    // Nothing is known yet in this state, so the note offers no button, even though its default
    // list names no missing pack.
    LexiconOfflineStatus unloaded;
    const LexiconNote before = lexiconNote(unloaded);
    EXPECT_EQ(before.note.icon, QStringLiteral("cloud_download"));
    EXPECT_TRUE(before.note.text.startsWith(QStringLiteral("Only dictionary entries stream while you are online.")));
    EXPECT_FALSE(before.showsProgress);
    EXPECT_TRUE(before.buttonLabel.isEmpty());

    LexiconOfflineStatus downloading;
    downloading.loaded = true;
    downloading.missingPacks = lexiconPacks();
    downloading.downloading = true;
    struct Progress
    {
        double progress;
        std::optional<double> bar;
        QString line;
    };
    // The bar and the text treat small values differently. Exactly 0 gives a bar without a
    // fraction, while 0.004 keeps its fraction although the text rounds it to 0%. At 0.995 the
    // text is rounded from 99.5 to 100%.
    for (const Progress &p : {Progress{0, std::nullopt, "0% — you can keep reading while this finishes."},
             Progress{0.004, 0.004, "0% — you can keep reading while this finishes."},
             Progress{0.995, 0.995, "100% — you can keep reading while this finishes."}}) {
        downloading.progress = p.progress;
        const LexiconNote note = lexiconNote(downloading);
        EXPECT_TRUE(note.showsProgress);
        EXPECT_EQ(note.barFraction, p.bar);
        EXPECT_EQ(note.progressLine, p.line);
        // No button while the download runs, although the packs are still listed as missing.
        EXPECT_TRUE(note.buttonLabel.isEmpty());
    }

    LexiconOfflineStatus missing;
    missing.loaded = true;
    // Packs that are not neighbours, so the label's size must be the sum of exactly the missing
    // ones and not of the whole catalogue. The list needs at least four packs.
    missing.missingPacks = {lexiconPacks().at(1), lexiconPacks().at(3)};
    const QString size = formatDownloadSize(lexiconPacks().at(1).approxBytes + lexiconPacks().at(3).approxBytes);
    EXPECT_EQ(lexiconNote(missing).buttonLabel, QStringLiteral("Download all · ") + size);
    // A failure changes the verb alone; the size still covers the same missing packs.
    missing.failed = true;
    EXPECT_EQ(lexiconNote(missing).buttonLabel, QStringLiteral("Try again · ") + size);

    LexiconOfflineStatus complete;
    // The only field set. An empty missing list means complete once the status is loaded, whereas
    // the unloaded status above, with the same list, shows the cloud icon.
    complete.loaded = true;
    EXPECT_EQ(lexiconNote(complete).note.icon, QStringLiteral("offline_pin"));
    EXPECT_TRUE(lexiconNote(complete).buttonLabel.isEmpty());
}

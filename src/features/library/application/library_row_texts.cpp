/*
 * Turns library data into the texts, icons, routes and controls of the library's rows, without
 * drawing anything or changing a store. The section and note functions supply wording, the
 * functions for installed items map a manifest or a translation list to rows, and the row state
 * functions choose a status text and a control in two separate chains. The overloads that take a
 * BibleDownloadStore only read it and pass plain values on, so the rules themselves work without a
 * store.
 */
#include "features/library/application/library_row_texts.h"

#include "constants/bible_translations.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "models/hymns/hymnal_entries.h"
#include "models/letters/letter_author_slug.h"
#include "models/letters/letter_collection_entries.h"
#include "services/bible/reference_format.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/confessions/confession_manifest_entry.h"
#include "shared/state/asset_pack_store.h"

#include <QHash>

#include <cmath>

namespace LibraryRowTexts {

namespace {

// Brings its own spaces, so callers join parts without adding any.
const QString kDot = QStringLiteral(" \u00b7 ");

// `head`, then " · " and `tail` when there is a tail.
QString withOptional(const QString &head, const std::optional<QString> &tail)
{
    // An empty tail counts as none, so no separator is left hanging: "Creed" with "" stays
    // "Creed", while with "Reformed" it becomes "Creed · Reformed".
    if (!tail || tail->isEmpty()) {
        return head;
    }
    return head + kDot + *tail;
}

// The reading translation whose id is exactly `id`; the editions and other cases do not match.
const BibleTranslation *readingTranslationExactly(const QString &id)
{
    for (const BibleTranslation &translation : bibleReadingTranslations()) {
        if (translation.id == id) {
            return &translation;
        }
    }
    // Null is an ordinary answer: installedBibleAudioRows() then builds its texts from the id.
    return nullptr;
}

} // namespace

// The texts go by position, as in the other sections: the title, the description, then the wording
// for an empty list.
SectionTexts translationsSection()
{
    return {QStringLiteral("Installed Translations"), QStringLiteral("Bible text available offline on this device."),
        QStringLiteral("No downloadable translations installed yet \u2014 your bundled translations still read offline.")};
}

SectionTexts bibleAudioSection()
{
    return {QStringLiteral("Installed Bible Audio"), QStringLiteral("Narrated Scripture that plays with no connection."),
        QStringLiteral("No Bible audio downloaded yet.")};
}

SectionTexts confessionsSection()
{
    return {QStringLiteral("Installed Creeds"), QStringLiteral("Readable offline with bookmarks and recent history."),
        QStringLiteral("No confessional documents installed yet.")};
}

SectionTexts hymnsSection()
{
    return {QStringLiteral("Installed Hymns"),
        QStringLiteral("Hymnals readable offline: lyrics, sheet music and scripture refs. Audio downloads per hymn."),
        QStringLiteral("No hymnals installed yet.")};
}

SectionTexts lettersSection()
{
    return {QStringLiteral("Installed Letters"), QStringLiteral("Theological correspondence available offline."),
        QStringLiteral("No letter collections installed yet.")};
}

QString installedTranslationDetail(const BibleTranslation &translation)
{
    // Tested first, so an edition gets the comparison wording whatever its versification flag
    // says.
    if (isEditionOnlyTranslation(translation.id)) {
        return QStringLiteral("Downloaded \u00b7 edition text, for comparison only");
    }
    return translation.standardVersification ? QStringLiteral("Downloaded to this device")
                                             : QStringLiteral("Downloaded \u00b7 own versification");
}

QList<InstalledRow> installedTranslationRows(const std::function<bool(const QString &)> &isDownloaded)
{
    QList<InstalledRow> rows;
    for (const BibleTranslation *translation : downloadableBibleTranslations()) {
        // An empty callback gives no rows; calling it would throw.
        if (!isDownloaded || !isDownloaded(translation->id)) {
            continue;
        }
        InstalledRow row;
        row.id = translation->id;
        row.icon = QStringLiteral("menu_book");
        row.title = translation->abbreviation;
        row.subtitle = translation->name;
        row.detail = installedTranslationDetail(*translation);
        row.route = QStringLiteral("/bible-translations/catalog");
        rows.append(row);
    }
    return rows;
}

QList<InstalledRow> installedTranslationRows(const BibleDownloadStore &downloads)
{
    // Capturing by reference is enough, as the callback is used only during this call.
    return installedTranslationRows([&downloads](const QString &id) { return downloads.isDownloaded(id); });
}

// Groups the manifest, which has one entry per book, into one row per translation. Entries for a,
// b and a again give two rows: a with "2 books", then b with "1 book".
QList<InstalledRow> installedBibleAudioRows(const QList<BibleAudioManifestEntry> &manifest)
{
    // A QHash has no dependable order, so this list keeps the ids in the order they first appear
    // in the manifest.
    QStringList order;
    QHash<QString, int> books;
    QHash<QString, qint64> bytes;
    for (const BibleAudioManifestEntry &entry : manifest) {
        // Has to come before the count is raised, because operator[] creates the key and the id
        // would then never be appended.
        if (!books.contains(entry.translation)) {
            order.append(entry.translation);
        }
        books[entry.translation] += 1;
        // A book without a recorded size adds 0, so the total covers only the sizes that are
        // known.
        bytes[entry.translation] += entry.fileSizeBytes.value_or(0);
    }
    QList<InstalledRow> rows;
    for (const QString &id : order) {
        const BibleTranslation *translation = readingTranslationExactly(id);
        const int count = books.value(id);
        const qint64 total = bytes.value(id);
        InstalledRow row;
        row.id = id;
        row.icon = QStringLiteral("headphones");
        // For an unknown translation the id stands in: "xyz" gives the title "XYZ" and the
        // subtitle "1 book · Translation".
        row.title = translation ? translation->abbreviation : id.toUpper();
        row.subtitle = QString::number(count) + (count == 1 ? QStringLiteral(" book") : QStringLiteral(" books")) + kDot
            + (translation ? translation->name : QStringLiteral("Translation"));
        // When no size is known the total is 0, and the plain wording avoids showing an empty
        // size.
        row.detail
            = total >= 1 ? QStringLiteral("Downloaded \u00b7 ") + formatDownloadSize(total) : QStringLiteral("Downloaded to this device");
        row.route = QStringLiteral("/bible-audio/catalog");
        rows.append(row);
    }
    return rows;
}

QList<InstalledRow> installedConfessionRows(const QList<ConfessionManifestEntry> &manifest)
{
    QList<InstalledRow> rows;
    for (const ConfessionManifestEntry &entry : manifest) {
        InstalledRow row;
        row.id = entry.id;
        row.icon = QStringLiteral("article");
        row.title = entry.abbreviation;
        row.subtitle = entry.title;
        row.detail = withOptional(entry.kind, entry.tradition);
        row.route = QStringLiteral("/confessions/") + entry.id;
        row.showsOpen = true;
        rows.append(row);
    }
    return rows;
}

QList<InstalledRow> installedHymnRows(const QList<HymnalManifestEntry> &manifest)
{
    QList<InstalledRow> rows;
    for (const HymnalManifestEntry &entry : manifest) {
        InstalledRow row;
        row.id = entry.id;
        row.icon = QStringLiteral("queue_music");
        row.title = entry.name;
        row.subtitle = QString::number(entry.hymnCount) + QStringLiteral(" hymns");
        // The year is added only when there is one, so the line never ends in a separator.
        row.detail = entry.yearPublished ? entry.tradition + kDot + QString::number(*entry.yearPublished) : entry.tradition;
        row.imagePath = entry.coverPath;
        row.route = QStringLiteral("/hymns");
        row.replacesRoute = true;
        row.showsOpen = true;
        rows.append(row);
    }
    return rows;
}

QList<InstalledRow> installedLetterRows(const QList<LetterCollectionManifestEntry> &manifest)
{
    QList<InstalledRow> rows;
    for (const LetterCollectionManifestEntry &entry : manifest) {
        InstalledRow row;
        row.id = entry.id;
        row.icon = QStringLiteral("mail");
        row.title = entry.author;
        row.subtitle = QString::number(entry.letterCount) + QStringLiteral(" letters");
        row.detail = withOptional(entry.tradition, entry.period);
        row.imagePath = entry.portraitPath;
        // Built from the author and not from the entry's id, so two collections by the same author
        // open the same route.
        row.route = QStringLiteral("/letters/author/") + letterAuthorSlug(entry.author);
        row.showsOpen = true;
        rows.append(row);
    }
    return rows;
}

// Tells from the path's beginning alone where an image comes from; nothing is opened or looked up.
ImageSource imageSourceOf(const std::optional<QString> &path)
{
    if (!path || path->isEmpty()) {
        return ImageSource::none;
    }
    if (path->startsWith(QLatin1String("assets/"))) {
        return ImageSource::asset;
    }
    if (path->startsWith(QLatin1String("http://")) || path->startsWith(QLatin1String("https://"))) {
        return ImageSource::network;
    }
    // Whatever matches no prefix is taken as a file, for example "/data/a.png". The prefix tests
    // are case-sensitive.
    return ImageSource::file;
}

// Keeps values outside 0..100 as they are: 0.456 gives 46 and 1.2 gives 120.
int unclampedPercent(double progress)
{
    // std::lround rounds halves away from zero.
    return int(std::lround(progress * 100.0));
}

// The text and the control rank their inputs differently. The text goes by progress, then error,
// then downloaded; the control by progress, then downloaded, then error. A downloaded translation
// with an error therefore shows the error but still offers removal.
CatalogRowState translationRowState(
    const BibleTranslation &translation, bool downloaded, std::optional<double> progress, const std::optional<QString> &error)
{
    const bool edition = isEditionOnlyTranslation(translation.id);
    CatalogRowState state;
    if (progress) {
        // Tests the fraction and not the rounded percent: 0 shows no number, while 0.004 shows
        // "0%".
        state.status = *progress > 0
            ? QStringLiteral("Downloading\u2026 ") + QString::number(unclampedPercent(*progress)) + QLatin1Char('%')
            : QStringLiteral("Downloading\u2026");
    } else if (error) {
        state.status = *error;
    } else if (downloaded) {
        state.status = edition ? QStringLiteral("Available offline \u00b7 comparison only") : QStringLiteral("Available offline");
    } else {
        state.status = edition ? QStringLiteral("Edition text \u00b7 download to compare offline")
                               : QStringLiteral("Streams online \u00b7 download to read offline");
        // Added only to the offer to download, for editions as well: "Edition text · download to
        // compare offline · own versification".
        if (!translation.standardVersification) {
            state.status += kDot + QStringLiteral("own versification");
        }
    }
    state.statusIsError = error.has_value();
    if (progress) {
        state.control = RowControl::spinner;
    } else if (downloaded) {
        state.control = RowControl::remove;
        state.tooltip = QStringLiteral("Remove offline copy");
    } else if (error) {
        state.control = RowControl::retry;
        // The error is joined as it stands, so it needs its own closing full stop to read well
        // before the added sentence.
        state.tooltip = *error + QStringLiteral(" Tap to retry.");
    } else {
        state.control = RowControl::download;
        state.tooltip = QStringLiteral("Download for offline");
    }
    return state;
}

CatalogRowState translationRowState(const BibleTranslation &translation, const BibleDownloadStore &store)
{
    return translationRowState(
        translation, store.isDownloaded(translation.id), store.progressFor(translation.id), store.errorFor(translation.id));
}

// Reads everything about the pack from the store except `removing`, which the caller supplies.
// That flag changes only the control: the status text goes on describing the pack as the store
// reports it.
CatalogRowState assetPackRowState(const AssetPack &pack, const AssetPackStore &store, bool removing)
{
    const std::optional<AssetPack> current = store.current();
    // Being busy is not enough, since the store may be downloading another pack; the ids have to
    // match.
    const bool downloading = store.busy() && current && current->id == pack.id;
    const bool installed = store.isInstalled(pack.id);
    const bool builtIn = store.isBundled(pack.id);
    // A failure counts only while the pack is neither installed nor built in, so an earlier failed
    // attempt does not mark a pack that can be used.
    const bool failed = !installed && !builtIn && store.didFail(pack.id);
    // Gives way to a failure, so a pack that is both offers a retry instead of no control.
    const bool unpublished = !installed && !builtIn && !failed && store.isUnpublished(pack.id);
    const QString size = formatDownloadSize(pack.approxBytes);
    CatalogRowState state;
    if (downloading) {
        // Tests the whole-number percent, unlike translationRowState(), so "0%" is never shown
        // here.
        const int percent = offlinePercent(store.progress());
        state.status = percent > 0 ? QStringLiteral("Downloading\u2026 ") + QString::number(percent) + QLatin1Char('%')
                                   : QStringLiteral("Downloading\u2026");
    } else if (builtIn) {
        // Ranks above installed here, the reverse of the control below: a pack that is both reads
        // as built in and yet offers removal.
        state.status = QStringLiteral("Built into this version of the app");
    } else if (installed) {
        state.status = QStringLiteral("Available offline \u00b7 ") + size;
    } else if (failed) {
        state.status = QStringLiteral("Couldn't finish the download \u00b7 tap to retry");
    } else if (unpublished) {
        state.status = QStringLiteral("Nothing is available to download yet");
    } else {
        state.status = QStringLiteral("Streams online \u00b7 download ") + size + QStringLiteral(" to use offline");
    }
    state.statusIsError = failed;
    // Installed is tested before built in: a pack in both can still be removed.
    if (downloading || removing) {
        state.control = RowControl::spinner;
    } else if (installed) {
        state.control = RowControl::remove;
        state.tooltip = QStringLiteral("Remove offline copy");
    } else if (builtIn) {
        state.control = RowControl::builtIn;
        state.tooltip = QStringLiteral("Built in");
    } else if (unpublished) {
        // Offering the download again would only fetch the same empty list.
        state.control = RowControl::none;
    } else {
        state.control = failed ? RowControl::retry : RowControl::download;
        state.tooltip = failed ? QStringLiteral("Tap to retry") : QStringLiteral("Download for offline");
        // One pack downloads at a time.
        state.enabled = !store.busy();
    }
    return state;
}

// Here the optional part comes first, so withOptional() does not fit; without a reader the license
// stands alone, with no separator.
QString audioHeaderSubtitle(const std::optional<QString> &reader, const QString &license)
{
    if (!reader || reader->isEmpty()) {
        return license;
    }
    return *reader + kDot + license;
}

// The flag beside the text tells whether anything is downloaded: 0 of 66 gives "66 books" and
// false, 3 of 66 gives "3 of 66 downloaded" and true.
AudioCountLine audioCountLine(int downloaded, int total)
{
    if (downloaded < 1) {
        return {QString::number(total) + QStringLiteral(" books"), false};
    }
    return {QString::number(downloaded) + QStringLiteral(" of ") + QString::number(total) + QStringLiteral(" downloaded"), true};
}

bool audioHeaderOffersDownloadAll(bool running, int downloaded, int total)
{
    // A running download keeps the control, whatever the counts. A total of 0 needs its own test,
    // since 0 < 0 is false and would hide the offer; 66 of 66 with nothing running hides it.
    return running || downloaded < total || total <= 0;
}

std::optional<double> ringFraction(double progress)
{
    // Only an exact 0 becomes no value; anything else, such as 0.001, is passed on without limits.
    if (progress == 0) {
        return std::nullopt;
    }
    return progress;
}

NoteTexts translationOfflineNote()
{
    return {QStringLiteral("download_outlined"),
        QStringLiteral("Text packs are small and download in seconds. Narrated audio is a separate (much larger) download \u2014 see "
                       "Library \u2192 Bible Audio.")};
}

NoteTexts bibleAudioInternetNote()
{
    return {QStringLiteral("wifi"),
        QStringLiteral("Audio files are large \u2014 you need an internet connection to download, and Wi-Fi is recommended. Once "
                       "downloaded, Listen works offline.")};
}

// Being on the device ranks first, so `unpublished` matters only while the artwork is not offline.
NoteTexts illustrationsNote(bool offlineReady, bool unpublished)
{
    if (offlineReady) {
        return {QStringLiteral("offline_pin"),
            QStringLiteral("The artwork and historical maps are on this device and open without a connection.")};
    }
    if (unpublished) {
        return {QStringLiteral("cloud_off"), QStringLiteral("No illustrations are available to download yet.")};
    }
    return {QStringLiteral("cloud_download"),
        QStringLiteral("Artwork and historical maps for passages in every book stream while you are online. Download them to keep "
                       "them on this device.")};
}

// Makes two separate choices: the note depends only on whether everything is offline, while the
// progress or the button depends on the state of the download. At most one of those two is filled
// in.
LexiconNote lexiconNote(const LexiconOfflineStatus &status)
{
    LexiconNote note;
    if (status.allOffline()) {
        note.note = {QStringLiteral("offline_pin"),
            QStringLiteral("Everything word study and the Lexicon need is on this device. They work without a connection.")};
    } else {
        note.note = {QStringLiteral("cloud_download"),
            QStringLiteral("Only dictionary entries stream while you are online. Download the data below to use word study and the "
                           "Lexicon without a connection.")};
    }
    if (status.downloading) {
        note.showsProgress = true;
        // Has no value at the very start, while the line below already shows a percent.
        note.barFraction = ringFraction(status.progress);
        note.progressLine
            = QString::number(offlinePercent(status.progress)) + QStringLiteral("% \u2014 you can keep reading while this finishes.");
    } else if (status.loaded && !status.missingPacks.isEmpty()) {
        // Needs a loaded status, because the label ends with the size of what is missing. Before
        // that the note has neither a button nor progress. After a failure only the wording in
        // front of the size changes.
        note.buttonLabel
            = (status.failed ? QStringLiteral("Try again \u00b7 ") : QStringLiteral("Download all \u00b7 ")) + status.missingSize();
    }
    return note;
}

} // namespace LibraryRowTexts

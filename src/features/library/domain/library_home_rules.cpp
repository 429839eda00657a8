/*
 * Content for the library's home is assembled here from the history, the storage manifests, the
 * catalogues and the lexicon's offline status. Faces are chosen by filtering people on their links
 * and then thinning the result to a few across time. Shelf counts describe what is stored on the
 * device, while the browse cards count what the catalogues offer. The results are plain values
 * built anew on each call, so a caller has to ask again after a download or a catalogue load.
 */
#include "features/library/domain/library_home_rules.h"

#include "constants/bible_translations.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/storage/commentary_storage_service.h"

#include <QSet>

#include <algorithm>

namespace {

// Takes a plain function pointer, which the lambdas passed in convert to only as long as they
// capture nothing. File order is kept.
QList<HistoryEntry> homePeopleWhere(const LibraryHistory &history, bool (*keep)(const HistoryEntry &))
{
    QList<HistoryEntry> kept;
    for (const HistoryEntry &entry : history.people) {
        if (keep(entry)) {
            kept.append(entry);
        }
    }
    return kept;
}

// An absent link and an empty one both count as none here, unlike in shelvesOf, where presence
// alone is enough.
bool homeNamesText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

// One chip per entry, in the order given, without dropping empty or repeated names. The callable
// receives the list's element as it is, so it works for a list of pointers as well as for a list
// of values.
template<typename Entry, typename Name>
QStringList homeChipsOf(const QList<Entry> &entries, Name name)
{
    QStringList chips;
    chips.reserve(entries.size());
    for (const Entry &entry : entries) {
        chips.append(name(entry));
    }
    return chips;
}

// The rest brings its own leading space and is read as Latin-1, so it must stay free of characters
// outside that set. The wording doesn't change for a count of one.
QString homeCountOf(qsizetype count, const char *rest)
{
    return QString::number(count) + QLatin1String(rest);
}

} // namespace

QList<HistoryEntry> spreadFaces(const QList<HistoryEntry> &entries)
{
    QList<HistoryEntry> faces;
    for (const HistoryEntry &entry : entries) {
        // The portrait is checked for presence before its text is read; an empty one is treated as
        // missing.
        if (entry.isPerson && entry.portrait && !entry.portrait->isEmpty()) {
            faces.append(entry);
        }
    }
    // Sorting has to come before the choice below, which takes positions in the list as positions
    // in time. People with the same anchor stay in the order they came in.
    std::stable_sort(faces.begin(), faces.end(), [](const HistoryEntry &a, const HistoryEntry &b) { return a.anchor < b.anchor; });
    if (faces.size() < 4) {
        return faces;
    }
    // With at least four faces the three positions are distinct: four give indices 0, 2 and 3, and
    // five give 0, 2 and 4.
    return {faces.first(), faces.at(faces.size() / 2), faces.last()};
}

QList<HistoryEntry> commentaryFaces(const LibraryHistory &history)
{
    // People are filtered before the spread; the other way round, the three faces kept might
    // include some without a commentary.
    return spreadFaces(homePeopleWhere(history, [](const HistoryEntry &entry) { return homeNamesText(entry.commentary); }));
}

QList<HistoryEntry> letterFaces(const LibraryHistory &history)
{
    // Someone with both links appears among the commentary faces only, so the two shelves don't
    // show the same person.
    return spreadFaces(homePeopleWhere(
        history, [](const HistoryEntry &entry) { return homeNamesText(entry.letters) && !homeNamesText(entry.commentary); }));
}

int distinctAudioTranslations(const QList<BibleAudioManifestEntry> &manifest)
{
    // The set folds the entries of one translation together: three entries, two of them for the
    // same translation, count as 2.
    QSet<QString> translations;
    for (const BibleAudioManifestEntry &entry : manifest) {
        translations.insert(entry.translation);
    }
    return int(translations.size());
}

LibraryShelfCounts libraryShelfCounts(const CommentaryStorageService &commentaries, const ConfessionStorageService &confessions,
    const LetterStorageService &letters, const HymnStorageService &hymns, const BibleAudioStorageService &bibleAudio,
    int downloadedTranslations)
{
    LibraryShelfCounts counts;
    counts.commentaries = int(commentaries.manifest().size());
    counts.confessions = int(confessions.manifest().size());
    counts.letterCollections = int(letters.manifest().size());
    counts.hymnals = int(hymns.manifest().size());
    counts.translations = downloadedTranslations;
    // The other shelves count manifest entries directly; audio goes through the distinct count
    // because one translation can have several entries in its manifest.
    counts.bibleAudio = distinctAudioTranslations(bibleAudio.manifest());
    return counts;
}

// A catalogue that is still empty yields a card with a count of 0 and no chips rather than no
// card, so the number and order of the cards stay fixed while the catalogues load.
QList<LibraryBrowseCardSpec> libraryBrowseCards(const LibraryCatalogs &catalogs, const QList<const BibleTranslation *> &downloadable)
{
    QList<LibraryBrowseCardSpec> cards;
    // The braces fill the card by position: icon, title, count line, description, chips, action
    // label, route. Reordering the fields of LibraryBrowseCardSpec would silently mix up these
    // texts, as all but the chips are strings.
    cards.append({QStringLiteral("translate_outlined"), QStringLiteral("Bible Translations"),
        homeCountOf(downloadable.size(), " translations available remotely"),
        QStringLiteral("Hosted translations \u2014 among them the Geneva Bible, the Vulgate and the Septuagint \u2014 can be stored "
                       "on this device so that they read without a connection."),
        homeChipsOf(downloadable, [](const BibleTranslation *translation) { return translation->abbreviation; }),
        QStringLiteral("Open translation catalog"), QStringLiteral("/bible-translations/catalog")});
    cards.append({QStringLiteral("menu_book_outlined"), QStringLiteral("Commentaries"),
        homeCountOf(catalogs.commentaries.size(), " authors available remotely"),
        QStringLiteral("Download theological voices into your local study library and keep them available offline."),
        homeChipsOf(catalogs.commentaries, [](const CatalogEntry &entry) { return entry.author; }),
        QStringLiteral("Open commentary catalog"), QStringLiteral("/commentaries/catalog")});
    cards.append({QStringLiteral("article_outlined"), QStringLiteral("Creeds"),
        homeCountOf(catalogs.confessions.size(), " documents in the active library"),
        QStringLiteral("Browse confessional standards, search them, and install the ones you want on-device."),
        homeChipsOf(catalogs.confessions, [](const ConfessionDocument &document) { return document.meta.abbreviation; }),
        QStringLiteral("Explore confessions"), QStringLiteral("/confessions")});
    cards.append({QStringLiteral("mail_outlined"), QStringLiteral("Letters"),
        homeCountOf(catalogs.letterCollections.size(), " authors available remotely"),
        QStringLiteral("Install per-author letter collections \u2014 patristic, Reformed, Lutheran, and more \u2014 for offline "
                       "reading."),
        homeChipsOf(catalogs.letterCollections, [](const LetterCollectionCatalogEntry &entry) { return entry.author; }),
        QStringLiteral("Open letter catalog"), QStringLiteral("/letters/catalog")});
    cards.append({QStringLiteral("queue_music_outlined"), QStringLiteral("Hymns"),
        homeCountOf(catalogs.hymnals.size(), " hymnals available remotely"),
        QStringLiteral("Install whole hymnals \u2014 Trinity Hymnal, Psalter Hymnal, and others \u2014 with lyrics, sheet music and "
                       "scripture refs available offline. Audio downloads per hymn."),
        homeChipsOf(catalogs.hymnals, [](const HymnalCatalogEntry &entry) { return entry.name; }), QStringLiteral("Open hymnal catalog"),
        QStringLiteral("/hymns/catalog")});
    cards.append({QStringLiteral("headphones_outlined"), QStringLiteral("Bible Audio"),
        homeCountOf(catalogs.bibleAudio.size(), " translations available remotely"),
        QStringLiteral("Download public-domain Bible audio per book \u2014 large files, so connect to Wi-Fi. Once downloaded, "
                       "\"Listen\" on the Bible page works offline."),
        homeChipsOf(catalogs.bibleAudio, [](const BibleAudioCatalogEntry &entry) { return entry.name; }),
        QStringLiteral("Open Bible audio catalog"), QStringLiteral("/bible-audio/catalog")});
    return cards;
}

LibraryBrowseCardSpec lexiconBrowseCard(const LexiconOfflineStatus &status)
{
    // Taken from the pack list rather than written as a number, so the texts below follow the
    // packs that were found.
    const QString total = QString::number(lexiconPacks().size());
    // Count line and description start empty, and each of the three branches below sets both.
    LibraryBrowseCardSpec card{QStringLiteral("translate_outlined"), QStringLiteral("Lexicon"), {}, {},
        homeChipsOf(lexiconPacks(), [](const AssetPack &pack) { return pack.title; }), QStringLiteral("Open lexicon downloads"),
        QStringLiteral("/library/lexicon")};
    // Tested first because the status lists missing packs even before the store has loaded, when
    // that list is not yet an answer. The card then gives only the total and claims nothing about
    // the device.
    if (!status.loaded) {
        card.countLine = total + QStringLiteral(" data sets");
        card.description = QStringLiteral("Dictionary entries stream while you are online; the rest of Greek & Hebrew word study needs "
                                          "its data on this device.");
    } else if (!status.missingPacks.isEmpty()) {
        // With one of four packs missing this reads "1 of 4 data sets not on this device".
        card.countLine = QString::number(status.missingPacks.size()) + QStringLiteral(" of ") + total
            + QStringLiteral(" data sets not on this device");
        // Titles are lowered because they stand in the middle of a sentence here, while the chips
        // keep their own case.
        const QStringList titles = homeChipsOf(status.missingPacks, [](const AssetPack &pack) { return pack.title.toLower(); });
        card.description = QStringLiteral("Download about ") + status.missingSize() + QStringLiteral(" \u2014 ")
            + titles.join(QStringLiteral(", "))
            + QStringLiteral(" \u2014 to use Greek & Hebrew word study without a connection. Only the dictionary entries stream while "
                             "you are online.");
    } else {
        card.countLine = QStringLiteral("All ") + total + QStringLiteral(" data sets on this device");
        card.description
            = QStringLiteral("Greek & Hebrew word study already works without a connection on this device. Nothing to download.");
    }
    return card;
}

int libraryBrowseColumns(bool desktopShell, int sectionWidth)
{
    if (!desktopShell) {
        return 1;
    }
    // On the desktop shell 1099 gives two columns and 1100 gives three.
    return sectionWidth >= kLibraryBrowseWideWidth ? 3 : 2;
}

int libraryBrowseCardWidth(int sectionWidth, int columns)
{
    // At least one column, which keeps the division below from dividing by zero. Three columns in
    // 1100 leave 1068 after two gaps, so each card is 356 wide.
    const int count = std::max(1, columns);
    return std::max(0, (sectionWidth - (count - 1) * kLibraryBrowseGap) / count);
}

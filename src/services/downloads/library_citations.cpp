/*
 * Builds the citation record in two stages: loadLibraryCitations gathers the sources through
 * replaceable readers, and assembleLibraryCitations turns them into shelves without reading
 * anything itself. A catalogue that fails becomes an absent value on the way, which empties its
 * part of a shelf and clears `complete` but stops nothing else. Works found both in a catalogue
 * and among the installs are merged by id. LibraryCitationsProvider sits on top and keeps the
 * first record it obtains, so later calls answer from memory.
 */
#include "services/downloads/library_citations.h"

#include "config/build_config.h"
#include "services/confessions/confession_library_service.h"
#include "services/hymns/hymn_collection_catalog_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_collection_catalog_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/storage/commentary_storage_service.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QSet>

namespace {

// The reference works the app ships, with the edition each was converted from.
struct LibraryReferenceWork
{
    const char *title;
    const char *edition;
    const char *licence;
    const char *link;
    const char *usedFor;
};

// The shelf shows these in table order. Only `link` may be null; the assembly tests no other
// field.
constexpr LibraryReferenceWork kLibraryReferenceWorks[] = {
    {"Easton's Bible Dictionary", "Matthew George Easton, 1897 (NEUU bible-dictionary-dataset, from the CCEL edition)",
        "Public domain · dataset CC BY 4.0", "https://github.com/neuu-org", "The encyclopedia articles on the word sheet"},
    {"WordNet 3.0", "Princeton University (Debian package wordnet-base)", "WordNet 3.0 licence", "https://wordnet.princeton.edu/",
        "The Dictionary entry on the word sheet, under an English text"},
    {"Abbott-Smith, A Manual Greek Lexicon of the New Testament", "G. Abbott-Smith, 1922 (Translatable Exegetical Tools TEI edition)",
        "Public domain", "https://github.com/translatable-exegetical-tools/Abbott-Smith", "The Greek lexicon of word study"},
    {"Brown-Driver-Briggs Hebrew and English Lexicon", "1906 (Open Scriptures Hebrew Lexicon)", "Public domain",
        "https://github.com/openscriptures/HebrewLexicon", "The Hebrew lexicon of word study"},
    {"Strong's Greek and Hebrew Dictionaries",
        "James Strong, 1890 (Greek: Ulrik Sandborg-Petersen's XML 1.55, Debian package bibledit-data; Hebrew: Open Scriptures strongs "
        "1.0.2)",
        "Public domain", "https://github.com/openscriptures/strongs", "Strong's numbers and their short definitions"},
    {"Whitaker's Words", "William Whitaker, version 1.97FC (Debian package whitakers-words)", "Free for any use", nullptr,
        "The Latin lexicon under the Vulgate"},
    {"The Book of Common Prayer (1662) — the Collects", "The 1662 text as edited by the book-of-common-prayer project (triblework)",
        "Public domain outside the United Kingdom", "https://github.com/triblework/book-of-common-prayer",
        "The collect of the day on the Devotional page, and the Book of Common Prayer and its Collects on the Creeds shelf"},
    {"Berean Standard Bible — the section parallels", "The parallel references printed under the BSB's section headings",
        "Public domain (CC0 1.0)", "https://berean.bible/", "The cross references of the verse sheet"},
    {"King James Version — the ages of Genesis", "The standardized text of 1769 (SWORD module engKJV2006eb, Debian package sword-text-kjv)",
        "Public domain", "http://www.crosswire.org/~dmsmith/kjv2006/", "Chronology — the patriarchs rail"},
    {"The Seven Ecumenical Councils",
        "ed. Henry R. Percival, Nicene and Post-Nicene Fathers, Series II, vol. 14, 1900 (HistoricalChristianFaith Writings-Database, "
        "from the CCEL edition)",
        "Public domain", "https://github.com/HistoricalChristianFaith/Writings-Database",
        "The councils and their dossiers — creeds, definitions, canons, letters and acts"},
};

// The site the hymnals' texts and tunes were transcribed from.
const QString kHymnIndexSite = QStringLiteral("the Open Hymnal Project");

// Blank text counts as absent, so a field of spaces gives no detail line or link.
std::optional<QString> libraryOptionalTrimmed(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The placeholder must be used unchanged, since LibraryCitation::isPending recognises it by
// comparing the whole text.
QString libraryCited(const std::optional<QString> &text)
{
    return libraryOptionalTrimmed(text).value_or(kLibraryCitationPending);
}

// The catalogue's citation wins over the installed copy of the same work; installed works
// the catalogue lacks follow in their own order.
QList<LibraryCitation> mergeCitations(const QList<LibraryCitation> &primary, const QList<LibraryCitation> &secondary)
{
    QList<LibraryCitation> merged;
    QSet<QString> seen;
    // With primary [a, b] and secondary [b, c] the result is a, the primary's b, then c. An id
    // repeated within one list is dropped in the same way.
    for (const QList<LibraryCitation> *list : {&primary, &secondary}) {
        for (const LibraryCitation &citation : *list) {
            if (!seen.contains(citation.key)) {
                seen.insert(citation.key);
                merged.append(citation);
            }
        }
    }
    return merged;
}

// Serves catalogue rows and installed manifest entries alike, which is what lets the two be
// merged: both must have `id`, `author`, `period`, `source` and `sourceUrl`. The author becomes
// the citation's title.
template<typename Entry>
QList<LibraryCitation> authoredCitations(const QList<Entry> &entries)
{
    QList<LibraryCitation> citations;
    for (const Entry &entry : entries) {
        citations.append({entry.id, entry.author, libraryOptionalTrimmed(entry.period), libraryCited(entry.source),
            libraryOptionalTrimmed(entry.sourceUrl)});
    }
    return citations;
}

// Hymnals take their citation from a generated line instead of a recorded source, so none of them
// is ever pending, and they carry no link. The year of publication, when known, fills the detail
// line.
template<typename Entry>
QList<LibraryCitation> hymnalCitations(const QList<Entry> &entries)
{
    QList<LibraryCitation> citations;
    for (const Entry &entry : entries) {
        citations.append(
            {entry.id, entry.name, entry.yearPublished ? std::optional<QString>(QString::number(*entry.yearPublished)) : std::nullopt,
                libraryHymnalLine(entry.tradition, entry.hymnCount), std::nullopt});
    }
    return citations;
}

// Tells a catalogue that was not read (none) from one that was read and is empty (an empty list);
// `complete` depends on that difference. The parameters are taken by value because the coroutine
// still uses them after it has been suspended.
template<typename T>
Task<std::optional<QList<T>>> fetchLibraryCatalog(bool configured, std::function<Task<QList<T>>()> load, QString what)
{
    if (!configured) {
        co_return std::nullopt;
    }
    try {
        // Called inside the try, so a reader that throws before handing back its task is logged
        // like one that fails later.
        auto loading = load();
        co_return co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LibraryCitations] %1 catalogue not read: %2").arg(what, QString::fromUtf8(error.what())));
    }
    co_return std::nullopt;
}

// The audio catalogue answers its licensed entries alone when the table cannot be read:
// that counts as not read.
Task<QList<BibleAudioCatalogEntry>> libraryAudioCatalog()
{
    const BibleAudioCatalogService::CatalogRead read = co_await BibleAudioCatalogService::instance().readCatalog();
    // Throwing makes fetchLibraryCatalog answer none, so the partial list is dropped and the
    // record is marked incomplete.
    if (!read.complete) {
        throw StateError(QStringLiteral("the Bible audio catalogue could not be read"));
    }
    co_return read.entries;
}

// A failure here ends in an empty shelf and a log line. It leaves `complete` alone, which looks at
// the four catalogues only.
Task<QList<ConfessionMeta>> libraryConfessions()
{
    QList<ConfessionMeta> metas;
    try {
        const QList<ConfessionDocument> documents = co_await ConfessionLibraryService::instance().loadCatalogPreview();
        for (const ConfessionDocument &document : documents) {
            metas.append(document.meta);
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LibraryCitations] confessions not read: ") + QString::fromUtf8(error.what()));
    }
    co_return metas;
}

} // namespace

// A blank tradition and a count below 1 each drop out of the line: "" with 0 gives "Hymnal — texts
// and tunes transcribed from …".
QString libraryHymnalLine(const QString &tradition, int hymnCount)
{
    const QString trimmed = tradition.trimmed();
    QString line = trimmed.isEmpty() ? QStringLiteral("Hymnal") : trimmed + QStringLiteral(" hymnal");
    if (hymnCount >= 1) {
        line += QStringLiteral(" · %1 public-domain hymns").arg(hymnCount);
    }
    return line + QStringLiteral(" — texts and tunes transcribed from ") + kHymnIndexSite;
}

// Works only from `sources`, so equal sources give an equal record. The order of the appends below
// is the shelf order the header promises.
LibraryCitations assembleLibraryCitations(const LibraryCitationSources &sources)
{
    LibraryCitations result;
    // Tests whether each catalogue is present, not whether it has entries: four empty lists still
    // make a complete record.
    result.complete = sources.commentaryCatalog && sources.letterCatalog && sources.hymnalCatalog && sources.audioCatalog;

    // An unread catalogue is replaced by an empty list, which leaves the installed works as the
    // whole shelf. The catalogue goes first so that its citation wins for a work that is in both.
    result.shelves.append({QStringLiteral("Commentaries"), std::nullopt,
        mergeCitations(authoredCitations(sources.commentaryCatalog.value_or(QList<CatalogEntry>())),
            authoredCitations(sources.installedCommentaries))});
    result.shelves.append({QStringLiteral("Letters, Sermons & Treatises"), std::nullopt,
        mergeCitations(authoredCitations(sources.letterCatalog.value_or(QList<LetterCollectionCatalogEntry>())),
            authoredCitations(sources.installedLetters))});

    // Confessions come from a single list, so there is nothing to merge and they keep the order
    // they were read in.
    LibraryShelf confessions{QStringLiteral("Confessions, Creeds & Catechisms"), std::nullopt, {}};
    for (const ConfessionMeta &meta : sources.confessions) {
        confessions.citations.append(
            {meta.id, meta.title, libraryOptionalTrimmed(meta.period), libraryCited(meta.source), libraryOptionalTrimmed(meta.sourceUrl)});
    }
    result.shelves.append(confessions);

    result.shelves.append({QStringLiteral("Hymnals"),
        QStringLiteral("Hymn texts and tunes are in the public domain, transcribed from %1's edition of each hymnal. The "
                       "recordings are synthesized performances made for this app (abc2midi and FluidSynth with the Fluid R3 "
                       "General MIDI sound font), not historical recordings.")
            .arg(kHymnIndexSite),
        mergeCitations(
            hymnalCitations(sources.hymnalCatalog.value_or(QList<HymnalCatalogEntry>())), hymnalCitations(sources.installedHymnals))});

    LibraryShelf audio{QStringLiteral("Bible Audio"), std::nullopt, {}};
    // value_or returns a new list by value, and the range-for keeps that temporary alive for the
    // whole loop.
    for (const BibleAudioCatalogEntry &entry : sources.audioCatalog.value_or(QList<BibleAudioCatalogEntry>())) {
        // The licence takes the detail line and the reader stands as the citation, so a recording
        // without a named reader shows as pending.
        audio.citations.append({entry.id, entry.name, libraryOptionalTrimmed(entry.license), libraryCited(entry.reader), std::nullopt});
    }
    result.shelves.append(audio);

    LibraryShelf reference{QStringLiteral("Reference Works"), std::nullopt, {}};
    for (const LibraryReferenceWork &work : kLibraryReferenceWorks) {
        const QString title = QString::fromUtf8(work.title);
        const std::optional<QString> link = work.link ? std::optional<QString>(QString::fromUtf8(work.link)) : std::nullopt;
        // The key is the link where there is one, else the title: WordNet is keyed by its address,
        // Whitaker's Words by its name. The citation joins the edition and the use the app makes
        // of the work with " · ".
        reference.citations.append({link.value_or(title), title, QString::fromUtf8(work.licence),
            QString::fromUtf8(work.edition) + QStringLiteral(" · ") + QString::fromUtf8(work.usedFor), link});
    }
    result.shelves.append(reference);
    return result;
}

// Each reader is filled in separately, so a caller can replace one and leave the others to the
// app's services. `readers` is a copy held by the coroutine, which keeps the functions alive until
// the reads are done.
Task<LibraryCitations> loadLibraryCitations(LibraryCitationReaders readers)
{
    if (!readers.commentaryCatalog) {
        readers.commentaryCatalog = [] { return CommentaryCatalogService::instance().fetchCatalog(); };
    }
    if (!readers.letterCatalog) {
        readers.letterCatalog = [] { return LetterCollectionCatalogService::instance().fetchCatalog(); };
    }
    if (!readers.hymnalCatalog) {
        readers.hymnalCatalog = [] { return HymnCollectionCatalogService::instance().fetchCatalog(); };
    }
    if (!readers.audioCatalog) {
        readers.audioCatalog = [] { return libraryAudioCatalog(); };
    }
    if (!readers.confessions) {
        readers.confessions = [] { return libraryConfessions(); };
    }
    if (!readers.installedCommentaries) {
        readers.installedCommentaries = [] { return CommentaryStorageService::instance().manifest(); };
    }
    if (!readers.installedLetters) {
        readers.installedLetters = [] { return LetterStorageService::instance().manifest(); };
    }
    if (!readers.installedHymnals) {
        readers.installedHymnals = [] { return HymnStorageService::instance().manifest(); };
    }
    // Decided once, before any read, so the four catalogues are either all asked for or all
    // skipped. The confession list and the installed content are read in both cases.
    const bool configured
        = readers.backendConfigured ? readers.backendConfigured() : BuildConfig::isBackendUrlConfigured(BuildConfig::supabaseUrl());
    // All five reads start at once.
    auto commentaryRead = fetchLibraryCatalog(configured, readers.commentaryCatalog, QStringLiteral("commentary"));
    auto letterRead = fetchLibraryCatalog(configured, readers.letterCatalog, QStringLiteral("letter"));
    auto hymnalRead = fetchLibraryCatalog(configured, readers.hymnalCatalog, QStringLiteral("hymnal"));
    auto audioRead = fetchLibraryCatalog(configured, readers.audioCatalog, QStringLiteral("Bible audio"));
    auto confessionRead = readers.confessions();

    LibraryCitationSources sources;
    // Awaiting in turn does not put the reads in sequence, as they are already under way; the
    // order here only sets when each result is collected. A catalogue that failed arrives as none,
    // not as an exception.
    sources.commentaryCatalog = co_await commentaryRead;
    // The installed lists are plain calls that answer at once, so they need no task of their own.
    sources.installedCommentaries = readers.installedCommentaries();
    sources.letterCatalog = co_await letterRead;
    sources.installedLetters = readers.installedLetters();
    sources.confessions = co_await confessionRead;
    sources.hymnalCatalog = co_await hymnalRead;
    sources.installedHymnals = readers.installedHymnals();
    sources.audioCatalog = co_await audioRead;
    co_return assembleLibraryCitations(sources);
}

// A function-local static: the provider is built on the first call and shared from then on.
LibraryCitationsProvider &LibraryCitationsProvider::instance()
{
    static LibraryCitationsProvider provider;
    return provider;
}

LibraryCitationsProvider::LibraryCitationsProvider(Loader loader)
    : m_loader(std::move(loader))
{
    if (!m_loader) {
        // The lambda is needed because loadLibraryCitations takes a parameter with a default, and
        // a Loader takes none.
        m_loader = [] { return loadLibraryCitations(); };
    }
}

Task<LibraryCitations> LibraryCitationsProvider::citations()
{
    // Answers a copy, so what a caller does to its record cannot change the kept one.
    if (m_value) {
        co_return LibraryCitations(*m_value);
    }
    auto loading = m_loader();
    LibraryCitations value = co_await loading;
    // Reached only when the loader succeeded; an exception leaves at the await above, with m_value
    // still empty.
    m_value = value;
    co_return value;
}

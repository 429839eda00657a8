/*
 * Joins catalogue rows, install records and a fixed built-in table into one ordered list of ids,
 * then loads or searches the documents behind them. documentIds settles which ids belong;
 * loadLibrary and loadCatalogPreview make one job per id and hand the jobs to runPooled. A search
 * by verse tries the hosted index first, while a search by range goes straight to a scan of the
 * loaded library. Loads go through the single loader that loader() creates, so one cache serves
 * them. A catalogue that cannot be fetched counts as an empty one, which leaves the installed and
 * built-in documents usable.
 */
#include "services/confessions/confession_library_service.h"

#include "services/assets/asset_source.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_metadata.h"
#include "services/confessions/confession_storage_service.h"
#include "services/downloads/binary_download_client.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// One row of the constant table below, kept as plain UTF-8 pointers to literals; bundledEntries
// turns the rows into QString entries and derives the asset path, so the path is not stored here.
struct ConfessionBuiltInRow
{
    const char *id;
    const char *title;
    const char *kind;
    // Must be raised together with the text of the built-in copy, because a catalogue copy
    // replaces it only when its version is higher.
    int version;
};

// The documents built into the application, in the order the library lists them. Each
// asset is the id with underscores, below "assets/confessions/".
const ConfessionBuiltInRow kConfessionBuiltInRows[] = {
    {"westminster-confession", "Westminster Confession of Faith", "confession", 2},
    {"westminster-larger-catechism", "Westminster Larger Catechism", "catechism", 2},
    {"westminster-shorter-catechism", "Westminster Shorter Catechism", "catechism", 3},
    {"apostles-creed", "Apostles' Creed", "creed", 1},
    {"nicene-creed", "Nicene Creed", "creed", 1},
    {"athanasian-creed", "Athanasian Creed", "creed", 1},
    {"chalcedonian-definition", "Definition of Chalcedon", "creed", 1},
    {"luthers-small-catechism", "Luther's Small Catechism", "catechism", 1},
    {"thirty-nine-articles", "Thirty-Nine Articles of Religion", "articles", 1},
    {"augsburg-confession", "Augsburg Confession", "confession", 1},
    {"second-london-baptist-confession", "Second London Baptist Confession (1689)", "confession", 1},
    {"first-london-baptist-confession", "First London Baptist Confession (1644)", "confession", 1},
    {"first-helvetic-confession", "First Helvetic Confession", "confession", 1},
    {"geneva-catechism", "Geneva Catechism", "catechism", 1},
    {"heidelberg-catechism", "Heidelberg Catechism", "catechism", 1},
    {"belgic-confession", "Belgic Confession", "confession", 1},
    {"canons-of-dort", "Canons of Dort", "canon", 1},
    {"consensus-tigurinus", "Consensus Tigurinus", "agreement", 1},
    {"directory-public-worship", "Directory for the Publick Worship of God", "directory", 1},
    {"form-presbyterial-government", "Form of Presbyterial Church-Government", "polity", 1},
    {"french-confession", "French Confession of Faith", "confession", 1},
    {"irish-articles", "Irish Articles of Religion", "articles", 1},
    {"savoy-declaration", "Savoy Declaration", "confession", 1},
    {"scots-confession", "Scots Confession of Faith", "confession", 1},
    {"second-helvetic-confession", "Second Helvetic Confession", "confession", 1},
    {"zwingli-67-articles", "Sixty-Seven Articles", "articles", 1},
    {"bcp-1662", "The Book of Common Prayer", "liturgy", 1},
    {"bcp-1662-collects", "The Collects of the Book of Common Prayer", "liturgy", 1},
};

// Wraps a document already in hand in a Task, so that loadCatalogPreview can mix ready documents
// with real loads in one pool. The parameter is taken by value, so the coroutine owns the document
// until it is awaited.
Task<ConfessionDocument> confessionAlreadyAt(ConfessionDocument document)
{
    co_return document;
}

// Returns copies of the matching sections in chapter order, then section order. A section with
// several matching proofs is added once, because any_of stops at the first match; a section
// without proofs cannot match.
QList<ConfessionSection> confessionSectionsCiting(
    const ConfessionDocument &document, const std::function<bool(const ConfessionProofText &)> &test)
{
    QList<ConfessionSection> found;
    for (const ConfessionChapter &chapter : document.chapters) {
        for (const ConfessionSection &section : chapter.sections) {
            if (std::any_of(section.proofTexts.cbegin(), section.proofTexts.cend(), test)) {
                found.append(section);
            }
        }
    }
    return found;
}

} // namespace

// Built on the first call and kept until the program ends; the language runs the initialiser once
// even when first calls overlap.
ConfessionLibraryService &ConfessionLibraryService::instance()
{
    static ConfessionLibraryService service;
    return service;
}

ConfessionLibraryService::ConfessionLibraryService()
    : ConfessionLibraryService(ConfessionLibraryDeps{})
{ }

// Null members of deps are kept as they are and replaced by the shared instances where they are
// used, so constructing the service does not touch the other services.
ConfessionLibraryService::ConfessionLibraryService(ConfessionLibraryDeps deps)
    : m_deps(deps)
{ }

ConfessionLibraryService::~ConfessionLibraryService() = default;

// Built once from the rows, then shared by reference for the rest of the run. The path comes from
// the id: "bcp-1662-collects" gives "assets/confessions/bcp_1662_collects.json". The replacement
// works on a copy of the id, since replace changes the string in place and the entry needs its
// hyphens.
const QList<ConfessionLibraryEntry> &ConfessionLibraryService::bundledEntries()
{
    static const QList<ConfessionLibraryEntry> entries = [] {
        QList<ConfessionLibraryEntry> list;
        for (const ConfessionBuiltInRow &row : kConfessionBuiltInRows) {
            const QString id = QString::fromUtf8(row.id);
            list.append({id, QStringLiteral("assets/confessions/") + QString(id).replace(QLatin1Char('-'), QLatin1Char('_')) + QStringLiteral(".json"),
                QString::fromUtf8(row.title), QString::fromUtf8(row.kind), row.version});
        }
        return list;
    }();
    return entries;
}

// Looks at the table alone, so a row is returned even when its text is absent;
// readableBundledEntry adds that check.
std::optional<ConfessionLibraryEntry> ConfessionLibraryService::bundledEntryById(const QString &documentId)
{
    for (const ConfessionLibraryEntry &entry : bundledEntries()) {
        if (entry.id == documentId) {
            return entry;
        }
    }
    return std::nullopt;
}

// The closing hyphen of each prefix matters. It keeps "nicaea-i-" from matching
// "nicaea-ii-canons", and it keeps the library's own "chalcedonian-definition" out of the
// councils, since that id does not start with "chalcedon-".
bool ConfessionLibraryService::isCouncilDocument(const QString &documentId)
{
    static const QSet<QString> councils = {QStringLiteral("nicaea-i-creed"), QStringLiteral("nicaea-i-canons"),
        QStringLiteral("constantinople-i-canons"), QStringLiteral("ephesus-canons"), QStringLiteral("chalcedon-canons"),
        QStringLiteral("constantinople-ii-capitula"), QStringLiteral("constantinople-iii-definition"), QStringLiteral("nicaea-ii-decree"),
        QStringLiteral("nicaea-ii-canons")};
    // Every other text of the councils' pack is named by its council the same way
    // ("ephesus-letter-of-the-synod-to-pope-celestine"): the pack is the councils', not
    // the library's.
    static const QStringList councilPrefixes = {QStringLiteral("nicaea-i-"), QStringLiteral("nicaea-ii-"),
        QStringLiteral("constantinople-i-"), QStringLiteral("constantinople-ii-"), QStringLiteral("constantinople-iii-"),
        QStringLiteral("ephesus-"), QStringLiteral("chalcedon-")};
    return councils.contains(documentId)
        || std::any_of(councilPrefixes.cbegin(), councilPrefixes.cend(), [&](const QString &prefix) { return documentId.startsWith(prefix); });
}

// Created on first use, which is why the member is mutable. All calls must share this one loader,
// because the cache and the loads under way live in it; a second loader would read documents again
// and miss invalidations. The lookup it receives captures this, so the service must stay at the
// same address while the loader exists.
ConfessionDocumentLoader &ConfessionLibraryService::loader() const
{
    if (!m_loader) {
        m_loader = std::make_unique<ConfessionDocumentLoader>(
            [this](const QString &documentId) { return readableBundledEntry(documentId); }, m_deps);
    }
    return *m_loader;
}

const QSet<QString> &ConfessionLibraryService::bundledWithoutText() const
{
    // An unset optional means the assets have not been checked yet; an empty set means they were
    // checked and none is missing. Once set, the answer stands for the life of the service.
    if (!m_bundledWithoutText) {
        AssetSource &assets = m_deps.assets ? *m_deps.assets : AssetSource::instance();
        QSet<QString> missing;
        QStringList named;
        for (const ConfessionLibraryEntry &entry : bundledEntries()) {
            if (!assets.exists(entry.assetPath)) {
                missing.insert(entry.id);
                named.append(entry.id);
            }
        }
        // With 28 rows and two texts absent, the line reads "26 of 28 built-in documents have
        // their text" and then names the two in table order, which the unordered set could not
        // provide.
        QString line = QStringLiteral("[ConfessionLibrary] %1 of %2 built-in documents have their text")
                           .arg(bundledEntries().size() - named.size())
                           .arg(bundledEntries().size());
        if (!named.isEmpty()) {
            line += QStringLiteral("; left out for want of one: ") + named.join(QStringLiteral(", "));
        }
        debugPrint(line);
        m_bundledWithoutText = std::move(missing);
    }
    return *m_bundledWithoutText;
}

// Both tests are needed: an id that is not in the table is also not in the set of missing texts,
// so the second test alone would accept it.
bool ConfessionLibraryService::hasBundledText(const QString &documentId) const
{
    return bundledEntryById(documentId) && !bundledWithoutText().contains(documentId);
}

// The loader's view of the table. A row without its text gives nullopt, just like an id that is
// not in the table, so the loader can go on to the catalogue instead of failing on an absent
// asset.
std::optional<ConfessionLibraryEntry> ConfessionLibraryService::readableBundledEntry(const QString &documentId) const
{
    if (bundledWithoutText().contains(documentId)) {
        return std::nullopt;
    }
    return bundledEntryById(documentId);
}

// The id is taken by value because a coroutine may resume after the caller's string is gone.
Task<ConfessionDocument> ConfessionLibraryService::loadDocument(QString documentId)
{
    auto loading = loader().load(documentId);
    co_return co_await loading;
}

std::optional<ConfessionDocument> ConfessionLibraryService::cachedDocument(const QString &documentId) const
{
    return loader().cachedDocument(documentId);
}

void ConfessionLibraryService::invalidateDocument(const QString &documentId)
{
    loader().invalidate(documentId);
}

// Callers cannot tell a failed fetch from an empty catalogue: both give an empty list, and the
// failure is only logged. This lets the library open offline.
Task<QList<ConfessionCatalogEntry>> ConfessionLibraryService::loadRemoteCatalog()
{
    ConfessionCatalogService &catalog = m_deps.catalog ? *m_deps.catalog : ConfessionCatalogService::instance();
    try {
        auto fetching = catalog.fetchCatalog();
        QList<ConfessionCatalogEntry> entries = co_await fetching;
        co_return entries;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ConfessionLibrary] catalogue unavailable: %1").arg(errorMessage(error)));
    }
    co_return QList<ConfessionCatalogEntry>();
}

// The first source to name an id fixes its place, so a document both in the catalogue and built in
// appears once, at its catalogue position. A built-in row without text is skipped only in the last
// loop; it is still listed if the catalogue or the manifest names it.
QStringList ConfessionLibraryService::documentIds(const QList<ConfessionCatalogEntry> &remote) const
{
    ConfessionStorageService &storage = m_deps.storage ? *m_deps.storage : ConfessionStorageService::instance();
    QStringList ids;
    QSet<QString> seen;
    const auto add = [&ids, &seen](const QString &id) {
        if (!seen.contains(id) && !isCouncilDocument(id)) {
            seen.insert(id);
            ids.append(id);
        }
    };
    for (const ConfessionCatalogEntry &entry : remote) {
        add(entry.id);
    }
    for (const ConfessionManifestEntry &entry : storage.manifest()) {
        add(entry.id);
    }
    for (const ConfessionLibraryEntry &entry : bundledEntries()) {
        if (!bundledWithoutText().contains(entry.id)) {
            add(entry.id);
        }
    }
    // Reached when all three sources give nothing after the council documents are dropped. Both
    // loadLibrary and loadCatalogPreview let this error through.
    if (ids.isEmpty()) {
        throw StateError(QStringLiteral("No confession documents available."));
    }
    return ids;
}

// Pairs each document with the id it was requested by, not with the id in its metadata, so
// findInIndex can compare it with catalogue ids.
Task<QList<QPair<QString, ConfessionDocument>>> ConfessionLibraryService::loadLibrary()
{
    auto fetching = loadRemoteCatalog();
    const QList<ConfessionCatalogEntry> remote = co_await fetching;
    const QStringList ids = documentIds(remote);
    std::vector<std::function<Task<ConfessionDocument>()>> tasks;
    for (const QString &id : ids) {
        // Holds a function rather than a started task, so the pool decides when each load begins.
        tasks.push_back([this, id] { return loadDocument(id); });
    }
    auto pooled = BinaryDownloadClient::runPooled<ConfessionDocument>(std::move(tasks));
    const std::vector<ConfessionDocument> documents = co_await pooled;
    QList<QPair<QString, ConfessionDocument>> library;
    library.reserve(ids.size());
    // Relies on runPooled returning results in the order of its tasks: documents[2] must belong to
    // ids[2], whichever load ended first.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        library.append({ids[i], documents[std::size_t(i)]});
    }
    co_return library;
}

Task<QList<ConfessionDocument>> ConfessionLibraryService::loadCatalog()
{
    auto loading = loadLibrary();
    const QList<QPair<QString, ConfessionDocument>> library = co_await loading;
    QList<ConfessionDocument> documents;
    documents.reserve(library.size());
    for (const auto &[id, document] : library) {
        documents.append(document);
    }
    co_return documents;
}

Task<QList<ConfessionDocument>> ConfessionLibraryService::loadCatalogPreview()
{
    auto fetching = loadRemoteCatalog();
    const QList<ConfessionCatalogEntry> remote = co_await fetching;
    QHash<QString, ConfessionCatalogEntry> byId;
    for (const ConfessionCatalogEntry &entry : remote) {
        // Keeps the first row of a repeated id, the same row that gave the id its place in
        // documentIds.
        if (!byId.contains(entry.id)) {
            byId.insert(entry.id, entry);
        }
    }
    std::vector<std::function<Task<ConfessionDocument>()>> tasks;
    for (const QString &id : documentIds(remote)) {
        std::optional<ConfessionCatalogEntry> listed;
        if (const auto found = byId.constFind(id); found != byId.constEnd()) {
            listed = *found;
        }
        // An ordinary function, not a coroutine: it returns a task made elsewhere whose arguments
        // were passed by value, so the task does not depend on the captured id or row. The cache
        // is checked when the job runs, so a document loaded since the list was built comes in
        // full. An installed document that the catalogue lists also comes without chapters until
        // it is loaded; only an uncached, unlisted one is loaded here.
        tasks.push_back([this, id, listed]() -> Task<ConfessionDocument> {
            if (std::optional<ConfessionDocument> cached = cachedDocument(id)) {
                return confessionAlreadyAt(std::move(*cached));
            }
            if (listed) {
                return confessionAlreadyAt(ConfessionDocument{catalogEntryMeta(*listed), {}});
            }
            return loadDocument(id);
        });
    }
    auto pooled = BinaryDownloadClient::runPooled<ConfessionDocument>(std::move(tasks));
    const std::vector<ConfessionDocument> documents = co_await pooled;
    co_return QList<ConfessionDocument>(documents.cbegin(), documents.cend());
}

Task<QList<ConfessionDocumentMatch>> ConfessionLibraryService::findDocumentsForVerse(QString bookId, int chapter, int verse)
{
    auto fetching = loadRemoteCatalog();
    const QList<ConfessionCatalogEntry> remote = co_await fetching;
    if (!remote.isEmpty()) {
        std::optional<QList<ConfessionDocumentMatch>> indexed;
        // The handler only logs, because C++ does not allow co_await inside a catch block; the
        // fallback scan therefore follows it, with indexed still unset.
        try {
            auto finding = findInIndex(remote, bookId, chapter, verse);
            indexed = co_await finding;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[ConfessionLibrary] proof index not used: %1").arg(errorMessage(error)));
        }
        // An empty list is a final answer here, since findInIndex has by then searched the whole
        // library. Only nullopt or an exception leads to the scan.
        if (indexed) {
            co_return *indexed;
        }
    }
    ProofTest test = [bookId, chapter, verse](const ConfessionProofText &proof) { return proof.matchesVerse(bookId, chapter, verse); };
    auto scanning = scan(std::move(test));
    co_return co_await scanning;
}

Task<QList<ConfessionDocumentMatch>> ConfessionLibraryService::findDocumentsForRange(QString bookId, std::optional<int> chapter)
{
    // A proof without an end chapter covers its start chapter alone. For chapter 4, a proof
    // spanning 3 to 5 passes (3 <= 4 and 4 <= 5), while one with start 3 and no end fails, because
    // 4 <= 3 is false.
    ProofTest test = [bookId, chapter](const ConfessionProofText &proof) {
        return proof.bookId == bookId && (!chapter || (proof.chapterStart <= *chapter && *chapter <= proof.chapterEnd.value_or(proof.chapterStart)));
    };
    auto scanning = scan(std::move(test));
    co_return co_await scanning;
}

// Works in two passes: documents named by the index come first, in catalogue order, then matches
// from the rest of the library. An exception from any load leaves the method, and
// findDocumentsForVerse then scans instead.
Task<std::optional<QList<ConfessionDocumentMatch>>> ConfessionLibraryService::findInIndex(
    QList<ConfessionCatalogEntry> remote, QString bookId, int chapter, int verse)
{
    ConfessionCatalogService &catalog = m_deps.catalog ? *m_deps.catalog : ConfessionCatalogService::instance();
    auto asking = catalog.findSectionIdsForVerse(bookId, chapter, verse);
    const QList<ConfessionIndexedSections> index = co_await asking;
    if (index.isEmpty()) {
        co_return std::nullopt;
    }
    QList<ConfessionDocumentMatch> found;
    QSet<QString> foundIds;
    for (const ConfessionCatalogEntry &entry : remote) {
        if (isCouncilDocument(entry.id) || foundIds.contains(entry.id)) {
            continue;
        }
        const auto listed = std::find_if(
            index.cbegin(), index.cend(), [&entry](const ConfessionIndexedSections &item) { return item.documentId == entry.id; });
        if (listed == index.cend() || listed->sectionIds.isEmpty()) {
            continue;
        }
        auto loading = loader().load(entry.id);
        const ConfessionDocument document = co_await loading;
        QList<ConfessionSection> sections;
        for (const QString &sectionId : listed->sectionIds) {
            // Section ids that the loaded document does not have are dropped: three listed ids
            // with one unknown give two sections.
            if (std::optional<ConfessionSection> section = document.sectionById(sectionId)) {
                sections.append(std::move(*section));
            }
        }
        // A document joins foundIds only when at least one section was resolved. If none was, it
        // stays open to the scan below, which may still find it by its proofs.
        if (!sections.isEmpty()) {
            foundIds.insert(entry.id);
            found.append({document, std::move(sections)});
        }
    }
    // What the index does not name (installed and built-in documents, sections it lacks)
    // is found by reading the documents themselves.
    auto loadingAll = loadLibrary();
    const QList<QPair<QString, ConfessionDocument>> library = co_await loadingAll;
    for (const auto &[id, document] : library) {
        // A document found through the index keeps just the sections named there and is not
        // scanned again, which also prevents a second entry for it.
        if (foundIds.contains(id)) {
            continue;
        }
        QList<ConfessionSection> sections =
            confessionSectionsCiting(document, [&](const ConfessionProofText &proof) { return proof.matchesVerse(bookId, chapter, verse); });
        if (!sections.isEmpty()) {
            found.append({document, std::move(sections)});
        }
    }
    co_return found;
}

// The test is held by value in the coroutine, since it is used only after the whole library has
// loaded. Documents without a matching section are left out, which keeps each match's section list
// non-empty.
Task<QList<ConfessionDocumentMatch>> ConfessionLibraryService::scan(ProofTest test)
{
    auto loadingAll = loadLibrary();
    const QList<QPair<QString, ConfessionDocument>> library = co_await loadingAll;
    QList<ConfessionDocumentMatch> found;
    for (const auto &[id, document] : library) {
        QList<ConfessionSection> sections = confessionSectionsCiting(document, test);
        if (!sections.isEmpty()) {
            found.append({document, std::move(sections)});
        }
    }
    co_return found;
}

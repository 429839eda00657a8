/*
 * Builds and caches two letter libraries, one from what is on the device and one from the whole
 * hosted catalogue, and looks up single letters' bodies. loadCatalog keeps its result until one of
 * the two stores signals a change. loadCatalogFull lets concurrent callers join one build, holds
 * fetched documents between incomplete builds, and falls back to loadCatalog when the catalogue
 * gives nothing. Full builds also fill the body and raw letter maps that loadBody and rawLetterFor
 * read. Members can change at every co_await, which is why several checks are repeated or values
 * copied first.
 */
#include "services/letters/letter_data_service.h"

#include "services/letters/downloaded_letters_store.h"
#include "services/letters/letter_collection_catalog_service.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QSet>

#include <exception>
#include <vector>

LetterDataService &LetterDataService::instance()
{
    static LetterDataService service;
    return service;
}

LetterDataService::LetterDataService()
    : LetterDataService(LetterDataDeps{})
{ }

LetterDataService::LetterDataService(LetterDataDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(deps)
{
    // Connecting resolves both stores now, so shared instances are created before this object is
    // finished. The catalogue service is not resolved until a full build needs it.
    connect(&storage(), &LetterStorageService::changed, this, &LetterDataService::invalidate);
    connect(&downloads(), &DownloadedLettersStore::changed, this, &LetterDataService::invalidate);
}

LetterStorageService &LetterDataService::storage() const
{
    return m_deps.storage ? *m_deps.storage : LetterStorageService::instance();
}

DownloadedLettersStore &LetterDataService::downloads() const
{
    return m_deps.downloads ? *m_deps.downloads : DownloadedLettersStore::instance();
}

LetterCollectionCatalogService &LetterDataService::catalog() const
{
    return m_deps.catalog ? *m_deps.catalog : LetterCollectionCatalogService::instance();
}

void LetterDataService::invalidate()
{
    m_installed.reset();
    // Tells a build that is still waiting that its input has changed: one begun at generation 4
    // finds 5 when it ends and does not store its result. Resetting m_installed alone would let
    // that build put the old library back.
    ++m_generation;
}

Task<LetterLibrary> LetterDataService::loadCatalog()
{
    if (m_installed) {
        // The caller gets a copy, so changing it leaves the kept library as it was.
        co_return LetterLibrary(*m_installed);
    }
    // Its first load notifies, which would count as a change of the downloads.
    auto initializing = downloads().initialize();
    co_await initializing;
    // Asked again because another caller may have finished a build during the wait above.
    if (m_installed) {
        co_return LetterLibrary(*m_installed);
    }
    // A change while this builds makes its result stale: it is answered, not kept.
    const int generation = m_generation;
    auto building = buildInstalled();
    LetterLibrary library = co_await building;
    if (generation == m_generation) {
        m_installed = library;
    }
    co_return library;
}

Task<LetterLibrary> LetterDataService::buildInstalled()
{
    // Copied before any wait, so index i names the same collection in manifest and reads even if
    // the storage's manifest changes meanwhile.
    const QList<LetterCollectionManifestEntry> manifest = storage().manifest();
    std::vector<SharedFuture<LetterCollectionDocument>> reads;
    reads.reserve(std::size_t(manifest.size()));
    for (const LetterCollectionManifestEntry &entry : manifest) {
        // Every read is requested before the first is awaited, so they can overlap. The loop below
        // awaits them in manifest order, which keeps the order of letters independent of which
        // read ends first.
        reads.push_back(share(storage().loadInstalledCollection(entry.id)));
    }
    LetterLibrary library;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        const LetterCollectionDocument document = co_await reads[i];
        if (document) {
            parseLetterPayloadInto(*document, library, manifest[qsizetype(i)].portraitPath);
        }
    }
    QSet<QString> listed;
    for (const Letter &letter : std::as_const(library.letters)) {
        listed.insert(letter.id);
    }
    for (const DownloadedLetter &downloaded : downloads().all()) {
        try {
            const QString id = downloaded.id();
            // The installed copy wins: a letter both installed and downloaded appears once, with
            // the collection's data.
            if (listed.contains(id)) {
                continue;
            }
            // Letter and references are both decoded before either list grows. The two lists are
            // filled in step, one entry per letter, so a throw between the appends would pair
            // later letters with the wrong references.
            Letter letter = downloaded.letter();
            QList<LetterScriptureRef> refs = downloaded.scriptureRefs();
            library.letters.append(std::move(letter));
            library.scriptureRefs.append(std::move(refs));
            if (QStringList topics = downloaded.topicIds(); !topics.isEmpty()) {
                library.topicsByLetter.insert(id, std::move(topics));
            }
            if (downloaded.portraitUrl && !downloaded.portraitUrl->isEmpty()) {
                library.portraitsByLetter.insert(id, *downloaded.portraitUrl);
            }
        } catch (const std::exception &error) {
            // One damaged offline copy must not take the installed library with it.
            debugPrint(QStringLiteral("[LetterDataService] downloaded letter skipped: %1").arg(errorMessage(error)));
        }
    }
    co_return library;
}

Task<LetterLibrary> LetterDataService::loadCatalogFull()
{
    if (m_full) {
        co_return LetterLibrary(*m_full);
    }
    if (m_fullInFlight) {
        // Copied out of the member because runFullBuild resets m_fullInFlight while callers may
        // still be waiting on it.
        const SharedFuture<LetterLibrary> joined = *m_fullInFlight;
        co_return co_await joined;
    }
    // The build may run to its end inside this call. Recording it then would leave a finished
    // future in m_fullInFlight with nothing left to reset it, and later calls would join that old
    // result instead of building.
    const SharedFuture<LetterLibrary> started = share(runFullBuild());
    // A build that ended before it was recorded has already forgotten itself.
    if (!started.isReady()) {
        m_fullInFlight = started;
    }
    co_return co_await started;
}

Task<LetterLibrary> LetterDataService::runFullBuild()
{
    LetterLibrary library;
    // Carries the error past the catch block, so that one reset below serves success and failure
    // alike before the error is thrown on.
    std::exception_ptr failure;
    try {
        auto building = buildFull();
        library = co_await building;
    } catch (...) {
        failure = std::current_exception();
    }
    // Forgotten in every case, so that the next caller builds again.
    m_fullInFlight.reset();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return library;
}

Task<LetterLibrary> LetterDataService::buildFull()
{
    // No value means the catalogue could not be read; an empty list means it was read and has no
    // rows. The first goes straight to the installed library, the second reaches it through the
    // empty check further down.
    std::optional<QList<LetterCollectionCatalogEntry>> entries;
    try {
        auto fetching = catalog().fetchCatalog();
        entries = co_await fetching;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LetterDataService] catalogue unavailable: %1").arg(errorMessage(error)));
    }
    if (!entries) {
        auto installed = loadCatalog();
        co_return co_await installed;
    }
    // Not awaited: the build goes on without waiting for the portraits.
    fireAndForget(storage().adoptCatalogPortraits(*entries), QStringLiteral("[LetterDataService] portraits"));

    std::vector<std::pair<QString, SharedFuture<LetterCollectionDocument>>> fetches;
    for (const LetterCollectionCatalogEntry &entry : std::as_const(*entries)) {
        // Documents kept from an earlier incomplete build are not fetched again: if 3 of 5
        // collections arrived last time, this call asks for 2.
        if (!m_fetched.contains(entry.id)) {
            fetches.emplace_back(entry.id, share(catalog().fetchCollectionData(entry)));
        }
    }
    QStringList failed;
    bool arrived = false;
    for (auto &fetch : fetches) {
        const LetterCollectionDocument document = co_await fetch.second;
        if (document) {
            m_fetched.insert(fetch.first, document);
            arrived = true;
        } else {
            failed.append(fetch.first);
        }
    }
    if (!failed.isEmpty()) {
        debugPrint(QStringLiteral("LetterDataService: %1 letter collection(s) failed to fetch (%2) — retrying on the next catalog load")
                       .arg(failed.size())
                       .arg(failed.join(QStringLiteral(", "))));
        // With nothing new, the last partial library is answered without parsing the held
        // documents again. On a first build there is none, so the code goes on with whatever is
        // held.
        if (!arrived && m_partial) {
            co_return LetterLibrary(*m_partial);
        }
    }

    LetterLibrary library;
    // Goes by the catalogue's order, since m_fetched is a hash without a dependable order.
    // Documents held for collections no longer in the catalogue are passed over.
    for (const LetterCollectionCatalogEntry &entry : std::as_const(*entries)) {
        const LetterCollectionDocument document = m_fetched.value(entry.id);
        if (!document) {
            continue;
        }
        try {
            parseLetterPayloadInto(*document, library, entry.portraitUrl, &m_bodies, &m_rawLetters);
        } catch (...) {
            // Fetched again next time, in case the host has mended it.
            m_fetched.remove(entry.id);
            // Ends the whole build, but the other documents stay in m_fetched, so the next build
            // fetches this one without repeating them.
            throw;
        }
    }
    // Neither m_full nor m_partial is set on this path, so the next call asks for the catalogue
    // again.
    if (library.isEmpty()) {
        auto installed = loadCatalog();
        co_return co_await installed;
    }
    if (!failed.isEmpty()) {
        m_partial = library;
    } else {
        m_full = library;
        m_partial.reset();
        // The documents have served their purpose: once m_full is set, loadCatalogFull answers
        // from it and does not reach this build again.
        m_fetched.clear();
    }
    co_return library;
}

Task<std::optional<LetterBody>> LetterDataService::loadBody(Letter letter)
{
    // invalidate() does not clear these bodies, so one already read is still answered after its
    // collection or download is gone.
    if (const auto held = m_bodies.constFind(letter.id); held != m_bodies.constEnd()) {
        co_return std::optional<LetterBody>(*held);
    }
    auto initializing = downloads().initialize();
    co_await initializing;
    // A downloaded letter without a body, or with one that does not decode, does not end the
    // search; the installed collections are tried next.
    if (const std::optional<DownloadedLetter> downloaded = downloads().entryFor(letter.id)) {
        try {
            if (std::optional<LetterBody> body = downloaded->body()) {
                m_bodies.insert(letter.id, *body);
                co_return body;
            }
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[LetterDataService] downloaded body of %1 unreadable: %2").arg(letter.id, errorMessage(error)));
        }
    }
    // A copy, because the loop awaits between entries and the storage's manifest may change in
    // that time.
    const QList<LetterCollectionManifestEntry> manifest = storage().manifest();
    for (const LetterCollectionManifestEntry &entry : manifest) {
        auto loading = storage().loadInstalledCollection(entry.id);
        const LetterCollectionDocument document = co_await loading;
        if (!document) {
            continue;
        }
        const Json &letters = JsonRead::memberOrNull(*document, "letters");
        if (!letters.is_array()) {
            continue;
        }
        for (const Json &element : letters) {
            const Json &id = JsonRead::memberOrNull(element, "id");
            if (!id.is_string() || qs(id.get_ref<const std::string &>()) != letter.id) {
                continue;
            }
            // The first listing decides, with or without a body.
            const Json &body = JsonRead::memberOrNull(element, "body");
            if (!body.is_object()) {
                co_return std::nullopt;
            }
            try {
                LetterBody read = LetterBody::fromJson(body);
                m_bodies.insert(letter.id, read);
                co_return read;
            } catch (const std::exception &error) {
                debugPrint(QStringLiteral("[LetterDataService] body of %1 unreadable: %2").arg(letter.id, errorMessage(error)));
                // The failure is not remembered, so a later call reads the collection again.
                co_return std::nullopt;
            }
        }
    }
    co_return std::nullopt;
}

std::optional<QString> LetterDataService::portraitUrlFor(const QString &letterId) const
{
    return m_full ? m_full->portraitPathForLetter(letterId) : std::nullopt;
}

std::optional<Json> LetterDataService::rawLetterFor(const QString &letterId) const
{
    // Partial builds fill this map too, so a letter can be found here while portraitUrlFor still
    // answers none.
    const auto found = m_rawLetters.constFind(letterId);
    if (found == m_rawLetters.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

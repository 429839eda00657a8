#pragma once

#include "models/letters/letter_body.h"
#include "models/letters/letter_library.h"
#include "services/letters/letter_storage_service.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

class DownloadedLettersStore;
class LetterCollectionCatalogService;

struct LetterDataDeps
{
    LetterStorageService *storage = nullptr;
    DownloadedLettersStore *downloads = nullptr;
    LetterCollectionCatalogService *catalog = nullptr;
};

// Where every feature gets its letters. The installed library (the installed collections,
// then the letters downloaded one by one that no collection holds) works offline and is
// built again after every change of either. The full library (every collection of the
// backend's catalogue, fetched into memory with the letters' bodies) is kept for the run
// once complete; while some collections fail to arrive it is partial and the next call
// fetches only those.
class LetterDataService : public QObject
{
    Q_OBJECT

public:
    static LetterDataService &instance();
    LetterDataService();
    explicit LetterDataService(LetterDataDeps deps, QObject *parent = nullptr);

    // The installed library. A letter object of an installed collection that does not
    // decode throws; a collection document that cannot be read is left out.
    Task<LetterLibrary> loadCatalog();
    // The full library; concurrent calls share one build. An unreachable catalogue, or
    // collections that give no letters, answer the installed library and leave the full
    // one unbuilt, so the next call tries again. A fetched letter that does not decode
    // throws, and its document is fetched again next time.
    Task<LetterLibrary> loadCatalogFull();
    // Forgets the installed library (not the full one).
    void invalidate();

    // The letter's body: one already read, else a downloaded letter's, else the first
    // installed collection listing the letter (none when that listing has no body).
    Task<std::optional<LetterBody>> loadBody(Letter letter);
    // The letter's portrait in the complete full library; none before it is built.
    std::optional<QString> portraitUrlFor(const QString &letterId) const;
    // The letter's object as a fetched collection document held it, for saving it offline.
    std::optional<Json> rawLetterFor(const QString &letterId) const;

private:
    LetterStorageService &storage() const;
    DownloadedLettersStore &downloads() const;
    LetterCollectionCatalogService &catalog() const;
    Task<LetterLibrary> buildInstalled();
    Task<LetterLibrary> runFullBuild();
    Task<LetterLibrary> buildFull();

    LetterDataDeps m_deps;
    std::optional<LetterLibrary> m_installed;
    int m_generation = 0;
    std::optional<LetterLibrary> m_full;
    std::optional<LetterLibrary> m_partial;
    std::optional<SharedFuture<LetterLibrary>> m_fullInFlight;
    // Collection documents fetched until a full build completes, by collection id.
    QHash<QString, LetterCollectionDocument> m_fetched;
    QHash<QString, LetterBody> m_bodies;
    QHash<QString, Json> m_rawLetters;
};

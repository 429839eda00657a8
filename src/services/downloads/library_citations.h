#pragma once

#include "models/commentary_manifest_entry.h"
#include "models/confession_document.h"
#include "models/hymns/hymnal_entries.h"
#include "models/letters/letter_collection_entries.h"
#include "services/bible_audio/bible_audio_catalog.h"
#include "services/commentary/commentary_catalog_service.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The library's citation record: the edition each work of the library was taken from,
// gathered from the catalogues and the installed content, shelf by shelf, for the About
// page.

inline const QString kLibraryCitationPending
    = QStringLiteral("Citation pending — the edition this text was taken from has not been recorded yet.");

struct LibraryCitation
{
    // The work's id (a reference work's link, or its title without one); repeats are dropped.
    QString key;
    QString title;
    // The second line: the period or year, or a licence.
    std::optional<QString> detail;
    // The edition the text was taken from, or the pending placeholder.
    QString citation;
    // Where the text was taken from; none when blank.
    std::optional<QString> link;

    bool isPending() const { return citation == kLibraryCitationPending; }
    bool operator==(const LibraryCitation &) const = default;
};

struct LibraryShelf
{
    QString title;
    std::optional<QString> note;
    QList<LibraryCitation> citations;

    bool operator==(const LibraryShelf &) const = default;
};

struct LibraryCitations
{
    // Always the six shelves, in order: "Commentaries", "Letters, Sermons & Treatises",
    // "Confessions, Creeds & Catechisms", "Hymnals", "Bible Audio", "Reference Works".
    QList<LibraryShelf> shelves;
    // Every online catalogue was read.
    bool complete = false;
};

// What the record is made of; a catalogue is none when it could not be read.
struct LibraryCitationSources
{
    std::optional<QList<CatalogEntry>> commentaryCatalog;
    QList<CommentaryManifestEntry> installedCommentaries;
    std::optional<QList<LetterCollectionCatalogEntry>> letterCatalog;
    QList<LetterCollectionManifestEntry> installedLetters;
    QList<ConfessionMeta> confessions;
    std::optional<QList<HymnalCatalogEntry>> hymnalCatalog;
    QList<HymnalManifestEntry> installedHymnals;
    std::optional<QList<BibleAudioCatalogEntry>> audioCatalog;
};

// "Reformed hymnal · 312 public-domain hymns — texts and tunes transcribed from …".
QString libraryHymnalLine(const QString &tradition, int hymnCount);

LibraryCitations assembleLibraryCitations(const LibraryCitationSources &sources);

// Where the record is read from. Left out, each is the app's service.
struct LibraryCitationReaders
{
    // Without a configured backend no catalogue is asked for; left out, the build's
    // backend address decides.
    std::function<bool()> backendConfigured;
    std::function<Task<QList<CatalogEntry>>()> commentaryCatalog;
    std::function<Task<QList<LetterCollectionCatalogEntry>>()> letterCatalog;
    std::function<Task<QList<HymnalCatalogEntry>>()> hymnalCatalog;
    // Throws when the table could not be read.
    std::function<Task<QList<BibleAudioCatalogEntry>>()> audioCatalog;
    std::function<Task<QList<ConfessionMeta>>()> confessions;
    std::function<QList<CommentaryManifestEntry>()> installedCommentaries;
    std::function<QList<LetterCollectionManifestEntry>()> installedLetters;
    std::function<QList<HymnalManifestEntry>()> installedHymnals;
};

// Reads the four catalogues (none without a backend or on failure), the confession list
// and the installed content; the five reads start together. Never fails.
Task<LibraryCitations> loadLibraryCitations(LibraryCitationReaders readers = {});

// The record kept for the run once loaded; a failed load is not kept, so the next caller
// (the About page opened again) loads anew.
class LibraryCitationsProvider
{
public:
    using Loader = std::function<Task<LibraryCitations>()>;

    static LibraryCitationsProvider &instance();
    // Default loader: loadLibraryCitations.
    explicit LibraryCitationsProvider(Loader loader = {});

    std::optional<LibraryCitations> loaded() const { return m_value; }
    // Throws what the loader threw.
    Task<LibraryCitations> citations();

private:
    Loader m_loader;
    std::optional<LibraryCitations> m_value;
};

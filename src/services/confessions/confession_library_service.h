#pragma once

#include "models/confession_document.h"
#include "services/confessions/confession_document_loader.h"
#include "services/confessions/confession_library_entry.h"
#include "utils/task.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct ConfessionCatalogEntry;

// The library reads through what its loader reads through.
using ConfessionLibraryDeps = ConfessionDocumentLoaderDeps;

// The sections of one document that a verse or chapter finder picked; never empty.
struct ConfessionDocumentMatch
{
    ConfessionDocument document;
    QList<ConfessionSection> sections;
};

// Where every screen and daily surface gets confession documents. It owns the table of
// the 28 documents built into the application, joins them with the installed documents and
// the hosted catalogue into one library (catalogue first, then installs, then the built-in
// table, each id once, council documents never), loads documents through its one loader,
// and finds the sections whose proofs cite a verse or a chapter. A built-in row without
// its text in this build is left out of the library and loads as an unknown document
// unless the catalogue has it; how many rows have their text is logged once per run.
class ConfessionLibraryService
{
public:
    static ConfessionLibraryService &instance();
    ConfessionLibraryService();
    explicit ConfessionLibraryService(ConfessionLibraryDeps deps);
    ~ConfessionLibraryService();

    // The built-in table, in its order.
    static const QList<ConfessionLibraryEntry> &bundledEntries();
    static std::optional<ConfessionLibraryEntry> bundledEntryById(const QString &documentId);
    // Church-council documents, opened by id from the councils view only: never listed,
    // never searched. The nine the library has always known and every document of the
    // councils' pack, whose ids begin with their council ("nicaea-i-", "ephesus-", ...).
    static bool isCouncilDocument(const QString &documentId);
    // The id is a row of the built-in table whose text this build ships.
    bool hasBundledText(const QString &documentId) const;

    // Fails as the loader does ("Unknown confession document: <id>", an unreadable asset).
    Task<ConfessionDocument> loadDocument(QString documentId);
    // The document once loaded in this run, without loading.
    std::optional<ConfessionDocument> cachedDocument(const QString &documentId) const;
    // The next load reads the document again: after its text was installed, updated or removed.
    void invalidateDocument(const QString &documentId);

    // Every document of the library, fully loaded (catalogue-only ones downloaded into
    // memory), at most six loads at a time. Any failed load fails the call with the first
    // error once all have ended.
    Task<QList<ConfessionDocument>> loadCatalog();
    // The same list, but a catalogue document not loaded yet in this run comes as its
    // catalogue row's metadata with no chapters, without being fetched.
    Task<QList<ConfessionDocument>> loadCatalogPreview();

    // The sections whose proofs cite the verse. With a catalogue, the hosted proof index
    // names them (in its row order) and only the documents it names are loaded, the other
    // documents scanned after them; without one, or on any failure of that path, every
    // document is scanned (in library order, sections in document order). Fails only when
    // the scan's loadCatalog fails.
    Task<QList<ConfessionDocumentMatch>> findDocumentsForVerse(QString bookId, int chapter, int verse);
    // The sections with a proof in the book, or in the book's chapter when one is given
    // (a proof's chapter span includes both ends; verses are not looked at). A scan only.
    Task<QList<ConfessionDocumentMatch>> findDocumentsForRange(QString bookId, std::optional<int> chapter);

private:
    using ProofTest = std::function<bool(const ConfessionProofText &)>;

    ConfessionDocumentLoader &loader() const;
    std::optional<ConfessionLibraryEntry> readableBundledEntry(const QString &documentId) const;
    const QSet<QString> &bundledWithoutText() const;
    Task<QList<ConfessionCatalogEntry>> loadRemoteCatalog();
    QStringList documentIds(const QList<ConfessionCatalogEntry> &remote) const;
    // Every document of the library with its library id, loaded as loadCatalog does.
    Task<QList<QPair<QString, ConfessionDocument>>> loadLibrary();
    // The verse finder by the hosted proof index; nullopt when the index names nothing.
    Task<std::optional<QList<ConfessionDocumentMatch>>> findInIndex(
        QList<ConfessionCatalogEntry> remote, QString bookId, int chapter, int verse);
    Task<QList<ConfessionDocumentMatch>> scan(ProofTest test);

    ConfessionLibraryDeps m_deps;
    mutable std::unique_ptr<ConfessionDocumentLoader> m_loader;
    mutable std::optional<QSet<QString>> m_bundledWithoutText;
};

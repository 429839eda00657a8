#pragma once

#include "models/confession_document.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

class AssetSource;

struct ConfessionSpanishOverlayDeps
{
    AssetSource *assets = nullptr; // default: AssetSource::instance()
};

// Shows a built-in confession document in Spanish where the application carries a Spanish
// sidecar for it: the file of the same name in the "es" folder beside the English asset
// ("assets/confessions/es/heidelberg_catechism.json"). The sidecar gives the title, the
// abbreviation, chapter labels and titles, and the title and text of the sections it
// translates; the rest stays English. Each sidecar is read at most once per run (an absent
// or unreadable one too), concurrent requests sharing the read.
//
// Sidecar format, one JSON object, every string trimmed, a missing key or null empty, any
// other type making the sidecar unreadable:
//   {"title": "", "abbreviation": "", "chapters": {"1": {"label": "", "title": ""}},
//    "sections": {"<section id>": {"title": "", "text": ""}}}
class ConfessionSpanishOverlay
{
public:
    static ConfessionSpanishOverlay &instance();
    ConfessionSpanishOverlay();
    explicit ConfessionSpanishOverlay(ConfessionSpanishOverlayDeps deps);
    ~ConfessionSpanishOverlay();

    // The document with its sidecar laid over it, or the document itself without one. A
    // translated section loses its modern wording and line roles; its label takes the
    // Spanish abbreviation and "P. " for "Q. ". An untranslated one (no entry, or an entry
    // with blank text) stays as it was, label included.
    Task<ConfessionDocument> apply(ConfessionDocument document);
    // Whether the document has a sidecar that reads.
    Task<bool> has(QString documentId);

    // Where the sidecar of a built-in document lies; nullopt for any other id.
    static std::optional<QString> sidecarPathFor(const QString &documentId);

    struct Sidecar;

private:
    using SidecarRef = std::shared_ptr<const Sidecar>;

    Task<SidecarRef> sidecar(QString documentId);
    Task<SidecarRef> read(QString documentId);

    AssetSource &m_assets;
    // Null for a document looked up without a sidecar.
    QHash<QString, SidecarRef> m_resolved;
    QHash<QString, SharedFuture<SidecarRef>> m_reading;
};

// The Spanish title of a document for lists of catechism sources, or `fallback` for a
// document the table of Spanish titles lacks.
QString spanishConfessionTitle(const QString &documentId, const QString &fallback);

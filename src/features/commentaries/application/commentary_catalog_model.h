#pragma once

#include "models/commentary_manifest_entry.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/commentary/commentator_directory.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// What the commentary catalogue screen filters by: the search text as typed (compared
// lower-cased, never trimmed), a category label and a century name ("19th century").
struct CommentaryCatalogFilters
{
    QString query;
    std::optional<QString> category = {};
    std::optional<QString> period = {};
};

// One card of the catalogue as a build gives it.
struct CommentaryCatalogCard
{
    // What stands at the card's end: a spinner while it downloads or is removed, the
    // installed badge (with Remove) when it is current, else the Download / Update button
    // (with the delete icon for an update).
    enum class Action { spinner, installedBadge, downloadButton };

    CatalogEntry entry;
    bool installed = false;
    // Installed at a version below the catalogue's.
    bool updateAvailable = false;
    bool downloading = false;
    // The download's fraction; 0 while it has reported none (the spinner then runs).
    double progress = 0.0;
    bool hasDownloadAction = false;
    bool hasRemoveAction = false;
    bool removing = false;
    std::optional<qint64> patchedAt;
    std::optional<int> patchedParagraphs;
    // The commentator's page, when the directory is loaded and knows the id.
    std::optional<QString> openPath;

    Action action() const;
    // "Update" or "Download".
    QString buttonLabel() const { return updateAvailable ? QStringLiteral("Update") : QStringLiteral("Download"); }
    bool showsDeleteIcon() const { return updateAvailable && hasRemoveAction; }
};

// The values the catalogue screen derives from the catalogue, the installed manifest and
// the directory, kept while those stay the same (a search filters the same model): the
// installed manifest by id, the entries not on the device, and the chip labels (each group
// in chip order; periods are the century names the entries' periods give).
class CommentaryCatalogModel
{
public:
    // `directory` is null while the commentator directory is not loaded.
    CommentaryCatalogModel(
        QList<CatalogEntry> catalogue, const QList<CommentaryManifestEntry> &manifest, const CommentatorDirectory *directory);

    const QList<CatalogEntry> &catalogue() const { return m_catalogue; }
    const QHash<QString, CommentaryManifestEntry> &installed() const { return m_installed; }
    QSet<QString> installedIds() const;
    // In catalogue order.
    const QList<CatalogEntry> &notInstalled() const { return m_notInstalled; }
    const QStringList &categoryLabels() const { return m_categoryLabels; }
    const QStringList &periodLabels() const { return m_periodLabels; }
    // More than one category, or any period.
    bool showsChipRow() const { return m_categoryLabels.size() > 1 || !m_periodLabels.isEmpty(); }

    // The entries that pass, in catalogue order.
    QList<CatalogEntry> listed(const CommentaryCatalogFilters &filters) const;

    // `progress` by entry id while downloading; `removing` the ids being removed.
    CommentaryCatalogCard cardFor(const CatalogEntry &entry, const QHash<QString, double> &progress, const QSet<QString> &removing) const;

private:
    // What the filters compare of an entry, worked out once per model instead of once per
    // keystroke: its lower-cased texts and its century.
    struct Searchable
    {
        QString author;
        QString category;
        std::optional<QString> period;
        std::optional<QString> description;
        std::optional<QString> century;
    };
    // `needle` is the query lower-cased.
    static bool passes(
        const CatalogEntry &entry, const Searchable &searchable, const CommentaryCatalogFilters &filters, const QString &needle);

    QList<CatalogEntry> m_catalogue;
    QList<Searchable> m_searchable;
    QHash<QString, CommentaryManifestEntry> m_installed;
    QList<CatalogEntry> m_notInstalled;
    QStringList m_categoryLabels;
    QStringList m_periodLabels;
    const CommentatorDirectory *m_directory;
};

// "Updated today · 1 correction", "Updated 3 days ago · 0 corrections": a patch at most
// seven days (604,800 s) before `now` and not after it; the days counted between the local
// calendar dates of the two. None otherwise.
std::optional<QString> catalogUpdatedNoteLabel(qint64 patchedAtMs, std::optional<int> paragraphs, const QDateTime &now);

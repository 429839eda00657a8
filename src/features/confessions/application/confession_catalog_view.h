#pragma once

#include "services/confessions/confession_catalog_entry.h"
#include "shared/state/library_part_state.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the creed catalogue shows, worked out apart from its widgets: the proposals not yet
// available, the cards' contents and part chips, and the counts of the summary.

enum class ConfessionCatalogStatusTone { live, pending, blocked };
enum class ConfessionProposalTrack { publicDomain, restricted };
enum class ConfessionProposalStatus { permissionRequired, proofTextsPending };

// A document that could be offered once its text, proofs or permission are in order.
struct ConfessionCatalogProposal
{
    QString id;
    QString title;
    QString abbreviation;
    QString kind;
    QString tradition;
    QString period;
    QString source;
    QString rationale;
    ConfessionProposalTrack track = ConfessionProposalTrack::publicDomain;
    ConfessionProposalStatus status = ConfessionProposalStatus::proofTextsPending;
    QString note;
};

// The publisher every proposal's text would come from.
inline const QString kConfessionProposalSource = QStringLiteral("CCEL");

// The three proposals, in their order: the Apostles' and Nicene Creeds, the Belhar Confession.
const QList<ConfessionCatalogProposal> &confessionCatalogProposals();

// A narration or file size: whole KB below 1 MiB, whole MB below 1 GiB, GB with one
// decimal from there ("512 KB", "1 MB", "1024 MB", "1.0 GB").
QString confessionCatalogSize(qint64 bytes);

// What one card shows and can do, for a live entry or a proposal.
struct ConfessionCatalogCardModel
{
    QString abbreviation;
    QString title;
    QString statusLabel;
    ConfessionCatalogStatusTone tone = ConfessionCatalogStatusTone::live;
    QString description;
    std::optional<QString> note;
    std::optional<QString> trackLabel;
    QString kind;
    std::optional<QString> tradition;
    std::optional<QString> period;
    std::optional<QString> source;
    std::optional<int> sectionCount;
    std::optional<int> proofTextCount;
    std::optional<qint64> narrationSize;
    bool installed = false;
    bool textBusy = false;
    bool narrationDownloaded = false;
    bool narrationBusy = false;
    double narrationProgress = 0;
    // Which actions the card offers; the screen gives the functions.
    bool canInstall = false;
    bool canRemove = false;
    bool canOpen = false;

    // The meta chips in order: the track label, the kind (always), tradition, period and
    // source, each but the kind only when present and not empty.
    QStringList metaChips() const;
    // The statistics chips; empty without a section or proof-text count.
    QStringList statChips() const;
    // Whether the card has an action row ("Open" and the part chips).
    bool hasActions() const { return canInstall || canRemove || canOpen; }
    bool hasPartChips() const { return canInstall || canRemove; }
    LibraryPartState textState() const;
    LibraryPartState narrationState() const;
};

// The card of a listed catalogue entry.
ConfessionCatalogCardModel confessionLiveCard(const ConfessionCatalogEntry &entry, bool installed, bool textBusy, bool narrationDownloaded,
    bool narrationBusy, double narrationProgress);
// The card of a proposal: information only.
ConfessionCatalogCardModel confessionProposalCard(const ConfessionCatalogProposal &proposal);

// The catalogue's rows as listed: without the church-council texts, in the order given.
QList<ConfessionCatalogEntry> confessionCatalogListed(const QList<ConfessionCatalogEntry> &rows);

// What the screen derives at every build.
struct ConfessionCatalogDerived
{
    QSet<QString> installedIds;
    QSet<QString> narrationDownloadedIds;
    QList<ConfessionCatalogProposal> queued;
    int permissionCount = 0;
    int proofPendingCount = 0;
    // Listed entries whose text is not installed, for "Download all".
    QList<ConfessionCatalogEntry> notInstalled;
};

// `installedIds`: every id of the installed manifest; `isDownloaded`: whether a document's
// narration is on the device; `builtInIds`: the documents built into the app, which are
// never queued as proposals.
ConfessionCatalogDerived deriveConfessionCatalog(const QList<ConfessionCatalogEntry> &listed, const QSet<QString> &installedIds,
    const std::function<bool(const QString &)> &isDownloaded, const QSet<QString> &builtInIds);

#include "features/confessions/application/confession_catalog_view.h"

#include "services/confessions/confession_library_service.h"

const QList<ConfessionCatalogProposal> &confessionCatalogProposals()
{
    static const QString creedNote
        = QStringLiteral("Creed text is obtainable from public-domain sources, but proof-text mappings still need editorial curation.");
    static const QList<ConfessionCatalogProposal> proposals{
        {QStringLiteral("apostles-creed"), QStringLiteral("Apostles’ Creed"), QStringLiteral("AC"), QStringLiteral("creed"),
            QStringLiteral("Ecumenical"), QStringLiteral("Patristic"), kConfessionProposalSource,
            QStringLiteral("Compact creed suited for high-frequency cross-reference use."), ConfessionProposalTrack::publicDomain,
            ConfessionProposalStatus::proofTextsPending, creedNote},
        {QStringLiteral("nicene-creed"), QStringLiteral("Nicene Creed"), QStringLiteral("NC"), QStringLiteral("creed"),
            QStringLiteral("Ecumenical"), QStringLiteral("Patristic"), kConfessionProposalSource,
            QStringLiteral("Ecumenical creed with Trinitarian and Christological utility."), ConfessionProposalTrack::publicDomain,
            ConfessionProposalStatus::proofTextsPending, creedNote},
        {QStringLiteral("belhar-confession"), QStringLiteral("Belhar Confession"), QStringLiteral("Belhar"), QStringLiteral("confession"),
            QStringLiteral("Reformed"), QStringLiteral("20th century"), kConfessionProposalSource,
            QStringLiteral("Shorter modern confession with a small ingestion footprint."), ConfessionProposalTrack::restricted,
            ConfessionProposalStatus::permissionRequired,
            QStringLiteral("Modern confession source requires permission review before enabling downloads.")},
    };
    return proposals;
}

QString confessionCatalogSize(qint64 bytes)
{
    constexpr qint64 kMiB = 1024 * 1024;
    constexpr qint64 kGiB = 1024 * kMiB;
    if (bytes < kMiB) {
        return QString::number(double(bytes) / 1024, 'f', 0) + QStringLiteral(" KB");
    }
    if (bytes >= kGiB) {
        return QString::number(double(bytes) / double(kGiB), 'f', 1) + QStringLiteral(" GB");
    }
    return QString::number(double(bytes) / double(kMiB), 'f', 0) + QStringLiteral(" MB");
}

QStringList ConfessionCatalogCardModel::metaChips() const
{
    QStringList chips;
    const auto add = [&chips](const std::optional<QString> &value) {
        if (value && !value->isEmpty()) {
            chips.append(*value);
        }
    };
    add(trackLabel);
    chips.append(kind);
    add(tradition);
    add(period);
    add(source);
    return chips;
}

QStringList ConfessionCatalogCardModel::statChips() const
{
    if (!sectionCount && !proofTextCount) {
        return {};
    }
    QStringList chips;
    if (sectionCount) {
        chips.append(QString::number(*sectionCount) + QStringLiteral(" sections"));
    }
    if (proofTextCount) {
        chips.append(QString::number(*proofTextCount) + QStringLiteral(" proof texts"));
    }
    if (narrationSize) {
        chips.append(
            *narrationSize < 1 ? QStringLiteral("no narration") : confessionCatalogSize(*narrationSize) + QStringLiteral(" narration"));
    }
    return chips;
}

LibraryPartState ConfessionCatalogCardModel::textState() const
{
    if (textBusy) {
        return LibraryPartState::busy;
    }
    return installed ? LibraryPartState::installed : LibraryPartState::available;
}

LibraryPartState ConfessionCatalogCardModel::narrationState() const
{
    // Only a size of exactly nothing says there is no narration; an unknown size may have one.
    if (narrationSize && *narrationSize == 0) {
        return LibraryPartState::unavailable;
    }
    if (narrationBusy) {
        return LibraryPartState::busy;
    }
    return narrationDownloaded ? LibraryPartState::installed : LibraryPartState::available;
}

ConfessionCatalogCardModel confessionLiveCard(const ConfessionCatalogEntry &entry, bool installed, bool textBusy, bool narrationDownloaded,
    bool narrationBusy, double narrationProgress)
{
    ConfessionCatalogCardModel card;
    card.abbreviation = entry.abbreviation;
    card.title = entry.title;
    card.statusLabel = QStringLiteral("Live");
    card.tone = ConfessionCatalogStatusTone::live;
    card.description
        = entry.description && !entry.description->isEmpty() ? *entry.description : QStringLiteral("Remote document available.");
    card.kind = entry.kind;
    card.tradition = entry.tradition;
    card.period = entry.period;
    card.source = entry.source;
    card.sectionCount = entry.sectionCount;
    card.proofTextCount = entry.proofTextCount;
    card.narrationSize = entry.audioSizeBytes;
    card.installed = installed;
    card.textBusy = textBusy;
    card.narrationDownloaded = narrationDownloaded;
    card.narrationBusy = narrationBusy;
    card.narrationProgress = narrationProgress;
    card.canInstall = !installed;
    card.canRemove = installed;
    card.canOpen = true;
    return card;
}

ConfessionCatalogCardModel confessionProposalCard(const ConfessionCatalogProposal &proposal)
{
    ConfessionCatalogCardModel card;
    const bool pending = proposal.status == ConfessionProposalStatus::proofTextsPending;
    card.abbreviation = proposal.abbreviation;
    card.title = proposal.title;
    card.statusLabel = pending ? QStringLiteral("Proof texts pending") : QStringLiteral("Permission required");
    card.tone = pending ? ConfessionCatalogStatusTone::pending : ConfessionCatalogStatusTone::blocked;
    card.description = proposal.rationale;
    card.note = proposal.note;
    card.trackLabel = proposal.track == ConfessionProposalTrack::restricted ? QStringLiteral("Restricted source")
                                                                            : QStringLiteral("Public-domain track");
    card.kind = proposal.kind;
    card.tradition = proposal.tradition;
    card.period = proposal.period;
    card.source = proposal.source;
    return card;
}

QList<ConfessionCatalogEntry> confessionCatalogListed(const QList<ConfessionCatalogEntry> &rows)
{
    QList<ConfessionCatalogEntry> listed;
    for (const ConfessionCatalogEntry &row : rows) {
        if (!ConfessionLibraryService::isCouncilDocument(row.id)) {
            listed.append(row);
        }
    }
    return listed;
}

ConfessionCatalogDerived deriveConfessionCatalog(const QList<ConfessionCatalogEntry> &listed, const QSet<QString> &installedIds,
    const std::function<bool(const QString &)> &isDownloaded, const QSet<QString> &builtInIds)
{
    ConfessionCatalogDerived derived;
    derived.installedIds = installedIds;
    QSet<QString> listedIds;
    for (const ConfessionCatalogEntry &entry : listed) {
        listedIds.insert(entry.id);
        if (isDownloaded && isDownloaded(entry.id)) {
            derived.narrationDownloadedIds.insert(entry.id);
        }
        if (!installedIds.contains(entry.id)) {
            derived.notInstalled.append(entry);
        }
    }
    for (const ConfessionCatalogProposal &proposal : confessionCatalogProposals()) {
        if (listedIds.contains(proposal.id) || builtInIds.contains(proposal.id)) {
            continue;
        }
        derived.queued.append(proposal);
        if (proposal.status == ConfessionProposalStatus::permissionRequired) {
            ++derived.permissionCount;
        } else {
            ++derived.proofPendingCount;
        }
    }
    return derived;
}

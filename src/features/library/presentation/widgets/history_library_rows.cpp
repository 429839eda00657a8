/*
 * Turns one history entry into the rows that lead to its subject in the library. rows() works out
 * from the entry's kind, the storage manifests and the directory what to show, and rebuild() makes
 * the widgets from that. Each change signal of the three storages or the directory replaces all
 * the rows, so the on-device marks and the commentary's route follow what is installed and known.
 */
#include "features/library/presentation/widgets/history_library_rows.h"

#include "features/library/presentation/widgets/history_views.h"
#include "models/letters/letter_author_slug.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/confessions/confession_manifest_entry.h"
#include "services/confessions/confession_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/storage/commentary_storage_service.h"
#include "shared/navigation/route_locations.h"

#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// One search for the three manifests, whose entry types need share nothing here but an `id`. An
// empty manifest gives false.
template<typename Entries>
bool historyManifestHas(const Entries &entries, const QString &id)
{
    for (const auto &entry : entries) {
        if (entry.id == id) {
            return true;
        }
    }
    return false;
}

} // namespace

HistoryLibraryRows::HistoryLibraryRows(HistoryEntry entry, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_entry(std::move(entry))
    , m_deps(deps)
    , m_column(new QVBoxLayout(this))
{
    // Every dependency left null is filled in before the connections and the first rebuild(),
    // which use all four without a check.
    if (!m_deps.commentaries) {
        m_deps.commentaries = &CommentaryStorageService::instance();
    }
    if (!m_deps.letters) {
        m_deps.letters = &LetterStorageService::instance();
    }
    if (!m_deps.confessions) {
        m_deps.confessions = &ConfessionStorageService::instance();
    }
    if (!m_deps.directory) {
        m_deps.directory = &commentatorDirectoryProvider();
    }
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    // One listener on the three storages and the directory.
    connect(m_deps.commentaries, &CommentaryStorageService::changed, this, &HistoryLibraryRows::rebuild);
    connect(m_deps.letters, &LetterStorageService::changed, this, &HistoryLibraryRows::rebuild);
    connect(m_deps.confessions, &ConfessionStorageService::changed, this, &HistoryLibraryRows::rebuild);
    connect(m_deps.directory, &CommentatorDirectoryProvider::changed, this, &HistoryLibraryRows::rebuild);
    rebuild();
}

// Creates no widgets. A person may give no row, one or two, with the commentary before the
// letters; a hymn or a creed gives exactly one.
QList<HistoryLibraryRows::Row> HistoryLibraryRows::rows(bool commentatorHasPage) const
{
    QList<Row> list;
    switch (m_entry.kind) {
    case HistoryKind::hymn:
        // A hymn's row never carries the on-device mark, as no storage is asked about it.
        list.append({QStringLiteral("play_circle_outline"), QStringLiteral("Play this hymn"),
            QStringLiteral("Opens the player with its score and lyrics"), false, nowPlayingLocation(m_entry.id)});
        break;
    case HistoryKind::creed:
        // The id is percent-encoded to stay one path segment: "a/b" becomes "a%2Fb".
        list.append(
            {QStringLiteral("article"), QStringLiteral("Read the text"), {}, historyManifestHas(m_deps.confessions->manifest(), m_entry.id),
                QStringLiteral("/confessions/") + QString::fromLatin1(QUrl::toPercentEncoding(m_entry.id))});
        break;
    case HistoryKind::person:
        // A commentator without a page in the directory still gets a row, but it leads to the
        // commentary catalogue.
        if (m_entry.commentary) {
            list.append({QStringLiteral("menu_book"), QStringLiteral("Commentary"), {},
                historyManifestHas(m_deps.commentaries->manifest(), *m_entry.commentary),
                commentatorHasPage ? QStringLiteral("/theologian/") + QString::fromLatin1(QUrl::toPercentEncoding(*m_entry.commentary))
                                   : QStringLiteral("/commentaries/catalog")});
        }
        // The on-device mark goes by the collection's id, while the route goes by the author:
        // lettersAuthor if set, otherwise the entry's name.
        if (m_entry.letters) {
            // The slug holds only a-z, 0-9 and "_".
            list.append({QStringLiteral("mail_outline"), QStringLiteral("Letters and writings"), {},
                historyManifestHas(m_deps.letters->manifest(), *m_entry.letters),
                QStringLiteral("/letters/author/") + letterAuthorSlug(m_entry.lettersAuthor.value_or(m_entry.name))});
        }
        break;
    }
    return list;
}

QList<HistoryLibraryRow *> HistoryLibraryRows::rowViews() const
{
    // Rows are found as direct children, so a row counts for as long as this widget is its parent.
    return findChildren<HistoryLibraryRow *>(QString(), Qt::FindDirectChildrenOnly);
}

void HistoryLibraryRows::rebuild()
{
    for (HistoryLibraryRow *row : rowViews()) {
        m_column->removeWidget(row);
        // Deletion waits for the event loop, in case the row is still handling a tap. Taking its
        // parent away at once keeps rowViews() from returning it beside the new rows.
        row->deleteLater();
        row->setParent(nullptr);
    }
    const std::shared_ptr<const CommentatorDirectory> directory = m_deps.directory->value();
    // False while the directory has not loaded; its change signal brings another rebuild. The
    // result matters just for a person with a commentary, so the fallback id has no effect on
    // other entries.
    const bool hasPage = directory && (*directory)[m_entry.commentary.value_or(QString())].has_value();
    for (const Row &row : rows(hasPage)) {
        // The callback outlives this loop's list, so it takes its own copy of the route, and it
        // checks that this widget still exists before opening it.
        const QString route = row.route;
        auto *view = new HistoryLibraryRow(
            row.icon, row.title,
            [self = QPointer<HistoryLibraryRows>(this), route] {
                if (self) {
                    pushHistoryRoute(self, route);
                }
            },
            row.onDevice, row.subtitle, this);
        m_column->addWidget(view);
    }
}

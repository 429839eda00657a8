/*
 * Turns the catalogue and the installed manifest into what a catalogue screen shows: chip labels,
 * a filtered list and the state of each card. The constructor does the work that does not depend
 * on user input, including lower-cased search texts held in a list parallel to the catalogue.
 * listed() then runs each entry through passes(), and cardFor() combines an entry with the
 * download and removal state handed in by the caller. The model does not change after
 * construction, so a new manifest or directory needs a new model.
 */
#include "features/commentaries/application/commentary_catalog_model.h"

#include "services/commentary/catalog_periods.h"

#include <algorithm>

namespace {

constexpr qint64 kCatalogNoteWindowSeconds = 7 * 24 * 60 * 60;

QStringList catalogChipOrder(QStringList labels)
{
    // The comparison is three-way, and testing for below zero gives the strict order std::sort
    // requires; accepting equal labels as smaller would break it.
    std::sort(labels.begin(), labels.end(), [](const QString &a, const QString &b) { return compareCatalogChipLabels(a, b) < 0; });
    return labels;
}

std::optional<QString> catalogLowered(const std::optional<QString> &text)
{
    return text ? std::optional<QString>(text->toLower()) : std::nullopt;
}

} // namespace

CommentaryCatalogCard::Action CommentaryCatalogCard::action() const
{
    // Tested first because an entry being updated or removed is still installed, and would
    // otherwise show its badge or button instead of the spinner.
    if (downloading || removing) {
        return Action::spinner;
    }
    if (installed && !updateAvailable) {
        return Action::installedBadge;
    }
    return Action::downloadButton;
}

CommentaryCatalogModel::CommentaryCatalogModel(
    QList<CatalogEntry> catalogue, const QList<CommentaryManifestEntry> &manifest, const CommentatorDirectory *directory)
    : m_catalogue(std::move(catalogue))
    , m_directory(directory)
{
    // Filled before the catalogue loop, which looks ids up here to find what is not installed. If
    // an id occurs twice, the later manifest entry replaces the earlier one.
    for (const CommentaryManifestEntry &entry : manifest) {
        m_installed.insert(entry.id, entry);
    }
    QStringList categories;
    QStringList periods;
    m_searchable.reserve(m_catalogue.size());
    for (const CatalogEntry &entry : m_catalogue) {
        if (!m_installed.contains(entry.id)) {
            m_notInstalled.append(entry);
        }
        if (!categories.contains(entry.category)) {
            categories.append(entry.category);
        }
        std::optional<QString> century = catalogPeriodCentury(entry.period);
        // A period that gives no century adds no chip.
        if (century && !periods.contains(*century)) {
            periods.append(*century);
        }
        // Exactly one item is appended per catalogue entry, skipping none, because listed() pairs
        // the two lists by index. The century is moved from last, after the chip check has read
        // it.
        m_searchable.append(Searchable{entry.author.toLower(), entry.category.toLower(), catalogLowered(entry.period),
            catalogLowered(entry.description), std::move(century)});
    }
    m_categoryLabels = catalogChipOrder(categories);
    m_periodLabels = catalogChipOrder(periods);
}

QSet<QString> CommentaryCatalogModel::installedIds() const
{
    QSet<QString> ids;
    for (auto it = m_installed.cbegin(); it != m_installed.cend(); ++it) {
        ids.insert(it.key());
    }
    return ids;
}

bool CommentaryCatalogModel::passes(
    const CatalogEntry &entry, const Searchable &searchable, const CommentaryCatalogFilters &filters, const QString &needle)
{
    if (filters.category && entry.category != *filters.category) {
        return false;
    }
    // Compares two optionals, so an entry without a century fails whenever a period is chosen.
    if (filters.period && searchable.century != filters.period) {
        return false;
    }
    if (needle.isEmpty()) {
        return true;
    }
    // An absent text never matches, and the has-value test must come before the dereference.
    const auto holds = [&needle](const std::optional<QString> &text) { return text && text->contains(needle); };
    return searchable.author.contains(needle) || searchable.category.contains(needle) || holds(searchable.period)
        || holds(searchable.description);
}

QList<CatalogEntry> CommentaryCatalogModel::listed(const CommentaryCatalogFilters &filters) const
{
    QList<CatalogEntry> shown;
    const QString needle = filters.query.toLower();
    for (qsizetype i = 0; i < m_catalogue.size(); ++i) {
        if (passes(m_catalogue.at(i), m_searchable.at(i), filters, needle)) {
            shown.append(m_catalogue.at(i));
        }
    }
    return shown;
}

CommentaryCatalogCard CommentaryCatalogModel::cardFor(
    const CatalogEntry &entry, const QHash<QString, double> &progress, const QSet<QString> &removing) const
{
    CommentaryCatalogCard card;
    card.entry = entry;
    const auto installed = m_installed.constFind(entry.id);
    card.installed = installed != m_installed.cend();
    // The installed test guards the iterator, which is the end iterator for an unknown id. A
    // device version equal to or above the catalogue's offers no update.
    card.updateAvailable = card.installed && installed->version < entry.version;
    // Presence of the key marks a download, not its value, so one that stands at 0.0 still counts
    // as downloading.
    card.downloading = progress.contains(entry.id);
    card.progress = progress.value(entry.id, 0.0);
    card.hasDownloadAction = !card.installed || card.updateAvailable;
    card.hasRemoveAction = card.installed;
    card.removing = removing.contains(entry.id);
    if (card.installed) {
        card.patchedAt = installed->patchedAt;
        card.patchedParagraphs = installed->patchedParagraphs;
    }
    // The directory is held as a plain pointer that the model does not own, so it must outlive the
    // model when given.
    if (m_directory && (*m_directory)[entry.id]) {
        card.openPath = commentatorPagePath(entry.id);
    }
    return card;
}

std::optional<QString> catalogUpdatedNoteLabel(qint64 patchedAtMs, std::optional<int> paragraphs, const QDateTime &now)
{
    const QDateTime patched = QDateTime::fromMSecsSinceEpoch(patchedAtMs).toLocalTime();
    const qint64 elapsedMs = now.toMSecsSinceEpoch() - patchedAtMs;
    // Checked in milliseconds, so a patch exactly seven days old still gets a note and one a
    // millisecond older does not.
    if (elapsedMs < 0 || elapsedMs > kCatalogNoteWindowSeconds * 1000) {
        return std::nullopt;
    }
    // Counts calendar dates, not spans of 24 hours: a patch at 23:00 seen at 01:00 is two hours
    // old but reads "yesterday".
    const qint64 days = patched.date().daysTo(now.toLocalTime().date());
    const QString day = days == 0 ? QStringLiteral("today")
        : days == 1               ? QStringLiteral("yesterday")
                                  : QStringLiteral("%1 days ago").arg(days);
    const int count = paragraphs.value_or(0);
    const QString corrections = count == 1 ? QStringLiteral("1 correction") : QStringLiteral("%1 corrections").arg(count);
    return QStringLiteral("Updated ") + day + QStringLiteral(" \u00B7 ") + corrections;
}

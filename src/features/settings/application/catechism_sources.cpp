/*
 * Builds the list of documents a user can follow as a catechism, and turns an id or a kind into
 * display text. The list comes from two passes: bundled entries are filtered and sorted, then
 * installs are appended behind them, with a set of ids shared between the passes so that an
 * install never repeats a listed document. Label lookup scans such a list; the overload without
 * one builds it anew on each call, so code that labels many ids should build the options once and
 * pass them in.
 */
#include "features/settings/application/catechism_sources.h"

#include "features/confessions/application/confession_spanish_overlay.h"
#include "models/confession_document.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"

#include <QSet>

#include <algorithm>

namespace {

// Kinds outside the two named ones share rank 2, so "confession" and "articles" documents mix and
// are ordered by title alone.
int catechismSourceKindRank(const QString &kind)
{
    if (kind == QLatin1String("catechism")) {
        return 0;
    }
    if (kind == QLatin1String("creed")) {
        return 1;
    }
    return 2;
}

} // namespace

QList<CatechismSource> catechismSourceOptions()
{
    return catechismSourceOptions(ConfessionStorageService::instance().manifest());
}

QList<CatechismSource> catechismSourceOptions(const QList<ConfessionManifestEntry> &installed)
{
    QList<CatechismSource> sources;
    const ConfessionLibraryService &library = ConfessionLibraryService::instance();
    for (const ConfessionLibraryEntry &entry : ConfessionLibraryService::bundledEntries()) {
        // A row whose text this build does not ship would only fail to load; an install of
        // it is listed with the installs below.
        if (ConfessionLibraryService::isCouncilDocument(entry.id) || !isQuizzableConfessionKind(entry.kind)
            || !library.hasBundledText(entry.id)) {
            continue;
        }
        sources.append({entry.id, entry.kind, entry.title});
    }
    // Titles decide only within one rank: a creed titled "Nicene" (1) still comes before a
    // confession titled "Belgic" (2). Entries equal in both keep the library's order.
    std::stable_sort(sources.begin(), sources.end(), [](const CatechismSource &a, const CatechismSource &b) {
        const int rankA = catechismSourceKindRank(a.kind);
        const int rankB = catechismSourceKindRank(b.kind);
        if (rankA != rankB) {
            return rankA < rankB;
        }
        // QString's operator< compares UTF-16 code units.
        return a.title < b.title;
    });

    // Filled from the filtered list, so a bundled entry skipped above does not block its own
    // install.
    QSet<QString> listed;
    for (const CatechismSource &source : sources) {
        listed.insert(source.id);
    }
    // Installs keep the manifest's order after every built-in document, whatever their kind.
    for (const ConfessionManifestEntry &entry : installed) {
        // The quizzable test of the first pass is not applied to installs; of the kinds, only
        // "liturgy" is turned away here.
        if (ConfessionLibraryService::isCouncilDocument(entry.id) || entry.kind == QLatin1String("liturgy") || listed.contains(entry.id)) {
            continue;
        }
        // Recording the id lets the first of two manifest entries with the same id win.
        listed.insert(entry.id);
        sources.append({entry.id, entry.kind, entry.title});
    }
    return sources;
}

QString catechismSourceLabel(const QString &id, StudyLanguage language)
{
    return catechismSourceLabel(id, catechismSourceOptions(), language);
}

QString catechismSourceLabel(const QString &id, const QList<CatechismSource> &options, StudyLanguage language)
{
    // Stays in place when no id matches, and in Spanish is then handed on together with the
    // unknown id.
    QString title = QStringLiteral("Westminster Shorter Catechism");
    for (const CatechismSource &source : options) {
        if (source.id == id) {
            title = source.title;
            break;
        }
    }
    return language == StudyLanguage::es ? spanishConfessionTitle(id, title) : title;
}

QString catechismSourceGroup(const QString &kind, StudyLanguage language)
{
    const bool spanish = language == StudyLanguage::es;
    // Tests the same two kinds as the sort rank, so built-in documents form unbroken groups.
    // Installs follow unsorted, so a catechism among them can come after the confessions.
    if (kind == QLatin1String("catechism")) {
        return spanish ? QStringLiteral("Catecismos") : QStringLiteral("Catechisms");
    }
    if (kind == QLatin1String("creed")) {
        return spanish ? QStringLiteral("Credos") : QStringLiteral("Creeds");
    }
    return spanish ? QStringLiteral("Confesiones y más") : QStringLiteral("Confessions & more");
}

/*
 * Holds the fixed list of tabs a slot can offer and answers, separately, whether a tab's page has
 * something to open. The list is not filtered by that answer, so a caller that wants only working
 * options has to combine the two. The check goes from the tab to its pinned document, then to the
 * bundled texts, and last to the manifest of installed documents.
 */
#include "shared/state/nav_slot_option.h"

#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/navigation/tab_index.h"

#include <algorithm>

const QList<NavSlotOption> &navSlotOptions()
{
    const auto svg = [](const char *path) { return std::optional<QString>(QString::fromLatin1(path)); };
    // Built once, on the first call, so the returned reference stays valid for later use. A
    // position in the list is not a tab number: tab 7 comes first and tab 0 seventh, so look an
    // option up by its tab field. Reordering the rows changes both the offered order and the order
    // of fallback tabs.
    static const QList<NavSlotOption> options = {
        {7, QStringLiteral("local_fire_department"), IconStyle::Outlined, QStringLiteral("Today"), std::nullopt, 1.0},
        {8, QStringLiteral("bar_chart"), IconStyle::Rounded, QStringLiteral("Analyze"), svg("assets/icons/knowledge-graph.svg"), 1.0},
        {3, QStringLiteral("mail"), IconStyle::Outlined, QStringLiteral("Letters"), svg("assets/icons/letter.svg"), 1.0},
        {5, QStringLiteral("sell"), IconStyle::Outlined, QStringLiteral("Topics"), std::nullopt, 1.0},
        {1, QStringLiteral("music_note"), IconStyle::Outlined, QStringLiteral("Hymns"), std::nullopt, 1.0},
        {6, QStringLiteral("shield"), IconStyle::Outlined, QStringLiteral("Creeds"), svg("assets/icons/creed_shield_cross.svg"), 1.0},
        {0, QStringLiteral("account_tree"), IconStyle::Outlined, QStringLiteral("Studies"), svg("assets/icons/notes_3.svg"), 1.0},
        {9, QStringLiteral("edit_note"), IconStyle::Outlined, QStringLiteral("Journal"), std::nullopt, 1.0},
        {10, QStringLiteral("translate"), IconStyle::Outlined, QStringLiteral("Lexicon"), svg("assets/icons/alephalphasans.svg"), 0.88},
        {12, QStringLiteral("route"), IconStyle::Outlined, QStringLiteral("Paths"), std::nullopt, 1.0},
        {17, QStringLiteral("history_edu"), IconStyle::Outlined, QStringLiteral("Scots"), std::nullopt, 1.0},
        {18, QStringLiteral("chat_bubble_outline"), IconStyle::Rounded, QStringLiteral("WSC"), std::nullopt, 1.0},
        {19, QStringLiteral("forum"), IconStyle::Outlined, QStringLiteral("WLC"), std::nullopt, 1.0},
        {20, QStringLiteral("article"), IconStyle::Outlined, QStringLiteral("WCF"), std::nullopt, 1.0},
        {22, QStringLiteral("landscape"), IconStyle::Outlined, QStringLiteral("2HC"), svg("assets/icons/numeral_ii.svg"), 1.0},
        {21, QStringLiteral("volunteer_activism"), IconStyle::Outlined, QStringLiteral("BCP"), svg("assets/icons/praying_hands.svg"), 1.0},
    };
    return options;
}

bool navSlotOpens(int tab)
{
    // Only a tab with a pinned document can be refused; any other returns true without asking
    // either service.
    const std::optional<QString> documentId = pinnedCreedDocumentId(tab);
    if (!documentId) {
        return true;
    }
    // Bundled text settles the question, so the manifest is not fetched for it.
    if (ConfessionLibraryService::instance().hasBundledText(*documentId)) {
        return true;
    }
    // Held in a local so that both iterators below belong to the same list. It is asked for on
    // each call that gets this far, and nothing is remembered here between calls.
    const QList<ConfessionManifestEntry> installed = ConfessionStorageService::instance().manifest();
    return std::any_of(installed.cbegin(), installed.cend(), [&documentId](const ConfessionManifestEntry &entry) { return entry.id == *documentId; });
}

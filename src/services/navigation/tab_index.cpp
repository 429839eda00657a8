/*
 * Translates between tab indices, root paths and locations. One static table joins thirteen fixed
 * roots to roots built from the pinned creed list, and lookups scan the table or the list from
 * start to end. A location is cut down to its path before it is compared, so its query and
 * fragment never change the answer.
 */
#include "services/navigation/tab_index.h"

#include <QUrl>

#include <array>
#include <utility>

namespace {

const QString kPinnedPrefix = QStringLiteral("/confessions/pinned");

struct TabRoot
{
    int index;
    QString path;
};

// The indices must fill the range from TabIndex::FirstPinnedCreed to LastPinnedCreed:
// isPinnedCreedTab tests only that range, while the paths and document ids come from this list.
const std::array<std::pair<int, const char *>, 6> kPinnedCreeds = {{
    {17, "scots-confession"},
    {18, "westminster-shorter-catechism"},
    {19, "westminster-larger-catechism"},
    {20, "westminster-confession"},
    {21, "bcp-1662"},
    {22, "second-helvetic-confession"},
}};

const QList<TabRoot> &tabRoots()
{
    static const QList<TabRoot> roots = [] {
        QList<TabRoot> list = {
            {0, QStringLiteral("/studies")},
            {1, QStringLiteral("/hymns")},
            {2, QStringLiteral("/bible")},
            {3, QStringLiteral("/letters")},
            {4, QStringLiteral("/library")},
            {5, QStringLiteral("/topics")},
            {6, QStringLiteral("/confessions")},
            {7, QStringLiteral("/devotional")},
            {8, QStringLiteral("/analyze")},
            {9, QStringLiteral("/journal")},
            {10, QStringLiteral("/lexicon")},
            {11, QStringLiteral("/councils")},
            {12, QStringLiteral("/paths")},
        };
        for (const auto &[index, id] : kPinnedCreeds) {
            list.append({index, kPinnedPrefix + QLatin1Char('/') + QLatin1String(id)});
        }
        return list;
    }();
    return roots;
}

QString pathOf(const QString &location)
{
    // "/bible?x=1#v" gives "/bible".
    return QUrl(location).path(QUrl::PrettyDecoded);
}

} // namespace

QString tabRootPath(int tabIndex)
{
    for (const TabRoot &root : tabRoots()) {
        if (root.index == tabIndex) {
            return root.path;
        }
    }
    return QStringLiteral("/");
}

std::optional<int> tabIndexForLocation(const QString &location)
{
    const QString path = pathOf(location);
    const TabRoot *best = nullptr;
    for (const TabRoot &root : tabRoots()) {
        // The added slash keeps a root from owning a sibling that merely starts with the same
        // letters: "/bible" owns "/bible/john" but not "/bibles".
        const bool owns = path == root.path || path.startsWith(root.path + QLatin1Char('/'));
        // "/confessions/pinned/bcp-1662/x" lies below both "/confessions" (6) and the pinned root
        // (21); the longer root wins, so the answer is 21 whatever the table order.
        if (owns && (!best || root.path.size() > best->path.size())) {
            best = &root;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return best->index;
}

bool isPinnedCreedTab(int tabIndex)
{
    return tabIndex >= TabIndex::FirstPinnedCreed && tabIndex <= TabIndex::LastPinnedCreed;
}

int railIndexFor(int tabIndex)
{
    return isPinnedCreedTab(tabIndex) ? TabIndex::Confessions : tabIndex;
}

std::optional<QString> pinnedCreedDocumentId(int tabIndex)
{
    for (const auto &[index, id] : kPinnedCreeds) {
        if (index == tabIndex) {
            return QString::fromLatin1(id);
        }
    }
    return std::nullopt;
}

bool isPinnedCreedLocation(const QString &location)
{
    // Also true for an id that is not in kPinnedCreeds, where pinnedCreedTabFor answers none.
    return pathOf(location).startsWith(kPinnedPrefix + QLatin1Char('/'));
}

std::optional<int> pinnedCreedTabFor(const QString &location)
{
    const QString path = pathOf(location);
    for (const auto &[index, id] : kPinnedCreeds) {
        // A page below a creed does not match here, though tabIndexForLocation still gives it that
        // creed's tab.
        if (path == kPinnedPrefix + QLatin1Char('/') + QLatin1String(id)) {
            return index;
        }
    }
    return std::nullopt;
}

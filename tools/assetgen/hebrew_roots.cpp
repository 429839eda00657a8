/*
 * Reads the index in two passes: the first stores each entry with its numbers, own root and
 * parent, the second follows the parents up to a root and files that root under the entry's
 * numbers. The walk waits for the whole index because a parent may stand after the word derived
 * from it. shareRoot then works on the finished sets alone.
 */
#include "hebrew_roots.h"

#include "strongs_number.h"

#include <QXmlStreamReader>

#include <stdexcept>

namespace {

struct RootIndexEntry
{
    QStringList strongs;
    QString root; // named by the entry itself
    QString parent; // the entry a derived word comes from
};

} // namespace

HebrewRoots HebrewRoots::fromLexicalIndex(const QByteArray &xml)
{
    QHash<QString, RootIndexEntry> entries;
    QStringList order;
    {
        QXmlStreamReader reader(xml);
        // Points into the hash, so it holds only until the next insertion; that comes at the next
        // entry's start tag, where it is set anew. Null between entries, which makes an xref or
        // etym outside an entry pass unread.
        RootIndexEntry *entry = nullptr;
        while (!reader.atEnd()) {
            const auto token = reader.readNext();
            if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("entry")) {
                entry = nullptr;
                continue;
            }
            if (token != QXmlStreamReader::StartElement) {
                continue;
            }
            const auto name = reader.name();
            const auto attributes = reader.attributes();
            if (name == QLatin1String("entry")) {
                const QString id = attributes.value(QLatin1String("id")).toString();
                order.append(id);
                entry = &entries[id];
            } else if (!entry) {
                continue;
            } else if (name == QLatin1String("xref")) {
                if (const auto number = StrongsNumber::normalized(attributes.value(QLatin1String("strong")), QLatin1Char('H'))) {
                    entry->strongs.append(*number);
                }
            } else if (name == QLatin1String("etym")) {
                const QString type = attributes.value(QLatin1String("type")).toString();
                const QString root = attributes.value(QLatin1String("root")).toString().trimmed();
                // Moves the reader on to the etym's end tag, so the attributes are copied out
                // first. A child element inside the etym is an error here, which ends the loop and
                // throws below.
                const QString text = reader.readElementText().trimmed();
                if (type == QLatin1String("main")) {
                    entry->root = root;
                } else if (type == QLatin1String("sub")) {
                    // Only the first of several parents counts: "dxd, dxe" gives "dxd".
                    entry->parent = text.section(QLatin1Char(','), 0, 0).trimmed();
                }
            }
        }
        if (reader.hasError()) {
            throw std::runtime_error("lexical index: " + reader.errorString().toStdString());
        }
    }
    HebrewRoots roots;
    for (const QString &id : std::as_const(order)) {
        const RootIndexEntry &entry = entries[id];
        if (entry.strongs.isEmpty()) {
            continue;
        }
        // A derived word may come from another derived word; the walk is bounded, so a
        // loop in the index ends it without a root.
        const RootIndexEntry *at = &entry;
        // An entry with its own root takes no step. A parent id that the index lacks sets the
        // pointer to null, and the entry then adds nothing.
        for (int step = 0; step < 8 && at && at->root.isEmpty() && !at->parent.isEmpty(); ++step) {
            const auto parent = entries.constFind(at->parent);
            at = parent == entries.constEnd() ? nullptr : &*parent;
        }
        if (!at || at->root.isEmpty()) {
            continue;
        }
        for (const QString &strong : entry.strongs) {
            roots.m_roots[strong].insert(at->root);
        }
    }
    return roots;
}

// A number without roots shares none, not even with itself.
bool HebrewRoots::shareRoot(const QString &a, const QString &b) const
{
    const auto first = m_roots.constFind(a);
    const auto second = m_roots.constFind(b);
    return first != m_roots.constEnd() && second != m_roots.constEnd() && first->intersects(*second);
}

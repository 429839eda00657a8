/*
 * Joins and splits reference texts and filters lists of them, with the splitter deciding which
 * texts the filter keeps.
 */
#include "features/confessions/domain/confession_bookmark_ref.h"

#include <QSet>

bool ConfessionBookmarkRef::isWholeDocument() const
{
    return sectionId == ConfessionRefCodec::kWholeDocument;
}

namespace ConfessionRefCodec {

QString _encode(const QString &documentId, const QString &sectionId)
{
    return documentId + kSeparator + sectionId;
}

std::optional<ConfessionBookmarkRef> _decode(const QString &reference)
{
    const qsizetype at = reference.indexOf(kSeparator);
    // Position 0 would leave the document id empty. In "a::" the separator starts at 1 and ends at
    // 3, the text's size, so the section id would be empty.
    if (at <= 0 || at + kSeparator.size() >= reference.size()) {
        return std::nullopt;
    }
    return ConfessionBookmarkRef{reference.left(at), reference.mid(at + kSeparator.size())};
}

QStringList _sanitizeRefs(const QStringList &references, std::optional<int> maxItems)
{
    QStringList kept;
    // Needed up front, since the loop tests the limit only after adding a reference.
    if (maxItems && *maxItems <= 0) {
        return kept;
    }
    QSet<QString> seen;
    for (const QString &reference : references) {
        if (!_decode(reference) || seen.contains(reference)) {
            continue;
        }
        seen.insert(reference);
        kept.append(reference);
        if (maxItems && kept.size() >= *maxItems) {
            break;
        }
    }
    return kept;
}

} // namespace ConfessionRefCodec

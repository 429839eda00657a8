#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A saved or recently read place in a confession document, as the reader's lists and the
// synced rows hold it: the reference text "<document id>::<section id>", where the section
// id "*" stands for the whole document.
struct ConfessionBookmarkRef
{
    QString documentId;
    QString sectionId;

    bool isWholeDocument() const;

    bool operator==(const ConfessionBookmarkRef &) const = default;
};

// The one reading and writing of reference texts, shared by the bookmark, recent and
// highlight lists.
namespace ConfessionRefCodec {

inline const QString kSeparator = QStringLiteral("::");
// The section id of a whole-document bookmark.
inline const QString kWholeDocument = QStringLiteral("*");

QString _encode(const QString &documentId, const QString &sectionId);
// Valid when the first "::" stands after at least one character and at least one
// character follows it; the section id is everything after that first separator, so
// "a::b::c" is section "b::c" of document "a".
std::optional<ConfessionBookmarkRef> _decode(const QString &reference);
// The valid references in their order, each once; with `maxItems`, at most that many
// (the first ones kept).
QStringList _sanitizeRefs(const QStringList &references, std::optional<int> maxItems = std::nullopt);

} // namespace ConfessionRefCodec

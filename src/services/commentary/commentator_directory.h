#pragma once

#include "utils/task.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class AssetSource;

// A commentator as every view that names one knows them: display name, tradition
// category, century of writing (negative for BC, 0 when undated), portrait address, the
// commentary entries per book (book id → count, in the directory's order; empty when the
// coverage is not indexed) and in all.
struct Commentator
{
    QString id;
    QString name;
    QString category;
    int century = 0;
    std::optional<QString> portrait;
    QList<std::pair<QString, int>> books;
    int entries = 0;

    bool covers(const QString &bookId) const;
    int bookCount() const { return int(books.size()); }
    // "4th century", "2nd century BC"; empty when undated.
    QString centuryLabel() const;
    // A catena: an "Early Fathers" record after the 6th century, quoting the earlier Fathers.
    bool isCompilation() const;

    bool operator==(const Commentator &) const = default;
};

// The commentators by id, in the directory's order.
class CommentatorDirectory
{
public:
    CommentatorDirectory() = default;
    // A later duplicate id replaces the earlier record in its place.
    explicit CommentatorDirectory(const QList<Commentator> &authors);

    // The directory every view uses while the provider has no value.
    static const CommentatorDirectory &empty();

    const QList<Commentator> &authors() const { return m_authors; }
    std::optional<Commentator> operator[](const QString &id) const;
    // The commentator's name (also when empty); an unknown id title-cased by its "-" parts
    // ("desert-hermit" -> "Desert Hermit").
    QString nameOf(const QString &id) const;
    // Widened by a live copy: a live record with coverage replaces (or adds) its id in
    // place; one without coverage is added only when its id is new.
    CommentatorDirectory mergedWith(const QList<Commentator> &live) const;

    static constexpr const char *kAssetPath = "assets/insights/commentators.json";
    // The built-in directory, parsed on a worker once per run; a failure (asset missing,
    // not JSON) answers the empty directory and is forgotten, so a later call tries again.
    static Task<CommentatorDirectory> load();
    // Replaces the asset source (none: the app's) and forgets the load.
    static void setAssetsForTesting(const AssetSource *assets);

private:
    QList<Commentator> m_authors;
};

// The "authors" object of a directory file, in its order; a later duplicate id replaces the
// earlier record in place, malformed fields are defaulted. Throws FormatError only for
// text that is not JSON.
QList<Commentator> parseCommentators(const QString &text);

// A commentator's page: "/theologian/" and the id as one path segment (encoded), then
// "?book=" and the encoded book id when there is one.
QString commentatorPagePath(const QString &commentatorId, const QString &bookId = QString());

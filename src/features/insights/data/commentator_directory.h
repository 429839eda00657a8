#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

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

private:
    QList<Commentator> m_authors;
};

// A commentator's page: "/theologian/" and the id as one path segment (encoded), then
// "?book=" and the encoded book id when there is one.
QString commentatorPagePath(const QString &commentatorId, const QString &bookId = QString());

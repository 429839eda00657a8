/*
 * Looks up traditions by matching fragments of an author's name against a fixed table.
 */
#include "models/hymns/author_traditions.h"

namespace {

struct AuthorTraditionRow
{
    // Must be lower case: the search is case-sensitive and runs on the lowered author.
    QLatin1String fragment;
    QStringList traditions;
};

const QList<AuthorTraditionRow> &authorTraditionRows()
{
    // The Wesleys wrote as Anglican priests and founded Methodism.
    static const QList<AuthorTraditionRow> rows{
        {QLatin1String("wesley"), {QStringLiteral("methodist"), QStringLiteral("anglican")}},
    };
    return rows;
}

} // namespace

QStringList authorTraditions(const std::optional<QString> &author)
{
    QStringList traditions;
    if (!author || author->trimmed().isEmpty()) {
        return traditions;
    }
    const QString lower = author->toLower();
    for (const AuthorTraditionRow &row : authorTraditionRows()) {
        // A substring test, so "WESLEY, C." matches "wesley".
        if (!lower.contains(row.fragment)) {
            continue;
        }
        for (const QString &tradition : row.traditions) {
            // Rows may share a tradition; the first occurrence sets its place.
            if (!traditions.contains(tradition)) {
                traditions.append(tradition);
            }
        }
    }
    return traditions;
}

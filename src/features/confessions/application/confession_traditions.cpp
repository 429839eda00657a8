/*
 * Answers questions about a document's traditions, with forMeta as the single source of labels. It
 * looks up the id in a fixed table and falls back on the metadata's own tradition. The other
 * methods take the first label, join, search, merge or compare what it returns, so a change to its
 * rule reaches them all.
 */
#include "features/confessions/application/confession_traditions.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// The order of labels within a row matters: primaryFor takes the first, so "scots-confession" is
// primarily Presbyterian and also Reformed. An id should stand in one group, as a later insert
// replaces the earlier row.
const QHash<QString, QStringList> &confessionTraditionTable()
{
    static const QHash<QString, QStringList> table = [] {
        const QString ecumenical = QStringLiteral("Ecumenical");
        const QString lutheran = QStringLiteral("Lutheran");
        const QString reformed = QStringLiteral("Reformed");
        const QString presbyterian = QStringLiteral("Presbyterian");
        const QString anglican = QStringLiteral("Anglican");
        const QString congregationalist = QStringLiteral("Congregationalist");
        const QString baptist = QStringLiteral("Particular Baptist");
        const QList<std::pair<QStringList, QStringList>> groups = {
            {{"apostles-creed", "nicene-creed", "athanasian-creed", "chalcedonian-definition"}, {ecumenical}},
            {{"augsburg-confession", "luthers-small-catechism"}, {lutheran}},
            {{"zwingli-67-articles", "consensus-tigurinus", "french-confession", "belgic-confession",
                 "heidelberg-catechism", "second-helvetic-confession", "canons-of-dort"},
                {reformed}},
            {{"scots-confession"}, {presbyterian, reformed}},
            {{"thirty-nine-articles", "irish-articles"}, {anglican, reformed}},
            {{"westminster-confession", "westminster-larger-catechism", "westminster-shorter-catechism",
                 "directory-public-worship", "form-presbyterial-government"},
                {presbyterian, reformed}},
            {{"savoy-declaration"}, {congregationalist, reformed}},
            {{"first-london-baptist-confession", "second-london-baptist-confession"}, {baptist}},
        };
        QHash<QString, QStringList> rows;
        for (const auto &[ids, labels] : groups) {
            for (const QString &id : ids)
                rows.insert(id, labels);
        }
        return rows;
    }();
    return table;
}

} // namespace

QStringList ConfessionTraditions::forMeta(const ConfessionMeta &meta)
{
    // A table row hides the metadata's tradition completely; the two are not merged.
    const auto row = confessionTraditionTable().constFind(meta.id);
    if (row != confessionTraditionTable().constEnd())
        return *row;
    // The text becomes one label as it stands: "Reformed, Lutheran" is not split at the comma and
    // matches neither name alone.
    const QString own = meta.tradition.value_or(QString()).trimmed();
    return own.isEmpty() ? QStringList() : QStringList{own};
}

std::optional<QString> ConfessionTraditions::primaryFor(const ConfessionMeta &meta)
{
    const QStringList labels = forMeta(meta);
    if (labels.isEmpty())
        return std::nullopt;
    return labels.first();
}

QString ConfessionTraditions::labelFor(const ConfessionMeta &meta)
{
    // For searching and display only: "Particular Baptist" holds a blank itself, so the result
    // cannot be split back into labels.
    return forMeta(meta).join(QLatin1Char(' '));
}

bool ConfessionTraditions::matches(const ConfessionMeta &meta, const QString &tradition)
{
    return forMeta(meta).contains(tradition, Qt::CaseSensitive);
}

QStringList ConfessionTraditions::distinct(const QList<ConfessionMeta> &metas)
{
    // The set drops labels shared by several documents; its order is unspecified, hence the sort
    // below.
    QSet<QString> labels;
    for (const ConfessionMeta &meta : metas) {
        for (const QString &label : forMeta(meta))
            labels.insert(label);
    }
    QStringList sorted(labels.begin(), labels.end());
    // QString's operator< compares UTF-16 code units, not the locale's collation.
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Documents with no labels share nothing, not even with themselves. The Scots and Belgic
// confessions meet through Reformed, though their primary labels differ.
bool ConfessionTraditions::share(const ConfessionMeta &a, const ConfessionMeta &b)
{
    const QStringList other = forMeta(b);
    const QStringList own = forMeta(a);
    return std::any_of(own.begin(), own.end(), [&](const QString &label) { return other.contains(label); });
}

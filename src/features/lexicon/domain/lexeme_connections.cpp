#include "features/lexicon/domain/lexeme_connections.h"

#include "constants/bible_books.h"
#include "features/lexicon/application/lexeme_orbit.h"

#include <QSet>

#include <algorithm>

namespace {

const QChar kTimes(0x00D7);

QString quoted(const QString &text)
{
    return QChar(0x201C) + text + QChar(0x201D);
}

QString verseLabel(const WordStudyOccurrence &occurrence)
{
    const BibleBookEntry *book = bibleBookEntry(occurrence.bookId);
    const QString name = book           ? (book->abbreviation.isEmpty() ? book->englishName : book->abbreviation)
        : occurrence.bookName.isEmpty() ? occurrence.bookId
                                        : occurrence.bookName;
    return name + QLatin1Char(' ') + QString::number(occurrence.chapter) + QLatin1Char(':') + QString::number(occurrence.verse);
}

} // namespace

QString WordStudyRendering::label() const
{
    return quoted(rendering);
}

QString WordStudyRendering::detail() const
{
    return QString::number(count) + kTimes;
}

QString ConnectionOtherRenderings::label() const
{
    return QLatin1Char('+') + QString::number(renderings.size()) + QStringLiteral(" other");
}

QString ConnectionOtherRenderings::detail() const
{
    int total = 0;
    for (const WordRenderingStat &stat : renderings) {
        total += stat.count;
    }
    return QString::number(total) + kTimes;
}

QStringList ConnectionOtherRenderings::lines() const
{
    QStringList lines{QStringLiteral("Also in your Bible:")};
    for (qsizetype i = 0; i < renderings.size() && i < 12; ++i) {
        lines.append(QChar(0x201C) + renderings[i].rendering + QStringLiteral("” — ") + lexemeTimes(renderings[i].count));
    }
    if (renderings.size() > 12) {
        lines.append(QStringLiteral("and ") + QString::number(renderings.size() - 12) + QStringLiteral(" more."));
    }
    return lines;
}

WordStudyConnections WordStudyConnections::fromWordStudy(const WordStudyResult &result, const QList<WordStudyOccurrence> &occurrences)
{
    QList<WordRenderingStat> ordered = result.renderings;
    std::stable_sort(
        ordered.begin(), ordered.end(), [](const WordRenderingStat &a, const WordRenderingStat &b) { return a.count > b.count; });
    WordStudyConnections connections;
    for (qsizetype i = 0; i < ordered.size() && i < 4; ++i) {
        WordStudyRendering rendering{ordered[i].rendering, ordered[i].count, {}};
        const QString wanted = rendering.rendering.toLower();
        QSet<QString> books;
        for (const WordStudyOccurrence &occurrence : occurrences) {
            if (rendering.verses.size() == 2) {
                break;
            }
            if (books.contains(occurrence.bookId)) {
                continue;
            }
            const bool rendered = std::any_of(occurrence.renderings.cbegin(), occurrence.renderings.cend(),
                [&wanted](const QString &candidate) { return candidate.toLower() == wanted; });
            if (rendered) {
                books.insert(occurrence.bookId);
                rendering.verses.append(ConnectionVerse{occurrence.bookId, occurrence.chapter, occurrence.verse, verseLabel(occurrence)});
            }
        }
        connections.renderings.append(std::move(rendering));
    }
    if (ordered.size() > 4) {
        connections.otherRenderings = ConnectionOtherRenderings{ordered.mid(4)};
    }
    return connections;
}

LexemeConnections LexemeConnections::from(const OrbitGraph &graph)
{
    LexemeConnections connections;
    for (const OrbitNode &node : graph.nodes()) {
        if (node.id == graph.rootId()) {
            continue;
        }
        switch (node.kind) {
        case OrbitNodeKind::rendering:
            if (node.id == kMoreId) {
                connections.more = node;
            } else {
                ConnectionRendering rendering{node, {}};
                for (const OrbitEdge &edge : graph.linksOf(node.id)) {
                    const OrbitNode *verse = graph.byId(edge.other(node.id));
                    if (verse && verse->kind == OrbitNodeKind::passage) {
                        rendering.verses.append(*verse);
                    }
                }
                connections.renderings.append(std::move(rendering));
            }
            break;
        case OrbitNodeKind::greek:
        case OrbitNodeKind::hebrew:
            connections.related.append(node);
            break;
        case OrbitNodeKind::collocate:
            connections.collocates.append(node);
            break;
        default:
            break;
        }
    }
    return connections;
}

#include "strong_aggregates.h"

#include "utils/json.h"

#include <QMap>

#include <algorithm>
#include <map>

namespace StrongAggregates {

QByteArray json(const Books &books, const std::function<QString(const QString &)> &testamentOf)
{
    struct Counts
    {
        int tokens = 0;
        int verses = 0;
        int ot = 0;
        int nt = 0;
        QHash<QString, int> renderings;
    };
    std::map<QString, Counts> byNumber; // sorted keys: the same input gives the same bytes
    for (const auto &[bookId, verses] : books) {
        const bool old = testamentOf(bookId) == QLatin1String("OT");
        for (const WordStudyText::Verse &verse : verses) {
            QMap<QString, QSet<QString>> surfaces; // number -> distinct surfaces in this verse
            for (const WordStudyText::Token &token : verse.tokens) {
                if (token.strong.isEmpty()) {
                    continue;
                }
                byNumber[token.strong].tokens += 1;
                const QString surface = WordStudyText::withoutEdgePunctuation(token.surface);
                auto &set = surfaces[token.strong];
                if (!surface.isEmpty()) {
                    set.insert(surface);
                }
            }
            for (auto it = surfaces.cbegin(); it != surfaces.cend(); ++it) {
                Counts &counts = byNumber[it.key()];
                counts.verses += 1;
                (old ? counts.ot : counts.nt) += 1;
                for (const QString &surface : it.value()) {
                    if (!WordStudyText::normalizeWord(surface).isEmpty()) {
                        counts.renderings[surface.toLower()] += 1;
                    }
                }
            }
        }
    }
    Json strongs = Json::object();
    for (const auto &[number, counts] : byNumber) {
        QList<QPair<QString, int>> sorted;
        for (auto it = counts.renderings.cbegin(); it != counts.renderings.cend(); ++it) {
            sorted.append({it.key(), it.value()});
        }
        std::sort(sorted.begin(), sorted.end(),
            [](const auto &a, const auto &b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
        Json r = Json::array();
        for (qsizetype i = 0; i < sorted.size() && i < 8; ++i) {
            r.push_back(Json::array({ss(sorted[i].first), sorted[i].second}));
        }
        strongs[ss(number)] = Json{{"t", counts.tokens}, {"v", counts.verses}, {"o", counts.ot}, {"n", counts.nt}, {"r", std::move(r)}};
    }
    return toJsonBytes(Json{{"strongs", std::move(strongs)}});
}

QHash<QString, QSet<QString>> renderings(const Books &books)
{
    QHash<QString, QSet<QString>> out;
    for (const auto &entry : books) {
        for (const WordStudyText::Verse &verse : entry.second) {
            for (const WordStudyText::Token &token : verse.tokens) {
                if (!token.strong.isEmpty()) {
                    out[token.strong].insert(token.normalized);
                }
            }
        }
    }
    return out;
}

} // namespace StrongAggregates

/*
 * Walks the tagged tokens of each verse and gathers them per Strong's number, passing over tokens
 * without a number. json() counts first and then ranks and writes the result, while renderings()
 * collects the distinct normalised words and ranks nothing. The two share no state and can be
 * called in either order.
 */
#include "strong_aggregates.h"

#include "utils/json.h"

#include <QMap>

#include <algorithm>
#include <map>

namespace StrongAggregates {

namespace {

// The key a tagged word counts under: its surface without edge punctuation, a possessive
// "’s" folded away ("love’s sake" renders the same noun as "love"), lower-cased; empty
// when nothing of a word is left.
QString renderingKey(const QString &surface)
{
    QString text = WordStudyText::withoutEdgePunctuation(surface);
    static const QStringList possessives = {QStringLiteral("\u2019s"), QStringLiteral("'s")};
    for (const QString &ending : possessives) {
        // The length check keeps a surface that is nothing but the ending from being cut to
        // nothing. Punctuation is stripped again after the cut, because the ending may have hidden
        // some.
        if (text.endsWith(ending, Qt::CaseInsensitive) && text.size() > ending.size()) {
            text = WordStudyText::withoutEdgePunctuation(text.chopped(ending.size()));
            break;
        }
    }
    // normalizeWord() serves just as the test for an empty word; the key itself is the lower-cased
    // surface.
    return WordStudyText::normalizeWord(text).isEmpty() ? QString() : text.toLower();
}

} // namespace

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
        // An answer other than "OT" counts as New Testament.
        const bool old = testamentOf(bookId) == QLatin1String("OT");
        for (const WordStudyText::Verse &verse : verses) {
            QSet<QString> here; // the numbers of this verse
            for (const WordStudyText::Token &token : verse.tokens) {
                if (token.strong.isEmpty()) {
                    continue;
                }
                Counts &counts = byNumber[token.strong];
                counts.tokens += 1;
                // A token with an empty key has already been counted in tokens but adds no
                // rendering.
                if (const QString key = renderingKey(token.surface); !key.isEmpty()) {
                    counts.renderings[key] += 1;
                }
                // A number tagged twice in one verse adds 2 to tokens but 1 to verses and 1 to ot
                // or nt, so ot and nt together equal verses.
                if (!here.contains(token.strong)) {
                    here.insert(token.strong);
                    counts.verses += 1;
                    (old ? counts.ot : counts.nt) += 1;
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
        // QHash has no fixed order, so equal counts are ordered by their text; with 5 uses each,
        // "charity" comes before "love". Without this the output could differ between runs.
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

// Stores token.normalized, not the key json() counts under, so these words need not match the
// strings in "r".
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

/*
 * Reads the per-book counts of one word, G0026, from the lemma index and writes them into a fixed
 * reply for the kind "lexeme_insight". The counts are collected and summed, sorted by size, and
 * the top three books are named in the two points. An index without the word, or with fewer than
 * three counted books, gives null.
 */
#include "canned_lexeme_insight_seed.h"

#include "constants/bible_books.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <utility>

namespace {

// The JSON strings hold UTF-8, which toStdString() produces, so the Greek letters survive.
std::string cannedInsightText(const QString &text)
{
    return text.toStdString();
}

// An id that the book table lacks is shown as it stands.
QString cannedInsightBook(const QString &bookId)
{
    const BibleBookEntry *book = bibleBookEntry(bookId);
    return book ? book->englishName : bookId;
}

} // namespace

Json cannedLexemeInsightSeed(const QByteArray &lemmaIndex)
{
    const Json index = parseJson(lemmaIndex);
    const Json *record = nullptr;
    // Each level is checked before it is read, because reading a missing key of a const JSON
    // object is undefined.
    if (index.contains("corpora") && index["corpora"].contains("TAGNT") && index["corpora"]["TAGNT"].contains("lemmas")
        && index["corpora"]["TAGNT"]["lemmas"].contains("G0026")) {
        record = &index["corpora"]["TAGNT"]["lemmas"]["G0026"];
    }
    if (!record || !record->is_object() || !record->contains("b") || !(*record)["b"].is_object()) {
        return nullptr;
    }
    QList<std::pair<QString, int>> books;
    int total = 0;
    for (const auto &[bookId, count] : (*record)["b"].items()) {
        // A value that is not an integer is left out of both the list and the total, which keeps
        // the two in agreement.
        if (count.is_number_integer()) {
            books.append({QString::fromStdString(bookId), count.get<int>()});
            total += count.get<int>();
        }
    }
    // The points below read books[0] to books[2].
    if (books.size() < 3) {
        return nullptr;
    }
    // Books with equal counts keep the order they were read in: counts 5, 9, 5 become 9, then the
    // first 5, then the second.
    std::stable_sort(books.begin(), books.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    const auto place = [](const std::pair<QString, int> &book) {
        return QStringLiteral("%1 (%2)").arg(cannedInsightBook(book.first)).arg(book.second);
    };
    const Json output{{"headline", cannedInsightText(QStringLiteral("Sample reply of the local emulator: ἀγάπη (G26) in the tagged text"))},
        {"reading",
            Json::array({Json{{"point", cannedInsightText(QStringLiteral("It occurs %1 times; most often in %2.").arg(total).arg(place(books[0])))}},
                Json{{"point", cannedInsightText(QStringLiteral("Next come %1 and %2.").arg(place(books[1]), place(books[2])))}}})},
        {"caution",
            cannedInsightText(QStringLiteral("This canned sample reply of the local backend emulator answers every chart and word alike; "
                                             "the counts are those of ἀγάπη in the generated lemma index."))}};
    // The reply is one whole JSON body, not a stream of events.
    const Json script{{"match", {{"body", {{"kind", "lexeme_insight"}}}}}, {"times", 0}, {"reply", {{"mode", "json"}, {"status", 200}, {"body", {{"output", output}}}}}};
    return Json{{"functions", {{"ai-generate", script}}}};
}

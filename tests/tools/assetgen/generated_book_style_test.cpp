// The Voice measures as the build generates them, against the tagged text they were
// counted from and read through the app's own decoders.

#include "constants/bible_books.h"
#include "services/insights/book_style.h"
#include "utils/json.h"
#include "utils/json_table.h"

#include "test_support.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// A file that cannot be opened yields empty bytes, just as an empty file would, so callers cannot
// tell the two apart and styleGenerated has to be asked first.
QByteArray generatedStyleBytes(const QString &path)
{
    QFile file(TestSupport::generatedAssetRoot() + QLatin1Char('/') + path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The index alone stands for the whole set: when it is absent the tests skip, but when it is
// there, a single book's file that cannot be read is a failure and not a skip.
bool styleGenerated()
{
    return QFile::exists(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/insights/style/index.json"));
}

// The raw JSON is kept beside the decoded style because the verse count is compared from the JSON
// itself.
struct GeneratedStyleBook
{
    BookStyle style;
    Json json;
};

// Every book's file, read once per run.
const std::map<QString, GeneratedStyleBook> &generatedStyles()
{
    // The lambda runs on the first call and its map lives until the program ends, so tests may
    // hold references into it. Looking a book up with at() throws for an id that is not in
    // bibleBookTable().
    static const std::map<QString, GeneratedStyleBook> books = [] {
        std::map<QString, GeneratedStyleBook> read;
        for (const BibleBookEntry &entry : bibleBookTable()) {
            const Json json
                = parseJsonObject(generatedStyleBytes(QStringLiteral("assets/insights/style/") + entry.id + QStringLiteral(".json")));
            read.emplace(entry.id, GeneratedStyleBook{BookStyle::fromJson(json), json});
        }
        return read;
    }();
    return books;
}

// Counts made straight from a tagged text, with nothing taken from the style files they are
// compared with.
struct TaggedFigures
{
    int tokens = 0;
    int lemmas = 0;
    int chapters = 0;
    int verses = 0;
};

// Walks the table chapter by chapter, verse by verse and row by row. The flag picks the file:
// romans with greek set reads TAGNT_romans.json, and without it TAHOT_romans.json.
TaggedFigures taggedFigures(const QString &bookId, bool greek)
{
    const QString path
        = QStringLiteral("assets/tagged_text/%1_%2.json").arg(greek ? QStringLiteral("TAGNT") : QStringLiteral("TAHOT"), bookId);
    const JsonTable chapters = parseJsonTable(generatedStyleBytes(path));
    TaggedFigures figures;
    QSet<QString> lemmas;
    for (const JsonTable &chapter : chapters) {
        // Chapters and verses count as soon as they are met, even when none of their rows passes
        // the test below.
        ++figures.chapters;
        for (const JsonTable &verse : chapter) {
            ++figures.verses;
            for (const JsonTable &row : verse) {
                // A row is a token only if it is an array of two or more fields that starts with a
                // string.
                if (!row.is_array() || row.size() < 2 || !row[0].is_string()) {
                    continue;
                }
                ++figures.tokens;
                // A token whose second field is blank or not a string still counts as a token but
                // adds no lemma. Trimming makes "x" and "x " the same lemma, and the set counts it
                // once.
                if (row[1].is_string() && !qs(row[1].get<std::string>()).trimmed().isEmpty()) {
                    lemmas.insert(qs(row[1].get<std::string>()).trimmed());
                }
            }
        }
    }
    figures.lemmas = int(lemmas.size());
    return figures;
}

} // namespace

TEST(GeneratedBookStyle, EveryBookCountsItsTaggedText)
{
    if (!styleGenerated()) {
        GTEST_SKIP() << "the book style assets were not generated";
    }
    for (const auto &[bookId, book] : generatedStyles()) {
        // The decoded book's own isGreek() chooses which tagged text is opened, so a wrong
        // language shows up as wrong counts.
        const TaggedFigures figures = taggedFigures(bookId, book.style.isGreek());
        EXPECT_EQ(book.style.tokens, figures.tokens) << bookId.toStdString();
        EXPECT_EQ(book.style.vocabulary.lemmas, figures.lemmas) << bookId.toStdString();
        // Eligibility is worked out again from the independent count and the book's own threshold;
        // a book with exactly minTokens tokens is eligible.
        EXPECT_EQ(book.style.eligible, figures.tokens >= book.style.minTokens) << bookId.toStdString();
        // Chapters and verses in the tagged text's own numbering.
        EXPECT_EQ(book.style.chapters.size(), figures.chapters) << bookId.toStdString();
        EXPECT_EQ(book.json.at("verses"), figures.verses) << bookId.toStdString();
    }
}

TEST(GeneratedBookStyle, AramaicAndPoetryChaptersAreWhereTheTextPutsThem)
{
    if (!styleGenerated()) {
        GTEST_SKIP() << "the book style assets were not generated";
    }
    const BookStyle &daniel = generatedStyles().at("daniel").style;
    ASSERT_EQ(daniel.chapters.size(), 12);
    for (const StyleChapter &chapter : daniel.chapters) {
        // Both sides are booleans, so this checks two things at once: chapters 2 to 7 must be
        // above 0.5, and chapters 1 and 8 to 12 must not be. A value of exactly 0.5 counts as not
        // Aramaic.
        EXPECT_EQ(chapter.aramaic > 0.5, chapter.n >= 2 && chapter.n <= 7) << "Daniel " << chapter.n;
    }
    int poetry = 0;
    for (const StyleChapter &chapter : generatedStyles().at("psalms").style.chapters) {
        poetry += chapter.poetry > 0.5 ? 1 : 0;
    }
    // A lower bound, so up to ten of the 150 psalms may stay at or below one half.
    EXPECT_GE(poetry, 140);
    for (const StyleChapter &chapter : generatedStyles().at("romans").style.chapters) {
        EXPECT_EQ(chapter.aramaic, 0.0);
    }
}

TEST(GeneratedBookStyle, PlacesTheLongBooksAndNamesOnlyEligibleNeighbours)
{
    if (!styleGenerated()) {
        GTEST_SKIP() << "the book style assets were not generated";
    }
    // Books too short to reach their own token threshold.
    for (const char *bookId : {"philemon", "2-john", "3-john", "jude", "obadiah"}) {
        EXPECT_FALSE(generatedStyles().at(bookId).style.eligible) << bookId;
    }
    const StyleIndex index = StyleIndex::fromJson(parseJsonObject(generatedStyleBytes("assets/insights/style/index.json")));
    ASSERT_EQ(index.testaments.size(), 2);
    for (const StyleTestament &testament : index.testaments) {
        // Reset for each testament, because each one is scaled on its own.
        double widestX = 0;
        double widestY = 0;
        for (const StyleBookPoint &point : testament.books) {
            const BookStyle &book = generatedStyles().at(point.id).style;
            EXPECT_EQ(point.eligible, book.eligible) << point.id.toStdString();
            EXPECT_EQ(book.isGreek(), testament.isGreek()) << point.id.toStdString();
            QStringList fileNearest;
            for (const StyleNeighbour &neighbour : book.nearest) {
                fileNearest.append(neighbour.book);
            }
            // List equality includes order, so the index must name the same neighbours in the same
            // sequence as the book's file.
            EXPECT_EQ(fileNearest, point.nearest) << point.id.toStdString();
            for (const QString &neighbour : point.nearest) {
                // The lookup is in the point's own testament. The pointer is tested before it is
                // used, so an unknown neighbour fails the expectation instead of crashing.
                const StyleBookPoint *other = testament.byId(neighbour);
                EXPECT_TRUE(other && other->eligible && neighbour != point.id)
                    << point.id.toStdString() << " -> " << neighbour.toStdString();
            }
            EXPECT_EQ(point.placed(), point.eligible) << point.id.toStdString();
            // x and y are dereferenced below, which is valid only for a placed point.
            if (point.placed()) {
                EXPECT_LE(std::abs(*point.x), 1.0);
                EXPECT_LE(std::abs(*point.y), 1.0);
                widestX = std::max(widestX, std::abs(*point.x));
                widestY = std::max(widestY, std::abs(*point.y));
            }
        }
        // Each axis is stretched until its farthest book sits exactly on the edge: x values of
        // -1.0, 0.4 and 0.7 give a widest of 1.0. A testament with no placed book would leave 0
        // here and fail.
        EXPECT_EQ(widestX, 1.0) << testament.key.toStdString();
        EXPECT_EQ(widestY, 1.0) << testament.key.toStdString();
    }
}

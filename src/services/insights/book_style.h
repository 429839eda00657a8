#pragma once

#include "services/insights/style_book_point.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

class AssetSource;

// Class id -> rate per 1,000 words, in file order.
using StyleRates = QList<QPair<QString, double>>;

struct StyleClass
{
    QString id;
    QString label;

    bool operator==(const StyleClass &) const = default;
};

struct StyleNeighbour
{
    QString book;
    QString name;

    static StyleNeighbour fromJson(const Json &object);

    bool operator==(const StyleNeighbour &) const = default;
};

struct StyleVocabulary
{
    int lemmas = 0;
    double hapaxShare = 0;
    std::optional<double> lemmasPer1000;

    static StyleVocabulary fromJson(const Json &object);

    bool operator==(const StyleVocabulary &) const = default;
};

struct StyleChapter
{
    int n = 0;
    int tokens = 0;
    int verses = 0;
    double shift = 0;
    // Fractions; above 0.5 the chapter counts as Aramaic, as poetry.
    double aramaic = 0;
    double poetry = 0;
    StyleRates profile;

    static StyleChapter fromJson(const Json &object);

    bool operator==(const StyleChapter &) const = default;
};

// How a book is written, as "assets/insights/style/<book>.json" gives it.
struct BookStyle
{
    using Ptr = std::shared_ptr<const BookStyle>;

    QString book;
    QString testament;
    int tokens = 0;
    double wordsPerVerse = 0;
    bool eligible = false;
    int minTokens = 0;
    QList<StyleClass> classes;
    StyleRates profile;
    StyleRates median;
    StyleRates max;
    StyleVocabulary vocabulary;
    QList<StyleNeighbour> nearest;
    std::optional<StyleNeighbour> farthest;
    // In file order.
    QList<StyleChapter> chapters;

    bool isGreek() const { return testament == QLatin1String("nt"); }
    // Highest shift first, equal shifts by lower chapter; empty below two chapters.
    QList<StyleChapter> byShift() const;
    const StyleChapter *chapter(int n) const;

    // Throws JsonDecodeError on the first violation met, in the file's key order.
    static BookStyle fromJson(const Json &object);

    bool operator==(const BookStyle &) const = default;
};

// "assets/insights/style/index.json": the testaments' books for the voices map.
struct StyleIndex
{
    using Ptr = std::shared_ptr<const StyleIndex>;

    int minTokens = 0;
    QList<QPair<QString, QString>> groups;
    QList<StyleTestament> testaments;

    static StyleIndex fromJson(const Json &object);

    bool operator==(const StyleIndex &) const = default;
};

// The style files of the run: each read at most once; a file that cannot be read (missing,
// not JSON, a violation) is none for the rest of the run, not read again.
class BookStyleLoads
{
public:
    static inline const QString kIndexPath = QStringLiteral("assets/insights/style/index.json");

    // Default: the app's assets (an installed pack's copy first).
    explicit BookStyleLoads(const AssetSource *assets = nullptr);

    static BookStyleLoads &instance();

    SharedFuture<std::optional<StyleIndex::Ptr>> index();
    // None at once for an id that is no safe path segment.
    SharedFuture<std::optional<BookStyle::Ptr>> book(const QString &bookId);

private:
    static Task<std::optional<StyleIndex::Ptr>> readIndex(const AssetSource *assets);
    static Task<std::optional<BookStyle::Ptr>> readBook(const AssetSource *assets, QString bookId);

    const AssetSource *m_assets;
    std::optional<SharedFuture<std::optional<StyleIndex::Ptr>>> m_index;
    QHash<QString, SharedFuture<std::optional<BookStyle::Ptr>>> m_books;
};

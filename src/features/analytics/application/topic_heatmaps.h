#pragma once

#include "features/analytics/application/reference_patterns.h"
#include "models/bible_models.h"
#include "models/study_records.h"
#include "utils/async.h"
#include "utils/color.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class BibleTextSource;
struct BibleStudySnapshot;

// The figures of the heatmaps lens: passages counted by book, the book-coverage radar's
// model, the topic-by-book grid's cells and the grid's geometry.

inline constexpr const char *kHeatmapTranslation = "kjv";

// The King James book index both heatmap cards need, loaded on demand and shared: an
// already settled future while the index is loaded, else the one load in flight, which a
// rebuild or the second card joins rather than starting another read. A load that failed
// is forgotten, so the next build asks again.
class KjvIndexReadiness
{
public:
    explicit KjvIndexReadiness(BibleTextSource &source);

    SharedFuture<void> ready();
    bool isLoaded() const;
    // The loaded index; null while it is not loaded.
    const BibleIndex *index() const;
    BibleTextSource &source() const { return m_source; }

    // The app's: one over the app's text source, shared by every heatmap card.
    static std::shared_ptr<KjvIndexReadiness> app();

private:
    BibleTextSource &m_source;
    std::optional<SharedFuture<void>> m_load;
};

// The book id of a stored passage: its id before the first "_" when it has one, else before
// the first "-" ("1-john-4-8" gives "1"); the whole id when it has neither.
QString passageBookId(const QString &passageId);

struct BookCount
{
    QString bookId;
    int count = 0;

    bool operator==(const BookCount &) const = default;
};
// Book id → count, in the order each book first appears.
using BookCounts = QList<BookCount>;

// The passages by book id, counting only those whose book id is exactly a book of the index.
BookCounts countByBook(const QList<BiblePassage> &passages, const BibleIndex &index);
int countOfBook(const BookCounts &counts, const QString &bookId);
inline constexpr int kBookRadarMaxAxes = 8;
// The book ids by count, highest first (ties keep first appearance), at most eight.
QStringList topBooks(const BookCounts &counts);
// The index's name of the book, or the id when it has none; 8 characters or more are cut
// to 7 and "…".
QString labelForBook(const QString &bookId, const BibleIndex &index);

inline constexpr const char *kBookRadarHeading = "Topic Coverage by Book";
inline constexpr const char *kBookRadarLine = "Compare a topic against overall coverage across the most-referenced books.";
inline constexpr const char *kBookRadarNoTopics = "Add topics to see testament coverage.";
inline constexpr const char *kBookRadarNoPassages = "Not enough passage data to chart by book.";
inline constexpr const char *kBookRadarAllTopics = "All Topics";

struct TopicBookRadarModel
{
    // The store's topics by passageCount, highest first.
    QList<Topic> topics;
    std::optional<Topic> chosenTopic;
    std::optional<qsizetype> pickerIndex;
    // Book ids of the axes, in drawing order.
    QStringList axes;
    QStringList labels;
    QList<RadarSeriesValues> series;
    int max = 1;
};

// The book radar's model on one build over the loaded index; `selectedTopicId` follows the
// picker's rules (pickTopic). "All Topics" in `allColor`, the topic's name in `topicColor`.
TopicBookRadarModel topicBookRadarModel(
    const BibleStudySnapshot &snapshot, const BibleIndex &index, std::optional<QString> &selectedTopicId, Color allColor, Color topicColor);

inline constexpr int kHeatmapMaxRows = 10;
inline constexpr const char *kHeatmapHeading = "Topic Distribution by Book";
inline constexpr const char *kHeatmapCaption = "Cell color intensity = verse count";
inline constexpr const char *kHeatmapEmpty = "No topic data available. Add topics to passages to see the heatmap.";
inline constexpr const char *kHeatmapError = "Unable to load Bible data.";

// The grid's rows: the ten topics with the highest passageCount, tagged or not.
QList<Topic> heatmapRowTopics(const QList<Topic> &topics);

struct TopicHeatmapModel
{
    QList<Topic> rows;
    // The index's books by order, by name.
    QStringList books;
    // "<book name>|<topic id>" → count; only counted cells are present.
    QHash<QString, int> counts;
    int maxCount = 1;

    bool isEmpty() const { return counts.isEmpty(); }
    int count(const QString &book, const QString &topicId) const;
    // "10 topics • 66 books".
    QString subtitle() const;
};

// The cells of `rows` against the index's books: each stored passage whose reference's book
// is a column's name adds 1 to the cell of each row topic it carries (once per topic).
TopicHeatmapModel topicHeatmapModel(const BibleStudySnapshot &snapshot, const QList<Topic> &rows, const BibleIndex &index);

// Where the grid paints, in canvas coordinates (x right, y down from the top left).
namespace HeatmapGrid {
inline constexpr double kCellWidth = 80;
inline constexpr double kRowHeight = 36;
inline constexpr double kLabelWidth = 140;
inline constexpr double kHeaderHeight = 100;
inline constexpr double kFooter = 40;
inline constexpr double kNameRight = 130;

QSizeF canvasSize(qsizetype books, qsizetype topics);
// The top left of column i's name before it is turned 45° counter-clockwise about it.
QPointF headerAnchor(qsizetype column);
double rowTop(qsizetype row);
QRectF swatchRect(qsizetype row);
QRectF cellRect(qsizetype row, qsizetype column);
// 0.2 + 0.8 × count ÷ maxCount for a counted cell; 0 for an empty one (painted as surface).
double cellOpacity(int count, int maxCount);
// The number's ink: `background` above 0.6 × maxCount, else `text`.
Color numberColor(int count, int maxCount, Color background, Color text);
// The columns a band of the canvas from x0 to x1 touches, cells or names: first and past-last.
QPair<qsizetype, qsizetype> columnsIn(double x0, double x1, qsizetype books);
} // namespace HeatmapGrid

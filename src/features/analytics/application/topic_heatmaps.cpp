/*
 * Turns a study snapshot and a book index into two figures: a radar that sets one topic's passages
 * against all passages by book, and a grid of topics against books. KjvIndexReadiness supplies the
 * index, and its index() stays null until the load that ready() starts has finished. The radar
 * path runs through countByBook, topBooks and labelForBook and finds a passage's book from its id,
 * while the grid goes by the book name in the passage's reference. The HeatmapGrid functions share
 * one set of measures and must change together, since columnsIn inverts the horizontal placement
 * done by cellRect.
 */
#include "features/analytics/application/topic_heatmaps.h"

#include "data/bible_study_snapshot.h"
#include "services/bible/bible_text_source.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// How far right of its anchor a turned book name may reach, so the columns left of an
// exposed band whose names rise into it are painted too.
constexpr double kHeatmapNameReach = 150;

// The result points into `index.books`, so it holds only while that list lives unchanged; null
// means no book has exactly this id.
const BibleBookMeta *heatmapBookOf(const BibleIndex &index, const QString &bookId)
{
    for (const BibleBookMeta &book : index.books) {
        if (book.id == bookId) {
            return &book;
        }
    }
    return nullptr;
}

// The writer, topicHeatmapModel, and the reader, TopicHeatmapModel::count, both build their keys
// here. `book` is the book's name, not its id.
QString heatmapCellKey(const QString &book, const QString &topicId)
{
    return book + QLatin1Char('|') + topicId;
}

} // namespace

KjvIndexReadiness::KjvIndexReadiness(BibleTextSource &source)
    : m_source(source)
{ }

SharedFuture<void> KjvIndexReadiness::ready()
{
    const QString id = QString::fromLatin1(kHeatmapTranslation);
    if (m_source.isBibleLoaded(id)) {
        // With the index already in memory the caller gets a future that is settled from the
        // start, so it needs no separate path for that case.
        Promise<void> loaded;
        loaded.setValue();
        return loaded.future();
    }
    // A failed load is dropped only when ready() is next called, and the block below then starts a
    // new one. Without the reset, the stored error would be handed out on each later call.
    if (m_load && m_load->hasError()) {
        m_load.reset();
    }
    if (!m_load) {
        m_load = share(m_source.loadBibleData(id));
    }
    return *m_load;
}

bool KjvIndexReadiness::isLoaded() const
{
    return m_source.isBibleLoaded(QString::fromLatin1(kHeatmapTranslation));
}

const BibleIndex *KjvIndexReadiness::index() const
{
    return isLoaded() ? &m_source.getBibleIndex(QString::fromLatin1(kHeatmapTranslation)) : nullptr;
}

std::shared_ptr<KjvIndexReadiness> KjvIndexReadiness::app()
{
    static const std::shared_ptr<KjvIndexReadiness> shared = std::make_shared<KjvIndexReadiness>(BibleTextSource::app());
    return shared;
}

QString passageBookId(const QString &passageId)
{
    // The underscore is looked for first so that a hyphen inside the book part survives:
    // "1-john_4_8" gives "1-john", where cutting at the hyphen would give "1".
    const qsizetype underscore = passageId.indexOf(QLatin1Char('_'));
    if (underscore >= 0) {
        return passageId.left(underscore);
    }
    const qsizetype hyphen = passageId.indexOf(QLatin1Char('-'));
    return hyphen >= 0 ? passageId.left(hyphen) : passageId;
}

BookCounts countByBook(const QList<BiblePassage> &passages, const BibleIndex &index)
{
    QSet<QString> known;
    for (const BibleBookMeta &book : index.books) {
        known.insert(book.id);
    }
    BookCounts counts;
    // Maps a book id to its row in `counts`, so the list keeps first-appearance order while
    // repeats are found without a scan.
    QHash<QString, qsizetype> slot;
    for (const BiblePassage &passage : passages) {
        const QString bookId = passageBookId(passage.id);
        if (!known.contains(bookId)) {
            continue;
        }
        const auto found = slot.constFind(bookId);
        if (found == slot.constEnd()) {
            slot.insert(bookId, counts.size());
            counts.append({bookId, 1});
        } else {
            ++counts[*found].count;
        }
    }
    return counts;
}

int countOfBook(const BookCounts &counts, const QString &bookId)
{
    for (const BookCount &entry : counts) {
        if (entry.bookId == bookId) {
            return entry.count;
        }
    }
    return 0;
}

QStringList topBooks(const BookCounts &counts)
{
    // Sorts a copy, leaving the caller's first-appearance order alone. The stable sort is what
    // settles ties: counts A 5, B 9, C 5 give B, A, C.
    BookCounts ranked = counts;
    std::stable_sort(ranked.begin(), ranked.end(), [](const BookCount &a, const BookCount &b) { return a.count > b.count; });
    QStringList books;
    for (const BookCount &entry : std::as_const(ranked)) {
        if (books.size() == kBookRadarMaxAxes) {
            break;
        }
        books.append(entry.bookId);
    }
    return books;
}

QString labelForBook(const QString &bookId, const BibleIndex &index)
{
    const BibleBookMeta *book = heatmapBookOf(index, bookId);
    const QString name = book ? book->name : bookId;
    // A name of seven characters such as "Genesis" stays whole, while "Leviticus" becomes
    // "Levitic…".
    return name.size() >= 8 ? name.left(7) + QChar(0x2026) : name;
}

TopicBookRadarModel topicBookRadarModel(
    const BibleStudySnapshot &snapshot, const BibleIndex &index, std::optional<QString> &selectedTopicId, Color allColor, Color topicColor)
{
    TopicBookRadarModel model;
    TopicPick pick = pickTopic(snapshot.topics, selectedTopicId);
    model.topics = std::move(pick.topics);
    model.chosenTopic = std::move(pick.chosenTopic);
    model.pickerIndex = pick.pickerIndex;
    // Without a chosen topic the model carries only the picker's data; axes, labels and series
    // stay empty.
    if (!model.chosenTopic) {
        return model;
    }

    const BookCounts overall = countByBook(snapshot.passages, index);
    QList<BiblePassage> tagged;
    for (const BiblePassage &passage : snapshot.passages) {
        const QStringList *ids = snapshot.passageTopics.find(passage.id);
        if (ids && ids->contains(model.chosenTopic->id)) {
            tagged.append(passage);
        }
    }
    const BookCounts topic = countByBook(tagged, index);
    // The axes come from the overall counts, so a book where the chosen topic is frequent still
    // gets no axis if it is outside the overall top eight.
    model.axes = topBooks(overall);
    int max = 0;
    for (const QString &book : std::as_const(model.axes)) {
        max = std::max({max, countOfBook(overall, book), countOfBook(topic, book)});
    }
    // Both series are divided by this one maximum, which keeps them comparable. With overall
    // counts 40 and 10 and topic counts 10 and 5, they plot as 1, 0.25 and 0.25, 0.125. The
    // maximum is 0 only when there are no axes, and 1 then stands in for it.
    model.max = max == 0 ? 1 : max;
    RadarSeriesValues all{QString::fromLatin1(kBookRadarAllTopics), allColor, {}};
    RadarSeriesValues chosen{model.chosenTopic->name, topicColor, {}};
    for (const QString &book : std::as_const(model.axes)) {
        model.labels.append(labelForBook(book, index));
        all.values.append(double(countOfBook(overall, book)) / model.max);
        chosen.values.append(double(countOfBook(topic, book)) / model.max);
    }
    model.series = {all, chosen};
    return model;
}

QList<Topic> heatmapRowTopics(const QList<Topic> &topics)
{
    return topicsByPassageCount(topics).mid(0, kHeatmapMaxRows);
}

int TopicHeatmapModel::count(const QString &book, const QString &topicId) const
{
    return counts.value(heatmapCellKey(book, topicId), 0);
}

QString TopicHeatmapModel::subtitle() const
{
    return QString::number(rows.size()) + QStringLiteral(" topics • ") + QString::number(books.size()) + QStringLiteral(" books");
}

TopicHeatmapModel topicHeatmapModel(const BibleStudySnapshot &snapshot, const QList<Topic> &rows, const BibleIndex &index)
{
    TopicHeatmapModel model;
    model.rows = rows;
    QList<BibleBookMeta> books = index.books;
    std::stable_sort(books.begin(), books.end(), [](const BibleBookMeta &a, const BibleBookMeta &b) { return a.order < b.order; });
    QSet<QString> columns;
    for (const BibleBookMeta &book : std::as_const(books)) {
        model.books.append(book.name);
        columns.insert(book.name);
    }
    // A row counts only when the store holds its topic, as the passage's topics are the
    // store's records for the ids it carries.
    QSet<QString> rowIds;
    QSet<QString> stored;
    for (const Topic &topic : snapshot.topics) {
        stored.insert(topic.id);
    }
    for (const Topic &topic : rows) {
        if (stored.contains(topic.id)) {
            rowIds.insert(topic.id);
        }
    }
    for (const BiblePassage &passage : snapshot.passages) {
        // A passage whose reference names a book outside the index is left out of the counts, so
        // it cannot raise maxCount for a cell that has no column.
        if (!columns.contains(passage.reference.book)) {
            continue;
        }
        const QStringList *ids = snapshot.passageTopics.find(passage.id);
        if (!ids) {
            continue;
        }
        // Starts afresh for each passage, so an id listed twice on one passage adds 1, while two
        // passages with that id add 2.
        QSet<QString> counted;
        for (const QString &id : *ids) {
            if (rowIds.contains(id) && !counted.contains(id)) {
                counted.insert(id);
                ++model.counts[heatmapCellKey(passage.reference.book, id)];
            }
        }
    }
    // Starting from 1 keeps maxCount usable as a divisor when no cell was counted.
    int max = 1;
    for (int value : std::as_const(model.counts)) {
        max = std::max(max, value);
    }
    model.maxCount = max;
    return model;
}

namespace HeatmapGrid {

QSizeF canvasSize(qsizetype books, qsizetype topics)
{
    // For 66 books and 10 topics this is 140 + 80 × 66 = 5420 wide and 100 + 36 × 10 + 40 = 500
    // high.
    return QSizeF(kLabelWidth + kCellWidth * double(books), kHeaderHeight + kRowHeight * double(topics) + kFooter);
}

QPointF headerAnchor(qsizetype column)
{
    // 180 is the middle of column 0's cell, which spans 142 to 218, and 95 lies 5 above the bottom
    // of the header.
    return QPointF(180 + kCellWidth * double(column), 95);
}

double rowTop(qsizetype row)
{
    return kHeaderHeight + kRowHeight * double(row);
}

QRectF swatchRect(qsizetype row)
{
    const double top = rowTop(row);
    return QRectF(QPointF(8, top + 8), QPointF(20, top + 28));
}

QRectF cellRect(qsizetype row, qsizetype column)
{
    const double top = rowTop(row);
    const double left = 142 + kCellWidth * double(column);
    // The 76 × 32 cell sits inside an 80 × 36 slot, which leaves a gap of 4 between neighbours in
    // both directions.
    return QRectF(QPointF(left, top + 2), QPointF(left + 76, top + 34));
}

double cellOpacity(int count, int maxCount)
{
    if (count <= 0) {
        return 0;
    }
    // The base of 0.2 keeps a low count visible beside an empty cell: 1 of 10 gives 0.28, and 10
    // of 10 gives 1.
    return 0.2 + 0.8 * double(count) / double(std::max(1, maxCount));
}

Color numberColor(int count, int maxCount, Color background, Color text)
{
    // The comparison is strict: with a maximum of 10, a count of 6 still takes `text` and 7 takes
    // `background`.
    return double(count) > 0.6 * double(maxCount) ? background : text;
}

QPair<qsizetype, qsizetype> columnsIn(double x0, double x1, qsizetype books)
{
    // For a band from 800 to 1000 and 66 books, first is floor(508 / 80) = 6 and last is floor(858
    // / 80) + 1 = 11, so columns 6 to 10 are painted. Rounding with floor matters left of the
    // cells: x1 = 100 gives -1 + 1 = 0, an empty range, where truncation would give 1.
    const auto first = qsizetype(std::floor((x0 - 142 - kHeatmapNameReach) / kCellWidth));
    const auto last = qsizetype(std::floor((x1 - 142) / kCellWidth)) + 1;
    // Clamping both ends to 0..books turns a band beyond the grid into an empty range instead of
    // invalid column numbers.
    return {std::clamp<qsizetype>(first, 0, books), std::clamp<qsizetype>(last, 0, books)};
}

} // namespace HeatmapGrid

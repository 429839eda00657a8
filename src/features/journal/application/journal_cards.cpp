/*
 * These functions work out what the journal grid and its cards show, as plain values without
 * widgets or stored state. The column count feeds the fill, which deals entries out in turn, by
 * index or as copies. For one card, the entry's status gives a status line, its note a preview,
 * and its kind and link a picture. A picture location can then be tested for being remote or, for
 * a local drawing, for lying in the drawings folder.
 */
#include "features/journal/application/journal_cards.h"

#include "features/journal/application/journal_new_entries.h"
#include "features/journal/domain/youtube_links.h"
#include "services/study/note_document.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kColumnWidth = 372.0;
constexpr int kPreviewLimit = 280;

} // namespace

int journalMasonryColumns(double width)
{
    // A width of 1116 gives exactly 3 columns, 1117 gives 4.
    const double count = std::ceil(width / kColumnWidth);
    // Written as a negation so that a NaN width also ends here, along with zero and negative ones.
    if (!(count >= 2.0)) {
        return 2;
    }
    // The cap is applied before the conversion, since a double too large for int has no defined
    // result.
    return int(std::min(count, 8.0));
}

QList<QList<int>> journalMasonryFillIndexes(int count, int columns)
{
    // At least one column keeps the modulo below from dividing by zero. Five entries in two
    // columns give 0, 2, 4 and 1, 3; with fewer entries than columns, the last columns stay empty.
    const int n = std::max(1, columns);
    QList<QList<int>> fill(n);
    for (int i = 0; i < count; ++i) {
        fill[i % n].append(i);
    }
    return fill;
}

QList<QList<JournalEntry>> journalMasonryFill(const QList<JournalEntry> &entries, int columns)
{
    const QList<QList<int>> indexes = journalMasonryFillIndexes(int(entries.size()), columns);
    QList<QList<JournalEntry>> fill;
    fill.reserve(indexes.size());
    for (const QList<int> &column : indexes) {
        QList<JournalEntry> cards;
        cards.reserve(column.size());
        for (const int i : column) {
            cards.append(entries.at(i));
        }
        fill.append(cards);
    }
    return fill;
}

QString _preview(const JournalEntry &entry)
{
    if (!entry.content || entry.content->isEmpty()) {
        return QString();
    }
    QString text = plainTextProjection(*entry.content);
    QString title = entry.title;
    // A shortened title such as "Grace and…" must lose its ellipsis to match a first line "Grace
    // and truth".
    if (title.endsWith(QChar(0x2026))) {
        title.chop(1);
    }
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const QString firstLine = lineEnd < 0 ? text : text.left(lineEnd);
    // The whole first line goes, including what follows the title in it; a note of that one line
    // leaves an empty preview.
    if (firstLine.trimmed().startsWith(title)) {
        text = lineEnd < 0 ? QString() : text.mid(lineEnd + 1);
    }
    // Trimming comes before the cut, so leading blank lines do not use up the 280 units.
    text = text.trimmed();
    if (text.size() > kPreviewLimit) {
        text.truncate(kPreviewLimit);
    }
    return text;
}

QString journalCardDate(const JournalTime &time)
{
    // Fixed English names keep the date the same in every system language. QDate counts months
    // from 1, so March is index 2.
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = time.toDateTime().date();
    return QStringLiteral("%1 %2, %3").arg(QLatin1String(kMonths[date.month() - 1])).arg(date.day()).arg(date.year());
}

std::optional<QString> journalCardStatusLine(JournalIngestStatus status)
{
    switch (status) {
    case JournalIngestStatus::processing:
        return QStringLiteral("Summarizing…");
    case JournalIngestStatus::rejected:
        return QStringLiteral("Not added — off-topic or unavailable");
    case JournalIngestStatus::failed:
        return QStringLiteral("Failed — tap to retry");
    case JournalIngestStatus::ready:
        break;
    }
    return std::nullopt;
}

bool journalCardStatusIsAlert(JournalIngestStatus status)
{
    return status == JournalIngestStatus::rejected || status == JournalIngestStatus::failed;
}

std::optional<QString> journalCardThumbnailUrl(const JournalEntry &entry)
{
    if (!entry.sourceUrl || entry.sourceUrl->isEmpty()) {
        return std::nullopt;
    }
    switch (entry.kind) {
    case JournalEntryKind::drawing:
        return entry.sourceUrl;
    case JournalEntryKind::youtube:
        return youtubeThumbnailUrl(*entry.sourceUrl);
    default:
        return std::nullopt;
    }
}

bool journalThumbnailIsRemote(const QString &location)
{
    return location.startsWith(QLatin1String("http://")) || location.startsWith(QLatin1String("https://"));
}

bool isReadableJournalDrawingPath(const QString &path, const QString &documents)
{
    if (path.isEmpty() || documents.isEmpty()) {
        return false;
    }
    // Both paths are made canonical before they are compared, so links and ".." cannot make an
    // outside file look inside. canonicalFilePath() is empty for something that does not exist,
    // which is refused below.
    const QString folder = QFileInfo(QDir(documents).filePath(JournalNewEntries::kDrawingsFolder)).canonicalFilePath();
    const QFileInfo file(QFileInfo(path).canonicalFilePath());
    // The added slash stops a sibling folder whose name merely begins with the drawings folder's
    // name from matching.
    if (folder.isEmpty() || file.filePath().isEmpty() || !file.filePath().startsWith(folder + QLatin1Char('/'))) {
        return false;
    }
    return file.isFile();
}

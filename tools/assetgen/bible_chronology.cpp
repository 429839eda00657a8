/*
 * Turns a table of dated events and the passages telling them into four JSON assets: dated
 * passages, ages, gospel parallels, and reigns with prophets. prepare reads the table and calls
 * build, which parses rows into runs, groups runs into events, derives the outputs and loads them
 * back through the app's own index classes; write then hands them to the AssetWriter. Without a
 * table the same path yields empty assets. Years are signed with BC positive, so a larger number
 * is an earlier year and a range runs from the larger number down to the smaller. Events, runs and
 * passages refer to each other by list index.
 */
#include "bible_chronology.h"

#include "asset_writer.h"
#include "book_codes.h"
#include "generator_failure.h"
#include "source_files.h"

#include "features/chronology/application/chronology_index.h"
#include "features/chronology/application/figure_index.h"
#include "features/chronology/application/harmony_index.h"
#include "services/assets/asset_source.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

namespace BibleChronology {

namespace {

const QString kPericopesOutput = ChronologyIndex::kPericopesAsset;
const QString kErasOutput = ChronologyIndex::kErasAsset;
const QString kHarmonyOutput = HarmonyIndex::kAsset;
const QString kFiguresOutput = FigureIndex::kAsset;
const QString kEventTable = QStringLiteral("bible_events/event_passages.tsv");

const QStringList kEventColumns = {QStringLiteral("event_id"), QStringLiteral("title"), QStringLiteral("start_date"), QStringLiteral("iso_year"),
    QStringLiteral("duration"), QStringLiteral("part_of"), QStringLiteral("book"), QStringLiteral("start_chapter"),
    QStringLiteral("start_verse"), QStringLiteral("end_chapter"), QStringLiteral("end_verse"), QStringLiteral("verse_count")};

// Indexes into a row's cells, so the order must be that of kEventColumns; the header test in
// readEventRuns ties both to the file.
enum EventColumn { evEvent, evTitle, evStartDate, evIsoYear, evDuration, evPartOf, evBook, evStartChapter, evStartVerse, evEndChapter, evEndVerse, evVerses };

// Compared whole with the entries of part_of, which are split at commas, so a name here must be
// exact and hold no comma.
const QString kJudah = QStringLiteral("Southern Kingdom (Judah)");
const QString kIsrael = QStringLiteral("Northern Kingdom (Israel)");
// The trailing space belongs to the prefix, so that cutting it off leaves the bare name: "Reign of
// David" gives "David".
const QString kReign = QStringLiteral("Reign of ");
const QString kProphecies = QStringLiteral("Prophecies of ");
// Canonical orders of Matthew and John: the gospels.
constexpr int kFirstGospel = 40;
constexpr int kLastGospel = 43;
constexpr int kReach = 15;

const QString kHarmonySource
    = QStringLiteral("The events told in two or more gospels, as the event table of Theographic Bible Metadata gives them (CC BY-SA 4.0)");
const QString kFiguresSource = QStringLiteral(
    "Reigns and ministries as the event table of Theographic Bible Metadata dates them (Ussher-type chronology), CC BY-SA 4.0");

// A parsed duration in two measures that do not replace each other: 400D is 400 days but still 1
// year, because only a count in years widens the dating.
struct EventDuration
{
    // For choosing the shortest of several events: days, weeks as 7, months as 30, years as 365.
    double days = 0;
    // The calendar years it reaches into: 1 unless it counts years.
    int years = 1;
};

// A stretch of verses with both ends included. Equality compares all five numbers, so spans that
// merely overlap are different spans.
struct ChronologySpan
{
    int book = 0; // canonical order
    int startChapter = 0;
    int startVerse = 0;
    int endChapter = 0;
    int endVerse = 0;

    auto tied() const { return std::tie(book, startChapter, startVerse, endChapter, endVerse); }
    bool operator==(const ChronologySpan &other) const { return tied() == other.tied(); }
    bool operator<(const ChronologySpan &other) const { return tied() < other.tied(); }
};

// One row of the table, which is one passage telling an event. The line number is kept for the
// messages of checks made after parsing.
struct EventRun
{
    int line = 0;
    int event = 0;
    QString title;
    // Astronomical year, where 0 is 1 BC. Kept beside low because a duration can only be added on
    // a scale without a gap.
    int isoYear = 0;
    int low = 0; // BC-positive
    EventDuration duration;
    QStringList partOf;
    ChronologySpan span;
    int verses = 0;
};

// The rows of one event_id taken together. Its fields come from the first of them, and eventsOf
// makes the later ones agree in title, year and part_of.
struct ChronologyEvent
{
    int id = 0;
    QString title;
    int low = 0;
    // The last year, on the same scale as low and so never larger than it; empty when the event
    // stays within one year.
    std::optional<int> high;
    EventDuration duration;
    QStringList partOf;
    QList<int> runs; // indexes of its runs, in table order
};

// A span that appears once however many events tell it, with the event chosen to date it. The era
// is an age's id, counted from 1.
struct ChronologyPassage
{
    ChronologySpan span;
    int event = 0; // index into the events
    int verses = 0;
    int era = 1;
};

// The app's signed year of an astronomical one: 1 BC (0) is 1, AD 33 is −33.
int signedYear(int isoYear)
{
    // The result is never 0 and falls as time goes on: −3 (4 BC) gives 4, 0 gives 1, 1 gives −1.
    // Comparisons of years elsewhere rely on this direction.
    return isoYear <= 0 ? 1 - isoYear : -isoYear;
}

// Lines are counted with the header as 1. Since it does not return, callers can go on after a
// check without a fallback value.
[[noreturn]] void chronologyFailAt(const QString &path, int line, const QString &what)
{
    failGeneration(QStringLiteral("%1: line %2: %3").arg(path).arg(line).arg(what));
}

int positiveField(const QString &text, const QString &path, int line, const QString &column)
{
    // toInt reports failure for empty, non-numeric and overflowing text alike, so one test covers
    // these together with 0 and negative numbers.
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1) {
        chronologyFailAt(path, line, QStringLiteral("%1 \"%2\" is not a positive integer").arg(column, text));
    }
    return value;
}

EventDuration eventDurationOf(const QString &text, const QString &path, int line)
{
    // The first pattern checks the complete text and the second picks out the pairs; the second
    // alone would pass over stray characters between them. An empty text fails, as at least one
    // pair is needed.
    static const QRegularExpression whole(QStringLiteral("^(?:[0-9]+(?:\\.[0-9]+)?[DWMY])+$"));
    static const QRegularExpression part(QStringLiteral("([0-9]+(?:\\.[0-9]+)?)([DWMY])"));
    if (!whole.match(text).hasMatch()) {
        chronologyFailAt(path, line, QStringLiteral("duration \"%1\" is not a count of days, weeks, months or years").arg(text));
    }
    EventDuration duration;
    bool countsYears = false;
    for (const QRegularExpressionMatch &match : part.globalMatch(text)) {
        const double count = match.captured(1).toDouble();
        const QChar unit = match.captured(2).at(0);
        // Units add up: 2Y6M is 730 + 180 = 910 days.
        duration.days += count * (unit == QLatin1Char('D') ? 1 : unit == QLatin1Char('W') ? 7 : unit == QLatin1Char('M') ? 30 : 365);
        countsYears = countsYears || unit == QLatin1Char('Y');
    }
    // Without a count in years the value stays 1. 2Y6M gives 910 / 365 ≈ 2.49 and so 3 years; the
    // tiny subtraction keeps rounding noise from lifting an exact 2 to 3.
    if (countsYears) {
        // 2.5 years reach into a third year.
        duration.years = std::max(1, int(std::ceil(duration.days / 365.0 - 1e-9)));
    }
    return duration;
}

QList<EventRun> readEventRuns(const QByteArray &tsv, const QString &path)
{
    // Month and day come together or not at all, and the year may be negative, as in -1003-01-01.
    static const QRegularExpression startYear(QStringLiteral("^(-?[0-9]+)(?:-[0-9]{2}-[0-9]{2})?$"));
    QList<QByteArray> lines = tsv.split('\n');
    // A final newline leaves one empty piece, which is dropped. A further blank line stays and
    // fails the field count below.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    // The whole header must match, so a renamed, added or moved column stops the run before a cell
    // is read by position. Lines ending in a carriage return fail here too, as it stays on the
    // last column name.
    if (lines.isEmpty() || QString::fromUtf8(lines.first()).split(QLatin1Char('\t')) != kEventColumns) {
        chronologyFailAt(path, 1, QStringLiteral("not the event passage table's header"));
    }
    QList<EventRun> runs;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int line = int(i + 1);
        const QStringList cells = QString::fromUtf8(lines[i]).split(QLatin1Char('\t'));
        if (cells.size() != kEventColumns.size()) {
            chronologyFailAt(path, line, QStringLiteral("%1 fields, %2 expected").arg(cells.size()).arg(kEventColumns.size()));
        }
        EventRun run;
        run.line = line;
        run.event = positiveField(cells[evEvent], path, line, QStringLiteral("event_id"));
        run.title = cells[evTitle].trimmed();
        bool ok = false;
        const int isoYear = cells[evIsoYear].toInt(&ok);
        if (!ok) {
            chronologyFailAt(path, line, QStringLiteral("iso_year \"%1\" is not a year").arg(cells[evIsoYear]));
        }
        const QRegularExpressionMatch date = startYear.match(cells[evStartDate]);
        // Each row gives its year twice, and both must agree, sign included.
        if (!date.hasMatch() || date.captured(1).toInt() != isoYear) {
            chronologyFailAt(path, line, QStringLiteral("start_date \"%1\" is not of the year %2").arg(cells[evStartDate]).arg(isoYear));
        }
        run.isoYear = isoYear;
        run.low = signedYear(isoYear);
        run.duration = eventDurationOf(cells[evDuration], path, line);
        // An empty cell gives an empty list. The order of the titles is kept and matters when
        // eventsOf compares rows.
        for (const QString &title : cells[evPartOf].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            run.partOf.append(title.trimmed());
        }
        const SourceBook *book = cells[evBook].isEmpty() ? nullptr : BookCodes::byOsis(cells[evBook]);
        if (!book || book->order < 1 || book->order > 66) {
            chronologyFailAt(path, line, QStringLiteral("book \"%1\" is not one of the 66").arg(cells[evBook]));
        }
        run.span = ChronologySpan{book->order, positiveField(cells[evStartChapter], path, line, QStringLiteral("start_chapter")),
            positiveField(cells[evStartVerse], path, line, QStringLiteral("start_verse")),
            positiveField(cells[evEndChapter], path, line, QStringLiteral("end_chapter")),
            positiveField(cells[evEndVerse], path, line, QStringLiteral("end_verse"))};
        // Pairs compare the chapter first and then the verse, so 2:3 comes after 1:31 although 3
        // is less than 31.
        if (std::pair(run.span.endChapter, run.span.endVerse) < std::pair(run.span.startChapter, run.span.startVerse)) {
            chronologyFailAt(path, line, QStringLiteral("ends at %1:%2 before it starts at %3:%4")
                                   .arg(run.span.endChapter)
                                   .arg(run.span.endVerse)
                                   .arg(run.span.startChapter)
                                   .arg(run.span.startVerse));
        }
        run.verses = positiveField(cells[evVerses], path, line, QStringLiteral("verse_count"));
        // Checked only within one chapter, because the lengths of chapters are not known here:
        // verses 3–7 must count 7 − 3 + 1 = 5.
        if (run.span.startChapter == run.span.endChapter && run.verses != run.span.endVerse - run.span.startVerse + 1) {
            chronologyFailAt(path, line, QStringLiteral("verse_count %1 does not fit verses %2–%3").arg(run.verses).arg(run.span.startVerse).arg(run.span.endVerse));
        }
        runs.append(std::move(run));
    }
    return runs;
}

QList<ChronologyEvent> eventsOf(const QList<EventRun> &runs, const QString &path)
{
    QList<ChronologyEvent> events;
    QHash<int, int> byId;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const EventRun &run = runs[i];
        auto found = byId.constFind(run.event);
        if (found == byId.constEnd()) {
            ChronologyEvent event{run.event, run.title, run.low, std::nullopt, run.duration, run.partOf, {}};
            if (run.duration.years > 1) {
                // Added on the astronomical scale and converted afterwards, which gets the step
                // from 1 BC to AD 1 right: isoYear −1 (2 BC) with 4 years ends in −1 + 4 − 1 = 2,
                // so high is −2. One is taken off because the first year counts itself.
                event.high = signedYear(run.isoYear + run.duration.years - 1);
            }
            // The size is read before the append, so it is the position the event is about to get.
            found = byId.insert(run.event, int(events.size()));
            events.append(std::move(event));
        }
        ChronologyEvent &event = events[*found];
        // The duration is not part of this comparison; the first row's is the one the event keeps.
        if (event.title != run.title || event.low != run.low || event.partOf != run.partOf) {
            chronologyFailAt(path, run.line, QStringLiteral("event %1 is told with another title, year or part_of than on its first row").arg(run.event));
        }
        event.runs.append(int(i));
    }
    return events;
}

std::optional<int> yearOfEvent(const QList<ChronologyEvent> &events, const QString &title)
{
    // The match is exact, and the first event in table order wins when titles repeat.
    for (const ChronologyEvent &event : events) {
        if (event.title == title) {
            return event.low;
        }
    }
    return std::nullopt;
}

QString canonBookName(int order)
{
    // Orders count from 1 and list positions from 0. The runs hold only orders 1 to 66, which
    // readEventRuns sees to.
    return BookCodes::canonBooks().at(order - 1).name;
}

QString canonBookId(int order)
{
    return BookCodes::canonBooks().at(order - 1).id;
}

// "Told in Genesis, Exodus, Numbers–Judges and Job.": three or more books in a row of the
// canon as one range.
QString readingOf(QList<int> books)
{
    // The list is the function's own copy, so sorting leaves the caller's alone. Its numbers must
    // be distinct, since a repeated book would break a range in two.
    std::sort(books.begin(), books.end());
    QStringList parts;
    for (qsizetype i = 0; i < books.size();) {
        qsizetype j = i;
        // A range never runs from Malachi into Matthew.
        while (j + 1 < books.size() && books[j + 1] == books[j] + 1 && books[j + 1] != kFirstGospel) {
            ++j;
        }
        // Two neighbours are still named singly. For 1, 2, 4, 5, 6, 7, 18 the first stretch has j
        // − i = 1 and yields two names, the second has 3 and yields Numbers–Judges, and 18 stands
        // alone.
        if (j - i >= 2) {
            parts.append(canonBookName(books[i]) + QStringLiteral("–") + canonBookName(books[j]));
        } else {
            for (qsizetype k = i; k <= j; ++k) {
                parts.append(canonBookName(books[k]));
            }
        }
        i = j + 1;
    }
    QString list = parts.value(0);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        list += (i == parts.size() - 1 ? QStringLiteral(" and ") : QStringLiteral(", ")) + parts[i];
    }
    return QStringLiteral("Told in ") + list + QLatin1Char('.');
}

Json chronologySpanJson(const ChronologySpan &span)
{
    // The base object for passages, harmony entries and their parallels; build adds further keys
    // to the first two.
    return Json{{"book", ss(canonBookId(span.book))}, {"start", Json::array({span.startChapter, span.startVerse})},
        {"end", Json::array({span.endChapter, span.endVerse})}};
}

void expectChronology(bool same, const QString &what)
{
    if (!same) {
        failGeneration(QStringLiteral("chronology: %1 does not read back as written").arg(what));
    }
}

// A gospel passage and, without repeats, the passages in other gospels that tell the same event.
struct ChronologyHarmonyEntry
{
    ChronologySpan span;
    QList<ChronologySpan> also;
};

} // namespace

// The steps depend on their order: the ages need the outer years of the passages, the passages
// need the ages to get their era, the prophets need the span of the kings, and the read-back
// compares with the lists in their final state.
Output build(const QByteArray &passagesTsv, const QString &path)
{
    const QList<EventRun> runs = readEventRuns(passagesTsv, path);
    const QList<ChronologyEvent> events = eventsOf(runs, path);
    QHash<int, int> eventIndex;
    for (qsizetype i = 0; i < events.size(); ++i) {
        eventIndex.insert(events[i].id, int(i));
    }
    Output out;
    out.rows = int(runs.size());
    out.events = int(events.size());

    // One passage per span; the shortest event keeps a shared one.
    QList<ChronologyPassage> passages;
    // Maps a span to its position in passages, which holds only until the list is sorted further
    // down.
    QHash<QString, int> bySpan;
    for (const EventRun &run : runs) {
        const QString key = QStringLiteral("%1 %2:%3-%4:%5")
                                .arg(run.span.book)
                                .arg(run.span.startChapter)
                                .arg(run.span.startVerse)
                                .arg(run.span.endChapter)
                                .arg(run.span.endVerse);
        const int event = eventIndex.value(run.event);
        const auto found = bySpan.constFind(key);
        if (found == bySpan.constEnd()) {
            bySpan.insert(key, int(passages.size()));
            passages.append(ChronologyPassage{run.span, event, run.verses, 1});
            continue;
        }
        // Counts each row that meets a span already taken, so three rows on one span count 2.
        ++out.sharedSpans;
        ChronologyPassage &kept = passages[*found];
        // Strictly shorter, so among equal durations the earlier row stays. An event of 1D (1 day)
        // takes the span from one of 40Y (14600 days).
        if (run.duration.days < events[kept.event].duration.days) {
            kept.event = event;
        }
    }
    // Without a passage the start values below would stay at the limits of int and end up in the
    // ages.
    if (passages.isEmpty()) {
        chronologyFailAt(path, 2, QStringLiteral("the table has no rows"));
    }

    // The ages: each opens in its event's year and ends the year before the next opens.
    int earliest = std::numeric_limits<int>::min();
    int latest = std::numeric_limits<int>::max();
    for (const ChronologyPassage &passage : std::as_const(passages)) {
        const ChronologyEvent &event = events[passage.event];
        // With BC years positive, the earliest year is the largest low and the latest is the
        // smallest high; an event without a high ends in the year it starts.
        earliest = std::max(earliest, event.low);
        latest = std::min(latest, event.high.value_or(event.low));
    }
    QList<EraRow> eras;
    for (const Age &age : kAges) {
        EraRow era{age.id, QString::fromUtf8(age.name), QString::fromUtf8(age.shortName), earliest, latest, 0, 0};
        // An age without an opening event starts in the earliest passage year. The first age must
        // be of this kind, because eras.last() below needs an age before the current one.
        if (age.opening) {
            const std::optional<int> year = yearOfEvent(events, QString::fromUtf8(age.opening));
            if (!year) {
                failGeneration(QStringLiteral("%1: the event \"%2\" that opens the age \"%3\" is not in the table")
                                   .arg(path, QString::fromUtf8(age.opening), era.name));
            }
            era.from = *year;
            // One more is one year earlier: an age that opens in 1011 makes the age before it end
            // in 1012. The last age keeps the latest passage year as its end.
            eras.last().to = *year + 1;
        }
        eras.append(era);
    }
    for (const EraRow &era : std::as_const(eras)) {
        // Equal years pass and make an age of one year. Openings at 1000 and then 1200 would give
        // an age from 1000 to 1201 and stop here.
        if (era.from < era.to) {
            failGeneration(QStringLiteral("%1: the age \"%2\" would run from %3 to %4: its events are out of order")
                               .arg(path, era.name)
                               .arg(era.from)
                               .arg(era.to));
        }
    }
    QList<QList<int>> eraBooks(eras.size());
    for (ChronologyPassage &passage : passages) {
        const int low = events[passage.event].low;
        for (const EraRow &era : std::as_const(eras)) {
            // Only the starting year decides, so an event that lasts into the next age counts in
            // the one where it begins.
            if (era.to <= low && low <= era.from) {
                passage.era = era.id;
                break;
            }
        }
        // The id serves as a position, so the ids in kAges must run 1, 2, 3 and so on in list
        // order.
        EraRow &era = eras[passage.era - 1];
        era.textShare += passage.verses;
        ++era.passages;
        if (!eraBooks[passage.era - 1].contains(passage.span.book)) {
            eraBooks[passage.era - 1].append(passage.span.book);
        }
    }
    // The third age, which the rules text in write describes as opened by the Birth of Abraham.
    // Reordering kAges would change what is picked here.
    const int abraham = eras.at(2).from;

    // Books in the canon's order; within one, a passage after those it encloses.
    std::sort(passages.begin(), passages.end(), [](const ChronologyPassage &a, const ChronologyPassage &b) {
        // Ends ascend and, for equal ends, starts descend: 1:26–31 comes before 1:1–31 because −26
        // is less than −1, and both come before 1:1–2:3. No two passages tie, since each span
        // occurs once.
        return std::tuple(a.span.book, a.span.endChapter, a.span.endVerse, -a.span.startChapter, -a.span.startVerse)
            < std::tuple(b.span.book, b.span.endChapter, b.span.endVerse, -b.span.startChapter, -b.span.startVerse);
    });
    Json pericopes = Json::array();
    QSet<int> books;
    for (const ChronologyPassage &passage : std::as_const(passages)) {
        const ChronologyEvent &event = events[passage.event];
        Json entry = chronologySpanJson(passage.span);
        entry["title"] = ss(event.title);
        entry["era"] = passage.era;
        entry["low"] = event.low;
        if (event.high) {
            entry["high"] = *event.high;
        }
        // Only events strictly before that year are counted from creation. With 4004 as the
        // creation year, as the rules text gives it, low 2349 becomes 4004 − 2349 + 1 = 1656; an
        // event with a high gets a pair of numbers instead of one.
        if (event.low > abraham) {
            const int from = kCreationYear - event.low + 1;
            entry["am"] = event.high ? Json::array({from, kCreationYear - *event.high + 1}) : Json(from);
            ++out.counted;
        }
        entry["confidence"] = "approximate";
        pericopes.push_back(std::move(entry));
        books.insert(passage.span.book);
    }
    out.passages = int(passages.size());
    out.books = int(books.size());
    out.pericopes = toJsonBytes(Json{{"pericopes", std::move(pericopes)}});

    Json eraList = Json::array();
    for (qsizetype i = 0; i < eras.size(); ++i) {
        EraRow &era = eras[i];
        // An age without verses still gets 1. The value is stored back into the list, so the file,
        // the read-back and eraRows hold the same number.
        era.textShare = std::max(1, era.textShare);
        // The test for an empty list is needed because readingOf would turn it into "Told in .".
        eraList.push_back(Json{{"id", era.id}, {"name", ss(era.name)}, {"short", ss(era.shortName)}, {"from", era.from}, {"to", era.to},
            {"textShare", era.textShare}, {"reach", kReach}, {"reading", ss(eraBooks[i].isEmpty() ? QString() : readingOf(eraBooks[i]))},
            {"world", Json::array()}});
    }
    out.eraRows = eras;
    out.eras = toJsonBytes(Json{{"eras", std::move(eraList)}});

    // The gospel harmony, one entry per span of a gospel run.
    QList<ChronologyHarmonyEntry> harmony;
    QHash<QString, int> entryOf;
    for (const ChronologyEvent &event : events) {
        QList<const EventRun *> gospelRuns;
        QSet<int> gospels;
        for (const int index : event.runs) {
            const EventRun &run = runs[index];
            if (run.span.book >= kFirstGospel && run.span.book <= kLastGospel) {
                // Pointers into runs stay valid, as that list is const and outlives them.
                gospelRuns.append(&run);
                gospels.insert(run.span.book);
            }
        }
        // Distinct gospels count here, not rows: two passages in Luke alone make no parallel.
        if (gospels.size() < 2) {
            continue;
        }
        ++out.harmonyEvents;
        // Each passage becomes a key in turn, so an event told once each in Matthew, Mark and Luke
        // gives three entries with two parallels each.
        for (const EventRun *run : std::as_const(gospelRuns)) {
            Pericope span;
            span.book = canonBookId(run->span.book);
            span.startChapter = run->span.startChapter;
            span.startVerse = run->span.startVerse;
            span.endChapter = run->span.endChapter;
            span.endVerse = run->span.endVerse;
            const QString key = HarmonyIndex::keyOf(span);
            // A span told by two events is found again here and gathers the parallels of both in
            // one entry.
            auto found = entryOf.constFind(key);
            if (found == entryOf.constEnd()) {
                found = entryOf.insert(key, int(harmony.size()));
                harmony.append(ChronologyHarmonyEntry{run->span, {}});
            }
            ChronologyHarmonyEntry &entry = harmony[*found];
            for (const EventRun *other : std::as_const(gospelRuns)) {
                if (other->span.book != run->span.book && !entry.also.contains(other->span)) {
                    entry.also.append(other->span);
                }
            }
        }
    }
    Json entries = Json::array();
    for (const ChronologyHarmonyEntry &entry : std::as_const(harmony)) {
        Json json = chronologySpanJson(entry.span);
        Json also = Json::array();
        for (const ChronologySpan &span : entry.also) {
            also.push_back(chronologySpanJson(span));
        }
        json["also"] = std::move(also);
        entries.push_back(std::move(json));
    }
    out.harmonyEntries = int(harmony.size());
    out.harmony = toJsonBytes(Json{{"source", ss(kHarmonySource)}, {"entries", std::move(entries)}});

    // The kings of the divided kingdom, then the prophets whose ministry begins in its span.
    QList<BibleFigure> figures;
    int kingdomFrom = std::numeric_limits<int>::min();
    int kingdomTo = std::numeric_limits<int>::max();
    QList<std::pair<int, BibleFigure>> ordered; // by event order
    for (qsizetype i = 0; i < events.size(); ++i) {
        const ChronologyEvent &event = events[i];
        if (!event.title.startsWith(kReign)) {
            continue;
        }
        // Judah is tested first, so a reign listed under both kingdoms goes there; a reign listed
        // under neither is passed over.
        const bool judah = event.partOf.contains(kJudah);
        if (!judah && !event.partOf.contains(kIsrael)) {
            continue;
        }
        const BibleFigure figure{event.title.mid(kReign.size()), judah ? QStringLiteral("judah") : QStringLiteral("israel"), event.low,
            event.high.value_or(event.low)};
        // The span grows to the earliest start and the latest end among the kings taken so far.
        kingdomFrom = std::max(kingdomFrom, figure.from);
        kingdomTo = std::min(kingdomTo, figure.to);
        ordered.append({int(i), figure});
    }
    // A second pass, because the span is complete only after the last king. A ministry must begin
    // within it but may end later, and without kings no prophet is taken.
    for (qsizetype i = 0; i < events.size(); ++i) {
        const ChronologyEvent &event = events[i];
        if (event.title.startsWith(kProphecies) && !ordered.isEmpty() && kingdomTo <= event.low && event.low <= kingdomFrom) {
            ordered.append({int(i), BibleFigure{event.title.mid(kProphecies.size()), QStringLiteral("prophets"), event.low,
                                        event.high.value_or(event.low)}});
        }
    }
    // Kings and prophets were gathered one after the other; sorting by event index puts them back
    // into one table order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    Json figureList = Json::array();
    for (const auto &[index, figure] : std::as_const(ordered)) {
        figureList.push_back(Json{{"name", ss(figure.name)}, {"lane", ss(figure.lane)}, {"from", figure.from}, {"to", figure.to}});
        figures.append(figure);
    }
    out.figureCount = int(figures.size());
    out.figures = toJsonBytes(Json{{"source", ss(kFiguresSource)}, {"figures", std::move(figureList)}, {"turningPoints", Json::array()}});

    // Read back as the app reads them.
    FakeAssetSource assets;
    // The bytes go in under the same names that write uses, so the index classes look them up as
    // assets.
    assets.add(kErasOutput, out.eras);
    assets.add(kPericopesOutput, out.pericopes);
    assets.add(kHarmonyOutput, out.harmony);
    assets.add(kFiguresOutput, out.figures);
    ChronologyIndex chronology(&assets);
    QCoro::waitFor(chronology.ensureLoaded());
    expectChronology(chronology.isLoaded() && chronology.eras().size() == eras.size(), QStringLiteral("the eras"));
    for (const EraRow &era : std::as_const(eras)) {
        const std::optional<BibleEra> read = chronology.eraById(era.id);
        expectChronology(read && read->name == era.name && read->shortName == era.shortName && read->from == era.from && read->to == era.to
                && read->textShare == era.textShare,
            QStringLiteral("era %1").arg(era.id));
    }
    int readPassages = 0;
    for (const QString &book : chronology.books()) {
        readPassages += int(chronology.forBook(book).size());
    }
    expectChronology(readPassages == out.passages && chronology.books().size() == out.books, QStringLiteral("the passages"));
    HarmonyIndex harmonyIndex(&assets);
    QCoro::waitFor(harmonyIndex.ensureLoaded());
    // An empty harmony is expected to leave its index unloaded, so the two states are compared
    // instead of simply asking for a loaded index.
    expectChronology(harmonyIndex.isLoaded() == !harmony.isEmpty(), QStringLiteral("the harmony"));
    for (const ChronologyHarmonyEntry &entry : std::as_const(harmony)) {
        // Every key and every parallel is a passage's own span.
        const std::optional<Pericope> passage = chronology.forVerse(canonBookId(entry.span.book), entry.span.startChapter, entry.span.startVerse);
        QList<Pericope> same;
        for (const Pericope &p : chronology.forBook(canonBookId(entry.span.book))) {
            if (p.startChapter == entry.span.startChapter && p.startVerse == entry.span.startVerse && p.endChapter == entry.span.endChapter
                && p.endVerse == entry.span.endVerse) {
                same.append(p);
            }
        }
        // first() is reached only when exactly one passage has matched. The message is built even
        // on success, so it uses value(0), which gives a default item for an empty list.
        expectChronology(passage && same.size() == 1 && harmonyIndex.alsoToldIn(same.first(), chronology).size() == entry.also.size(),
            QStringLiteral("the harmony entry %1").arg(HarmonyIndex::keyOf(same.value(0))));
    }
    FigureIndex figureIndex(&assets);
    QCoro::waitFor(figureIndex.ensureLoaded());
    // The list is compared in order and in full, and an empty one must leave the index unloaded,
    // as with the harmony.
    expectChronology(figureIndex.loaded() == !figures.isEmpty() && figureIndex.figures() == figures && figureIndex.source() == kFiguresSource,
        QStringLiteral("the figures"));
    return out;
}

// Stands in for build when there is no table: valid JSON with empty lists under the main keys that
// build also writes.
Output empty()
{
    Output out;
    out.eras = toJsonBytes(Json{{"eras", Json::array()}});
    out.pericopes = toJsonBytes(Json{{"pericopes", Json::array()}});
    out.harmony = toJsonBytes(Json{{"entries", Json::array()}});
    out.figures = toJsonBytes(Json{{"figures", Json::array()}});
    return out;
}

Prepared prepare(const QString &dataFolder)
{
    QElapsedTimer timer;
    timer.start();
    Prepared prepared;
    prepared.table = dataFolder + QLatin1Char('/') + kEventTable;
    // An absent table is no failure and selects the empty outputs, while a malformed one stops the
    // run inside build. The folder is tested for emptiness because the joined path would otherwise
    // start at the root.
    prepared.present = !dataFolder.isEmpty() && QFileInfo::exists(prepared.table);
    if (prepared.present) {
        // The bytes are kept so that write can hash exactly what build has read.
        prepared.bytes = SourceFiles::read(prepared.table);
        prepared.out = build(prepared.bytes, prepared.table);
    } else {
        prepared.out = empty();
    }
    prepared.milliseconds = timer.elapsed();
    return prepared;
}

QStringList write(const Prepared &prepared, AssetWriter &writer, const std::function<void(const QString &)> &print)
{
    const Output &out = prepared.out;
    const QString &table = prepared.table;
    const bool present = prepared.present;
    const QByteArray &bytes = prepared.bytes;
    // All four files are written whether or not the table was there; what differs is the manifest
    // section, the printed line and the returned list.
    writer.writeFile(kErasOutput, out.eras);
    writer.writeFile(kPericopesOutput, out.pericopes);
    writer.writeFile(kHarmonyOutput, out.harmony);
    writer.writeFile(kFiguresOutput, out.figures);
    const Json outputs = Json::array({ss(kErasOutput), ss(kPericopesOutput), ss(kHarmonyOutput), ss(kFiguresOutput)});
    if (!present) {
        print(QStringLiteral("[assetgen] chronology: %1 not found; skipped (an empty chronology)").arg(table));
        writer.addManifestSection(
            "chronology", Json{{"outputs", outputs}, {"source", "none: shared data bible_events absent"}, {"written", "empty"}});
        return {QStringLiteral("chronology: shared data bible_events absent (an empty chronology)")};
    }
    Json eras = Json::array();
    for (const EraRow &era : out.eraRows) {
        eras.push_back(Json{{"id", era.id}, {"name", ss(era.name)}, {"short", ss(era.shortName)}, {"from", era.from}, {"to", era.to},
            {"textShare", era.textShare}, {"passages", era.passages}});
    }
    // The counts and ages come from the Output that build filled, after the read-back has passed.
    writer.addManifestSection("chronology",
        Json{{"outputs", outputs}, {"licence", "assets/licenses/bible_events.txt"},
            {"source", "shared data bible_events (Theographic Bible Metadata, CC BY-SA 4.0)"},
            {"inputs", Json::array({Json{{"path", ss(kEventTable)}, {"sha256", ss(SourceFiles::sha256(bytes))}}})},
            {"rules",
                "one passage per distinct span, the shortest event keeping a shared one; low = 1 - iso_year BC, -iso_year AD, high from a duration "
                "of more than one year; am from 4004 BC as year 1 before the birth of Abraham; books in canonical order, a passage "
                "after those it encloses; the six ages of Augustine and Bede opened by the years of The Great Flood, Birth of "
                "Abraham, Reign of David, Reign of Jeconiah and Birth of Jesus, textShare their passages' verses, no world events; "
                "harmony: the runs of events told in two or more gospels; figures: the reigns of Judah and Israel and the "
                "prophets whose ministry begins within them"},
            {"rows", out.rows}, {"events", out.events}, {"passages", out.passages}, {"books", out.books}, {"shared_spans", out.sharedSpans},
            {"counted_from_creation", out.counted}, {"eras", std::move(eras)}, {"harmony_events", out.harmonyEvents},
            {"harmony_entries", out.harmonyEntries}, {"figures", out.figureCount}});
    print(QStringLiteral("[assetgen] chronology: %1 passages in %2 books from %3 rows (%4 spans shared), 6 eras, %5 harmony entries of "
                         "%6 events, %7 reigns and ministries in %8 ms")
              .arg(out.passages)
              .arg(out.books)
              .arg(out.rows)
              .arg(out.sharedSpans)
              .arg(out.harmonyEntries)
              .arg(out.harmonyEvents)
              .arg(out.figureCount)
              .arg(prepared.milliseconds));
    // An empty list means that nothing was left out; the branch for an absent table returns one
    // line instead.
    return {};
}

} // namespace BibleChronology

#pragma once

#include "features/devotional/domain/devotional_day_marks.h"
#include "features/devotional/domain/devotional_step.h"
#include "features/journal/domain/journal_references.h"
#include "models/study_records.h"
#include "utils/color.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The constant content of the tours' showcase slides (libraries, devotional, topics,
// widgets, journal) and the rules their views follow: marquee periods and shifts, tile colours, the
// lexicon donut's arcs and the widget grid's measures. Nothing here reads user data.

// --- Libraries ------------------------------------------------------------------------

// One small tile of a library's row: a name and, for people, a portrait address.
struct LibraryItem
{
    QString name;
    std::optional<QString> imageUrl;

    bool operator==(const LibraryItem &) const = default;
};

// One library of the libraries slide.
struct LibraryShowcase
{
    QString title;
    // A Material icon name.
    QString icon;
    // The verse chip's text.
    QString verse;
    QList<LibraryItem> items;
    bool comingSoon = false;
    // A vector picture drawn in each tile without a portrait, when it exists.
    std::optional<QString> tileAsset;
};

// "<storage base>/commentaries/portraits/<key>-128.jpg": a person's 128 px portrait in the
// backend's public storage; `storageBase` is the backend's public object address.
QString showcasePortraitUrl(const QString &storageBase, const QString &key);

// The five libraries in display order; the people's portraits under `storageBase`.
QList<LibraryShowcase> libraryShowcases(const QString &storageBase);

// The six tile colours: the accent, the primary, then covenant, grace, faith and trinity.
QList<Color> libraryTilePalette(Color accent, Color primary);
// The colour of tile `index`: the palette's, by index modulo 6.
Color libraryTileColour(const QList<Color> &palette, int index);

// Row `index` drifts left (−1) when even, right (+1) when odd.
int libraryRowDirection(int index);

inline constexpr double kLibraryItemWidth = 60;
inline constexpr double kLibraryItemGap = 8;
// Both marquees drift at 24 px a second.
inline constexpr double kMarqueeSpeed = 24;

// One copy of a row's tiles: items × 68.
double libraryMarqueeSetWidth(int items);
// A loop of a set that wide: width / 24 s in milliseconds, clamped to 8000..40000.
int libraryMarqueePeriodMs(double setWidth);

// Where the first of the two copies stands at loop position t (0..1): −t × width drifting
// left, t × width − width drifting right; t = 1 shows what t = 0 shows.
double marqueeShift(double t, double setWidth, int direction);

// --- Topics ---------------------------------------------------------------------------

// The first 30 built-in topics, dealt alternately: positions 0, 2, 4, … and 1, 3, 5, ….
std::pair<QList<Topic>, QList<Topic>> showcaseTopicRows(const QList<Topic> &topics);

inline constexpr double kTopicPillGap = 10;
// The topic marquee's loop: a measured set (already ending in its gap) plus 10.
double topicMarqueeCycleWidth(double measuredSetWidth);
// clamp(round(cycle / 24 × 1000), 9000, 45000) milliseconds.
int topicMarqueePeriodMs(double cycleWidth);

// --- Lexicon donut --------------------------------------------------------------------

// One arc of the donut, in degrees clockwise from the top.
struct DonutArc
{
    double start = 0;
    double sweep = 0;
    // The colour's index, or −1 for the remainder.
    int colour = -1;

    bool operator==(const DonutArc &) const = default;
};

// The arcs of `counts` out of `total`: one per count while both lists last, from −90°,
// each counts[i] / total of the circle, clipped at the full circle; then, when they fall
// short of the total, the remainder. No arcs for a total of 0 or less.
QList<DonutArc> lexiconDonutArcs(const QList<int> &counts, int colours, int total);

// --- Widgets --------------------------------------------------------------------------

// One widget picture of the widgets slide.
struct ShowcaseWidgetImage
{
    QString asset;
    QString label;
    // Width over height.
    double aspect = 1;
};

// The five pictures in display order: letter, verse, streak, hymn, Lord's Day.
QList<ShowcaseWidgetImage> showcaseWidgetImages();

inline constexpr double kWidgetGridMaxWidth = 320;
// The corners of the grid's shadows, W × 55 / 868.
double widgetGridRadius(double width);
// The space between pictures, W × 25 / 434.
double widgetGridGap(double width);

// --- Devotional -----------------------------------------------------------------------

// Monday 5 to Sunday 11 January 2026: three days done, Thursday pending, the rest ahead.
QList<DevotionalDayMark> welcomeDevotionalWeek();
// The one Scripture step of the demo journey (Psalm 23, 4 minutes, "/bible").
QList<DevotionalStep> welcomeDevotionalJourney();
inline constexpr int kWelcomeDevotionalStreak = 6;
inline constexpr int kWelcomeDevotionalFlameSize = 60;

// --- Journal --------------------------------------------------------------------------

// One scripture row of the demo sermon's timeline.
struct JournalShowcaseRef
{
    ReferenceKind kind = ReferenceKind::other;
    QString reference;
    QString time;
    QString gloss;
};

// A timed line of the demo transcript.
struct JournalShowcaseLine
{
    QString time;
    QString text;
};

// A cited theologian: icon, title line, quotation and link label.
struct JournalShowcaseCitation
{
    QString icon;
    QString title;
    QString quote;
    QString link;
};

// A word or topic row: title, subtitle, body.
struct JournalShowcaseWord
{
    QString title;
    QString subtitle;
    QString body;
};

// A quiz option: its number, its text and whether it is the answer.
struct JournalShowcaseOption
{
    int number = 0;
    QString text;
    bool correct = false;
};

// The processed demo sermon the journal tour shows.
struct JournalShowcase
{
    QString title;
    QString summaryHeading;
    QString summary;
    QStringList bullets;
    QList<JournalShowcaseLine> transcript;
    QString quizProgress;
    QString quizQuestion;
    QList<JournalShowcaseOption> options;
    QList<JournalShowcaseRef> references;
    QList<JournalShowcaseCitation> citations;
    QList<JournalShowcaseWord> words;
    QList<JournalShowcaseWord> topics;
};

const JournalShowcase &journalShowcase();
// The preview opens on References.
inline constexpr int kJournalShowcaseFirstTab = 2;
// The quiz's answer green.
inline constexpr std::uint32_t kJournalShowcaseCorrect = 0xFF6FCF97;

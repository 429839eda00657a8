#pragma once

#include "constants/study_language.h"
#include "features/devotional/domain/devotional_step.h"
#include "utils/color.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What the day's progress views, the step rows, the journey checkpoints and the plan
// headers draw, worked out away from the widgets so that each rule can be checked alone.

// The one colour of each step kind, shared by the step rows, the checkpoints and the
// session's step views.
Color devotionalStepKindColor(DevotionalStepKind kind);
// The kind's place in DevotionalStepKind (scripture 0 … practice 10): the tiles seed their
// stained glass with it.
int devotionalStepKindPosition(DevotionalStepKind kind);

// Today's share of steps done: done / total (0 for a total of 0) and that share as a
// whole percentage, rounded.
struct DevotionalProgressShare
{
    double fraction = 0;
    int percent = 0;
};
DevotionalProgressShare devotionalProgressShare(int done, int total);

// The striped bar of the progress header for a width, a height, a progress (clamped to
// 0..1) and a phase of its 2400 ms loop.
struct ProgressStripeGeometry
{
    // How far the fill reaches: progress × width, clamped to 0..width.
    double filled = 0;
    // Where each stripe starts on the x axis; the dark ones run 13 px behind the light.
    QList<double> lightStarts;
    QList<double> darkStarts;
};
constexpr double kProgressStripeStep = 26;
constexpr double kProgressStripeWidth = 9;
ProgressStripeGeometry progressStripeGeometry(double width, double height, double progress, double phase);
// A stripe starting at `start`: the parallelogram (s, h), (s + h, 0), (s + h + 9, 0),
// (s + 9, h), leaning 45° to the right.
std::array<QPointF, 4> progressStripeCorners(double start, double height);

// One line of a step row's rail, above or below its node.
struct DevotionalRailLine
{
    bool visible = true;
    // Green and 3 wide when both of its ends are done; else the border colour, 2 wide.
    bool done = false;
    double width = 2;

    bool operator==(const DevotionalRailLine &) const = default;
};
DevotionalRailLine devotionalRailUpperLine(bool done, bool previousDone, bool isFirst);
DevotionalRailLine devotionalRailLowerLine(bool done, bool nextDone, bool isLast);

// The journey checkpoints: a strip of diamonds from two items on, else a plain bar.
bool devotionalCheckpointsShowStrip(int itemCount);
// The plain bar's share: position / count clamped to 0..1, 0 without items.
double devotionalCheckpointBarFraction(int position, int itemCount);

struct DevotionalCheckpointState
{
    bool reached = false;
    bool current = false;

    bool operator==(const DevotionalCheckpointState &) const = default;
};
DevotionalCheckpointState devotionalCheckpointState(int index, int position);
// How much of the lead from checkpoint a to b is gold: (position − a) / (b − a) clamped.
double devotionalLeadFill(int position, int a, int b);

// The colours of one checkpoint's diamond.
struct DevotionalCheckpointColors
{
    Color dot;
    // Reached: a diagonal gradient from `tileFrom` (top left) to `tileTo`; ahead both are
    // the one flat fill.
    Color tileFrom;
    Color tileTo;

    bool operator==(const DevotionalCheckpointColors &) const = default;
};
DevotionalCheckpointColors devotionalCheckpointColors(Color kindColor, bool reached);

// The glow around a diamond for the raw value of the breathing controller (0..1).
struct DevotionalCheckpointGlow
{
    bool shown = false;
    double opacity = 0;
    double blur = 0;
};
DevotionalCheckpointGlow devotionalCheckpointGlow(DevotionalCheckpointState state, double breathe);
// The diamond's box: the 21 px tile's diagonal.
constexpr double kCheckpointTileSide = 21;
constexpr double kCheckpointBox = 29.698484809834998;
constexpr double kCheckpointDotSide = 8.82;
// Where the breathing holds while the desktop turns animations off.
constexpr double kCheckpointHeldBreath = 0.5;

// The book-by-book header: the share of the book read before today's chapter.
double devotionalReadingFraction(int chapter, int chapterCount);
// "Reading Ruth · chapter 3 of 4" / "Leyendo Rut · capítulo 3 de 4".
QString devotionalReadingLine(const QString &book, int chapter, int chapterCount, StudyLanguage language);
// "Genre plan · Week 12 of 52 · Epistles" / "… · Semana 12 de 52 · …".
QString devotionalWeeklyTitle(const QString &title, int week, const std::optional<QString> &trackLabel, StudyLanguage language);
// A rest day of a weekly plan: readings for the week but none for today.
bool devotionalWeeklyRestDay(const QStringList &citations, std::optional<int> todayIndex);
// "Orlenby reading plan · Day 88 of 365" / "Plan de lectura Orlenby · Día 88 de 365".
QString devotionalRovoderTitle(int day, StudyLanguage language);

// The read card of a step in the session. The step's route is an in-app link such as
// "/bible?book=john&chapter=3&verse=16-18"; its "book", "chapter" and "verse" are read
// leniently: what does not parse is simply absent, never an error.
struct DevotionalScriptureCoords
{
    QString book;
    int chapter = 0;

    bool operator==(const DevotionalScriptureCoords &) const = default;
};
struct DevotionalVerseFocus
{
    int start = 0;
    int end = 0;

    bool operator==(const DevotionalVerseFocus &) const = default;
};
struct DevotionalVerseCoords
{
    QString book;
    int chapter = 0;
    int verse = 0;

    bool operator==(const DevotionalVerseCoords &) const = default;
};
// A non-empty book and a whole-number chapter.
std::optional<DevotionalScriptureCoords> scriptureCoords(const QString &route);
// "12-14" focuses 12 to 14, "12" and "12-x" 12 to 12; none when the first piece is not a
// number or there is no verse.
std::optional<DevotionalVerseFocus> scriptureFocus(const QString &route);
// Book, chapter and one verse; a verse range is no single verse and gives none.
std::optional<DevotionalVerseCoords> verseCoords(const QString &route);
// The step's title, with " · " and the subtitle when there is one.
QString headerLabel(const DevotionalStep &step);

// Which view the read card shows for a step: the kind's own, or the static preview when
// the kind has none (reflect, practice) or the route lacks what the view needs.
enum class DevotionalReadCardView {
    preview,
    passage,
    catechism,
    topicQuiz,
    confessionQuiz,
    wordStudy,
    lexiconQuiz,
    letter,
    hymn,
    synthesis
};
DevotionalReadCardView devotionalReadCardView(const DevotionalStep &step);
// The passage and the hymn carry their own header; every other view stands under the
// step header.
bool devotionalReadCardViewHasOwnHeader(DevotionalReadCardView view);
// The step header's kicker over a view: "QUIZ" (in either language) over the three
// quizzes; none keeps the header's own "READ".
std::optional<QString> devotionalReadCardKicker(DevotionalReadCardView view);

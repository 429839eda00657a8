/*
 * Holds the arithmetic, colours and wording behind the step cards, progress stripes, rail and
 * checkpoints, as functions whose results depend on their arguments alone. The read-card functions
 * take a step's route apart through one query parser and two value readers, and the choice of view
 * builds on them: a Scripture or word-study step whose route lacks the needed coordinates falls
 * back to the preview.
 */
#include "features/devotional/domain/devotional_step_views_rules.h"

#include "utils/curves.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace {

constexpr Color kStepViewsWhite = Color::rgb(0xFFFFFF);
constexpr Color kStepViewsDarkBase = Color::argb(0xFF0E0B1A);

bool stepViewsSpanish(StudyLanguage language)
{
    return language == StudyLanguage::es;
}

} // namespace

Color devotionalStepKindColor(DevotionalStepKind kind)
{
    switch (kind) {
    case DevotionalStepKind::scripture:
        return Color::argb(0xFF1A4FB0);
    case DevotionalStepKind::catechism:
        return Color::argb(0xFFC9962B);
    case DevotionalStepKind::topicQuiz:
        return Color::argb(0xFF0E6E73);
    case DevotionalStepKind::confession:
        return Color::argb(0xFF6B3FA0);
    case DevotionalStepKind::wordStudy:
        return Color::argb(0xFF1E7A4D);
    case DevotionalStepKind::lexiconQuiz:
        return Color::argb(0xFF2E8B3A);
    case DevotionalStepKind::letter:
        return Color::argb(0xFF5B2A86);
    case DevotionalStepKind::hymn:
        return Color::argb(0xFFB3122B);
    case DevotionalStepKind::synthesis:
        return Color::argb(0xFF3B4FC4);
    case DevotionalStepKind::reflect:
        return Color::argb(0xFF8A5A1B);
    case DevotionalStepKind::practice:
        return Color::argb(0xFF4A5568);
    }
    return Color::argb(0xFF1A4FB0);
}

// The position is the declaration order in DevotionalStepKind, 0 for `scripture` up to 10 for
// `practice`, so moving an enumerator changes the result.
int devotionalStepKindPosition(DevotionalStepKind kind)
{
    return static_cast<int>(kind);
}

DevotionalProgressShare devotionalProgressShare(int done, int total)
{
    DevotionalProgressShare share;
    // With a total of 0 there is nothing to divide by, and the share keeps its initial values. For
    // 2 of 3 the fraction is about 0.667 and the percent 67.
    if (total > 0) {
        share.fraction = static_cast<double>(done) / total;
        share.percent = static_cast<int>(std::lround(share.fraction * 100));
    }
    return share;
}

ProgressStripeGeometry progressStripeGeometry(double width, double height, double progress, double phase)
{
    ProgressStripeGeometry geometry;
    // The inner max keeps the upper bound from falling under 0 for a negative width, which
    // std::clamp does not allow. A width of 200 and a progress of 0.25 fill 50.
    geometry.filled = std::clamp(progress * width, 0.0, std::max(0.0, width));
    if (geometry.filled <= 0) {
        return geometry;
    }
    // Stripes lean right by the full height, so the first starts a step and a height left of the
    // bar; starting at 0 would leave the upper left corner bare. A phase going from 0 to 1 moves
    // the pattern by exactly one step, so the animation can repeat without a jump.
    for (double x = -kProgressStripeStep - height; x < geometry.filled + kProgressStripeStep; x += kProgressStripeStep) {
        const double start = x + phase * kProgressStripeStep;
        geometry.lightStarts.append(start);
        geometry.darkStarts.append(start + kProgressStripeStep / 2);
    }
    return geometry;
}

// The corners run round the outline from the lower left. With a height of 10, a start of 0 leads
// from (0, 10) to (10, 0).
std::array<QPointF, 4> progressStripeCorners(double start, double height)
{
    return {QPointF(start, height), QPointF(start + height, 0), QPointF(start + height + kProgressStripeWidth, 0),
        QPointF(start + kProgressStripeWidth, height)};
}

DevotionalRailLine devotionalRailUpperLine(bool done, bool previousDone, bool isFirst)
{
    if (isFirst) {
        return DevotionalRailLine{false, false, 0};
    }
    // The line above a step and the one below its predecessor test the same pair, so the two
    // halves of a connection come out alike.
    const bool green = done && previousDone;
    return DevotionalRailLine{true, green, green ? 3.0 : 2.0};
}

DevotionalRailLine devotionalRailLowerLine(bool done, bool nextDone, bool isLast)
{
    if (isLast) {
        return DevotionalRailLine{false, false, 0};
    }
    const bool green = done && nextDone;
    return DevotionalRailLine{true, green, green ? 3.0 : 2.0};
}

bool devotionalCheckpointsShowStrip(int itemCount)
{
    return itemCount >= 2;
}

double devotionalCheckpointBarFraction(int position, int itemCount)
{
    if (itemCount <= 0) {
        return 0;
    }
    return std::clamp(static_cast<double>(position) / itemCount, 0.0, 1.0);
}

DevotionalCheckpointState devotionalCheckpointState(int index, int position)
{
    return DevotionalCheckpointState{index <= position, index == position};
}

double devotionalLeadFill(int position, int a, int b)
{
    // With equal ends the division below would be by zero, so the fill jumps from 0 to 1 at `b`.
    // Otherwise it grows evenly: position 3 between 2 and 4 gives 0.5.
    if (b == a) {
        return position >= b ? 1.0 : 0.0;
    }
    return std::clamp(static_cast<double>(position - a) / (b - a), 0.0, 1.0);
}

DevotionalCheckpointColors devotionalCheckpointColors(Color kindColor, bool reached)
{
    if (reached) {
        return DevotionalCheckpointColors{
            lerpColor(kindColor, kStepViewsWhite, 0.4), lerpColor(kindColor, kStepViewsWhite, 0.45), kindColor};
    }
    const Color tile = lerpColor(kStepViewsDarkBase, kindColor, 0.22);
    return DevotionalCheckpointColors{lerpColor(kStepViewsDarkBase, kindColor, 0.34), tile, tile};
}

DevotionalCheckpointGlow devotionalCheckpointGlow(DevotionalCheckpointState state, double breathe)
{
    if (!state.reached) {
        return {};
    }
    if (!state.current) {
        return DevotionalCheckpointGlow{true, 0.4, 6};
    }
    // Clamping first keeps an overshooting animation value within 0 to 1. The pulse then runs from
    // 0.45 and 7 up to 0.85 and 14, above the fixed 0.4 and 6 of a checkpoint already passed.
    const double t = Curves::easeInOut().transform(std::clamp(breathe, 0.0, 1.0));
    return DevotionalCheckpointGlow{true, 0.45 + 0.4 * t, 7 + 7 * t};
}

double devotionalReadingFraction(int chapter, int chapterCount)
{
    if (chapterCount <= 0) {
        return 0;
    }
    // Counts the chapters before the current one: chapter 1 gives 0 and chapter 3 of 4 gives 0.5.
    // A full 1.0 needs a chapter number beyond the last.
    return static_cast<double>(std::clamp(chapter - 1, 0, chapterCount)) / chapterCount;
}

QString devotionalReadingLine(const QString &book, int chapter, int chapterCount, StudyLanguage language)
{
    if (stepViewsSpanish(language)) {
        // The numbers become strings so that one call of arg fills all three places at once;
        // chained calls could replace a place marker inside the book's name.
        return QStringLiteral("Leyendo %1 · capítulo %2 de %3").arg(book, QString::number(chapter), QString::number(chapterCount));
    }
    return QStringLiteral("Reading %1 · chapter %2 of %3").arg(book, QString::number(chapter), QString::number(chapterCount));
}

QString devotionalWeeklyTitle(const QString &title, int week, const std::optional<QString> &trackLabel, StudyLanguage language)
{
    // arg applies to the bracketed suffix alone, before the title is joined, so a percent sign in
    // the title is left as it is.
    QString line
        = title + (stepViewsSpanish(language) ? QStringLiteral(" · Semana %1 de 52") : QStringLiteral(" · Week %1 of 52")).arg(week);
    if (trackLabel && !trackLabel->isEmpty()) {
        line += QStringLiteral(" · ") + *trackLabel;
    }
    return line;
}

bool devotionalWeeklyRestDay(const QStringList &citations, std::optional<int> todayIndex)
{
    return !todayIndex && !citations.isEmpty();
}

QString devotionalRovoderTitle(int day, StudyLanguage language)
{
    return (stepViewsSpanish(language) ? QStringLiteral("Plan de lectura Orlenby · Día %1 de 365")
                                       : QStringLiteral("Orlenby reading plan · Day %1 of 365"))
        .arg(day);
}

namespace {

QUrlQuery readCardQuery(const QString &route)
{
    // An empty or malformed route yields an empty query, in which every lookup finds an empty
    // text, so the callers need no check of their own.
    const QUrl url(route, QUrl::TolerantMode);
    return url.isValid() ? QUrlQuery(url) : QUrlQuery();
}

std::optional<int> readCardInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // The whole text must be a number: "16" passes, while "", "abc" and "16-18" give none.
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString readCardValue(const QUrlQuery &query, const QString &key)
{
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

std::optional<DevotionalScriptureCoords> scriptureCoords(const QString &route)
{
    const QUrlQuery query = readCardQuery(route);
    const QString book = readCardValue(query, QStringLiteral("book"));
    const std::optional<int> chapter = readCardInt(readCardValue(query, QStringLiteral("chapter")));
    if (book.isEmpty() || !chapter) {
        return std::nullopt;
    }
    return DevotionalScriptureCoords{book, *chapter};
}

std::optional<DevotionalVerseFocus> scriptureFocus(const QString &route)
{
    const QString verse = readCardValue(readCardQuery(route), QStringLiteral("verse"));
    if (verse.isEmpty()) {
        return std::nullopt;
    }
    // split returns at least one piece, so first() is valid. "16-18" gives 16 to 18; "16" and
    // "16-x" both give 16 to 16; "-5" has an empty first piece and gives none.
    const QStringList pieces = verse.split(QLatin1Char('-'));
    const std::optional<int> start = readCardInt(pieces.first());
    if (!start) {
        return std::nullopt;
    }
    const std::optional<int> end = pieces.size() >= 2 ? readCardInt(pieces.at(1)) : std::nullopt;
    return DevotionalVerseFocus{*start, end.value_or(*start)};
}

std::optional<DevotionalVerseCoords> verseCoords(const QString &route)
{
    const QUrlQuery query = readCardQuery(route);
    const QString book = readCardValue(query, QStringLiteral("book"));
    const std::optional<int> chapter = readCardInt(readCardValue(query, QStringLiteral("chapter")));
    // Unlike scriptureFocus, this takes no range: "16-18" is not a number, so the result is none.
    const std::optional<int> verse = readCardInt(readCardValue(query, QStringLiteral("verse")));
    if (book.isEmpty() || !chapter || !verse) {
        return std::nullopt;
    }
    return DevotionalVerseCoords{book, *chapter, *verse};
}

QString headerLabel(const DevotionalStep &step)
{
    return step.subtitle.isEmpty() ? step.title : step.title + QStringLiteral(" · ") + step.subtitle;
}

DevotionalReadCardView devotionalReadCardView(const DevotionalStep &step)
{
    switch (step.kind) {
    case DevotionalStepKind::scripture:
        return scriptureCoords(step.route) ? DevotionalReadCardView::passage : DevotionalReadCardView::preview;
    case DevotionalStepKind::catechism:
        return DevotionalReadCardView::catechism;
    case DevotionalStepKind::topicQuiz:
        return DevotionalReadCardView::topicQuiz;
    case DevotionalStepKind::confession:
        return DevotionalReadCardView::confessionQuiz;
    case DevotionalStepKind::wordStudy:
        return verseCoords(step.route) ? DevotionalReadCardView::wordStudy : DevotionalReadCardView::preview;
    case DevotionalStepKind::lexiconQuiz:
        return DevotionalReadCardView::lexiconQuiz;
    case DevotionalStepKind::letter:
        return DevotionalReadCardView::letter;
    case DevotionalStepKind::hymn:
        return DevotionalReadCardView::hymn;
    case DevotionalStepKind::synthesis:
        return DevotionalReadCardView::synthesis;
    case DevotionalStepKind::reflect:
    case DevotionalStepKind::practice:
        break;
    }
    return DevotionalReadCardView::preview;
}

bool devotionalReadCardViewHasOwnHeader(DevotionalReadCardView view)
{
    return view == DevotionalReadCardView::passage || view == DevotionalReadCardView::hymn;
}

std::optional<QString> devotionalReadCardKicker(DevotionalReadCardView view)
{
    switch (view) {
    case DevotionalReadCardView::topicQuiz:
    case DevotionalReadCardView::confessionQuiz:
    case DevotionalReadCardView::lexiconQuiz:
        return QStringLiteral("QUIZ");
    // A view added later lands here and shows no kicker until it is listed above.
    default:
        return std::nullopt;
    }
}

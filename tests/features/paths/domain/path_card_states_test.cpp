// What the path cards and the paths page say and how they are tinted: the percentages of
// the pickers, the enumerations, the progress split of a reset, the kicker, palette, meta
// line, pill, rail connectors, continue card and devotional line, in both languages.

#include "features/paths/application/paths_mode.h"
#include "features/paths/domain/path_card_states.h"
#include "features/paths/domain/path_palette.h"
#include "features/paths/domain/path_progress.h"
#include "features/paths/domain/path_question.h"
#include "features/paths/domain/trivia_play_request.h"
#include "models/trivia_question.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

// Holds an en dash. The texts below insert the range label unchanged.
const QString kRange = QStringLiteral("Q. 7\u20139");

// An unfinished path with one answer right on the first try. The question is a zero-based index,
// so started(2, 6) is shown as question 3 of 6.
PathProgress started(qint64 question, qint64 total)
{
    return PathProgress{false, question, 1, total, 0, 0, 100};
}

} // namespace

// 1 of 8 is 12.5 and becomes 13. More done than the total stops at 100, a negative count stops at
// 0, and a total of zero or less gives 0 without dividing.
TEST(PathsPercent, RoundsHalvesAwayFromZeroAndClamps)
{
    const struct
    {
        int done;
        int total;
        int percent;
    } cases[] = {{0, 0, 0}, {1, 3, 33}, {2, 3, 67}, {1, 8, 13}, {5, 3, 100}, {1, 0, 0}, {3, -2, 0}, {-1, 3, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(pathsPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
    }
}

// Pins the integer behind each value, so inserting or moving an entry in one of these enumerations
// fails here. New values belong at the end unless this order is changed on purpose.
TEST(PathsEnumerations, StandInTheirDeclaredOrderWithTheirNames)
{
    EXPECT_EQ(int(PathQuestionKind::catechism), 0);
    EXPECT_EQ(int(PathQuestionKind::topic), 1);
    EXPECT_EQ(int(PathQuestionKind::lexicon), 2);
    EXPECT_EQ(int(PathQuestionKind::confession), 3);
    EXPECT_EQ(int(PathQuestionKind::analysis), 4);
    EXPECT_EQ(int(TriviaDifficulty::easy), 0);
    EXPECT_EQ(int(TriviaDifficulty::medium), 1);
    EXPECT_EQ(int(TriviaDifficulty::hard), 2);
    const QList<TriviaScopeKind> scopes{TriviaScopeKind::chapter, TriviaScopeKind::bible, TriviaScopeKind::oldTestament,
        TriviaScopeKind::newTestament, TriviaScopeKind::gospels, TriviaScopeKind::missed};
    // Each list is written in the expected order, so the position in the list is also the expected
    // integer.
    for (qsizetype i = 0; i < scopes.size(); ++i) {
        EXPECT_EQ(int(scopes.at(i)), i);
    }
    const QList<TriviaLevel> levels{TriviaLevel::easy, TriviaLevel::medium, TriviaLevel::hard, TriviaLevel::any, TriviaLevel::ramp};
    for (qsizetype i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(int(levels.at(i)), i);
    }
    EXPECT_EQ(pathTileStateName(PathTileState::done), "done");
    EXPECT_EQ(pathTileStateName(PathTileState::active), "active");
    EXPECT_EQ(pathTileStateName(PathTileState::locked), "locked");
    EXPECT_EQ(pathsContinueModeName(PathsContinueMode::start), "start");
    EXPECT_EQ(pathsContinueModeName(PathsContinueMode::resume), "resume");
    EXPECT_EQ(pathsContinueModeName(PathsContinueMode::todayDone), "todayDone");
    EXPECT_EQ(pathsContinueModeName(PathsContinueMode::setComplete), "setComplete");
    EXPECT_EQ(pathsModeName(PathsMode::trivia), "trivia");
    EXPECT_EQ(pathsModeName(PathsMode::catechism), "catechism");
    // Built without a store, so there is nothing to read and the default stands.
    EXPECT_EQ(PathsModeValue().mode(), PathsMode::trivia) << "trivia is the default";
}

TEST(PathProgressValues, EqualOverTheSevenFieldsWithOneHash)
{
    const PathProgress a{true, 2, 5, 6, 1, 1000, 2000};
    const PathProgress b{true, 2, 5, 6, 1, 1000, 2000};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Equal values must also agree under another seed, because hash containers pass their own.
    EXPECT_EQ(qHash(a, 7), qHash(b, 7));
    // An empty argument keeps the field as it is. Only the seventh field differs here and only the
    // first one on the next line, so equality has to look at both ends of the struct.
    EXPECT_NE(a, b.copyWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 2001));
    EXPECT_NE(a, b.copyWith(false));
    // The set relies on hash and equality together; if they disagreed, the two equal values could
    // both be kept.
    QSet<PathProgress> set{a, b};
    EXPECT_EQ(set.size(), 1);
}

// A key is the set's id, a colon and the path number. The kids' set begins with the same text as
// the set being reset, so a match on the id without the colon would wipe its progress as well.
TEST(PathProgressSplit, TakesOnlyTheSetsOwnKeysInMapOrder)
{
    PathProgressMap map;
    map.put(QStringLiteral("westminster-shorter-catechism:1"), PathProgress{true, 0, 3, 3, 1, 10, 10});
    map.put(QStringLiteral("heidelberg-catechism:1"), PathProgress{false, 1, 1, 4, 0, 0, 11});
    map.put(QStringLiteral("westminster-shorter-catechism-kids:1"), PathProgress{false, 2, 2, 4, 0, 0, 12});
    map.put(QStringLiteral("westminster-shorter-catechism:2"), PathProgress{false, 1, 0, 5, 0, 0, 13});

    const PathSetSplit split = pathProgressWithoutSet(map, QStringLiteral("westminster-shorter-catechism"));
    // Removed and kept keys both follow the order in which the map was filled, with the other
    // sets' entries standing in between.
    EXPECT_EQ(split.removed, QStringList({"westminster-shorter-catechism:1", "westminster-shorter-catechism:2"}));
    QStringList kept;
    for (const auto &[id, progress] : split.kept.entries()) {
        kept.append(id);
    }
    EXPECT_EQ(kept, QStringList({"heidelberg-catechism:1", "westminster-shorter-catechism-kids:1"}));
    EXPECT_EQ(*split.kept.find(QStringLiteral("heidelberg-catechism:1")), (PathProgress{false, 1, 1, 4, 0, 0, 11}));
    EXPECT_EQ(map.size(), 4) << "the map itself is left alone";

    // Splitting again finds nothing: the removed list is empty and the kept map equals its input,
    // so a repeated reset does no harm.
    const PathSetSplit none = pathProgressWithoutSet(split.kept, QStringLiteral("westminster-shorter-catechism"));
    EXPECT_TRUE(none.removed.isEmpty());
    EXPECT_EQ(none.kept, split.kept);
}

// The lists are compared in order, so the sequence of kinds is fixed too. Analysis is asked in
// neither language, and Spanish also leaves out topic and lexicon.
TEST(PathKinds, EnglishAsksFourKindsSpanishTwo)
{
    EXPECT_EQ(pathKindsFor(StudyLanguage::en),
        QList<PathQuestionKind>(
            {PathQuestionKind::catechism, PathQuestionKind::topic, PathQuestionKind::lexicon, PathQuestionKind::confession}));
    EXPECT_EQ(pathKindsFor(StudyLanguage::es), QList<PathQuestionKind>({PathQuestionKind::catechism, PathQuestionKind::confession}));
}

// The number is padded to two digits but never cut, so 123 stays whole. The tints repeat after
// nine paths: 1 and 10 share one, and 12 gets the tint at index 2.
TEST(PathKickerAndTint, ByNumberAndLanguage)
{
    const struct
    {
        int number;
        StudyLanguage language;
        const char *kicker;
        std::uint32_t tint;
    } cases[] = {
        {1, StudyLanguage::en, "PATH 01", 0xFF1A4FB0},
        {10, StudyLanguage::en, "PATH 10", 0xFF1A4FB0},
        {12, StudyLanguage::en, "PATH 12", 0xFF1E7A4D},
        {9, StudyLanguage::en, "PATH 09", 0xFF5B2A86},
        {1, StudyLanguage::es, "SENDA 01", 0xFF1A4FB0},
        {123, StudyLanguage::en, "PATH 123", 0xFF0E6E73},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(pathKickerText(c.number, c.language), QString::fromUtf8(c.kicker));
        EXPECT_EQ(pathTint(c.number).toArgb(), c.tint) << c.number;
    }
    // The index is the number minus one, modulo nine. For 0 that is -1, which the C++ remainder
    // leaves negative, so it has to be brought back into range as 8; -8 gives -9 and index 0.
    EXPECT_EQ(pathPaletteIndex(0), 8) << "never negative";
    EXPECT_EQ(pathPaletteIndex(-8), 0);
    // The panel: 0xFF0E0B1A 20 % toward the tint; the accent: the tint 55 % toward white.
    EXPECT_EQ(pathPanel(Color::argb(0xFF1A4FB0)).toArgb(), 0xFF101938u);
    // Opacity moves 20 % from 255 toward 0, which takes off 51 and leaves 204. In the line above,
    // red goes from 14 toward 26 by 2.4 and rounds to 16, or 0x10.
    EXPECT_EQ(pathPanel(Color::argb(0x001A4FB0)).a, 204) << "the opacity is mixed too";
    // Red goes from 26 toward 255 by 55 %, which gives 151.95 and rounds to 152, or 0x98.
    EXPECT_EQ(pathAccentOnPanel(Color::argb(0xFF1A4FB0)).toArgb(), 0xFF98B0DBu);
}

// The state chooses the sentence and the progress fills it in. A total of 0 means the question
// count is unknown, so no "of 0" is shown: a finished path falls back to its range and an active
// one to the start text.
TEST(PathMetaLine, ByStateInBothLanguages)
{
    // Field three is the number right on the first try and field four the total, hence "5 of 6
    // first try".
    const PathProgress done56{true, 0, 5, 6, 1, 50, 50};
    const PathProgress doneNoTotal{true, 0, 0, 0, 1, 50, 50};
    // A locked path names the one before it, so path 4 opens after path 3. The last row has a
    // stored position but no total, and still reads as not started.
    const struct
    {
        PathTileState state;
        int number;
        PathProgress progress;
        QString english;
        QString spanish;
    } cases[] = {
        {PathTileState::done, 2, doneNoTotal, "Complete \u00B7 " + kRange, "Completada \u00B7 " + kRange},
        {PathTileState::done, 2, done56, "Complete \u00B7 5 of 6 first try", "Completada \u00B7 5 de 6 a la primera"},
        {PathTileState::locked, 4, {}, "Opens after path 3 \u00B7 " + kRange, "Se abre tras la senda 3 \u00B7 " + kRange},
        {PathTileState::active, 3, started(2, 6), "Question 3 of 6 \u00B7 " + kRange, "Pregunta 3 de 6 \u00B7 " + kRange},
        {PathTileState::active, 3, {}, "Start here \u00B7 " + kRange, "Empieza aqu\u00ED \u00B7 " + kRange},
        {PathTileState::active, 3, started(2, 0), "Start here \u00B7 " + kRange, "Empieza aqu\u00ED \u00B7 " + kRange},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(pathMetaLine(c.state, c.number, kRange, c.progress, StudyLanguage::en), c.english);
        EXPECT_EQ(pathMetaLine(c.state, c.number, kRange, c.progress, StudyLanguage::es), c.spanish);
    }
    // Only empty progress gives the start label; a path that is under way or finished gives the
    // continue label.
    EXPECT_EQ(pathStartPillLabel({}, StudyLanguage::en), "Start");
    EXPECT_EQ(pathStartPillLabel(started(1, 6), StudyLanguage::en), "Continue");
    EXPECT_EQ(pathStartPillLabel(done56, StudyLanguage::en), "Continue");
    EXPECT_EQ(pathStartPillLabel({}, StudyLanguage::es), "Comenzar");
    EXPECT_EQ(pathStartPillLabel(started(1, 6), StudyLanguage::es), "Continuar");
}

// The two numbers are the path's own and that of the active path. Completion is enough for done;
// otherwise the path is active when the numbers match and locked when it lies beyond the active
// one.
TEST(PathTileStates, DoneActiveOrLocked)
{
    EXPECT_EQ(pathTileStateFor(PathProgress{true, 0, 1, 1, 1, 1, 1}, 1, 2), PathTileState::done);
    EXPECT_EQ(pathTileStateFor({}, 2, 2), PathTileState::active);
    EXPECT_EQ(pathTileStateFor({}, 3, 2), PathTileState::locked);
}

// The upper half is lit when the previous path is done and this one is done or active. The lower
// half is lit only when this path and the next are both done. Between a done path and the active
// one the line is therefore half lit: plain below the done tile and lit above the active one.
TEST(PathRailConnectors, LitOnlyBetweenFinishedPaths)
{
    // The outer ends take priority: the first path has no upper half and the last has no lower
    // half, whatever the other flags say.
    const struct
    {
        const char *name;
        bool done, active, previousDone, nextDone, isFirst, isLast;
        PathConnector upper, lower;
    } cases[] = {
        {"first path active", false, true, false, false, true, false, PathConnector::hidden, PathConnector::plain},
        {"active after a done path", false, true, true, false, false, false, PathConnector::lit, PathConnector::plain},
        {"done before a done path", true, false, true, true, false, false, PathConnector::lit, PathConnector::lit},
        {"done before the active path", true, false, false, false, false, false, PathConnector::plain, PathConnector::plain},
        {"locked last path", false, false, false, false, false, true, PathConnector::plain, PathConnector::hidden},
        {"locked after a done path", false, false, true, false, false, false, PathConnector::plain, PathConnector::plain},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(pathUpperConnector(c.done, c.active, c.previousDone, c.isFirst), c.upper) << c.name;
        EXPECT_EQ(pathLowerConnector(c.done, c.nextDone, c.isLast), c.lower) << c.name;
    }
}

TEST(PathsContinueCardTexts, ByMode)
{
    // The order of precedence is a complete set, then a started path, then today's finished path,
    // then a fresh start. The second line shows it: progress wins although a path was already
    // completed today.
    EXPECT_EQ(pathsContinueModeFor(true, started(2, 6), true), PathsContinueMode::setComplete);
    EXPECT_EQ(pathsContinueModeFor(false, started(2, 6), true), PathsContinueMode::resume);
    EXPECT_EQ(pathsContinueModeFor(false, {}, true), PathsContinueMode::todayDone);
    EXPECT_EQ(pathsContinueModeFor(false, {}, false), PathsContinueMode::start);

    // The fraction is the zero-based index over the total, so question 3 of 6 fills 2/6: the
    // questions behind the reader and not the current one. 9 of 6 is capped at 1.0, and a total of
    // 0 gives 0 without dividing. A complete set shows the name of the set instead of a path
    // title.
    const struct
    {
        PathsContinueMode mode;
        PathProgress progress;
        QString kicker;
        QString title;
        QString line;
        double fraction;
    } cases[] = {
        {PathsContinueMode::start, {}, "Start", "The Law", kRange, 0},
        {PathsContinueMode::resume, started(2, 6), "Continue", "The Law", "Question 3 of 6", 2.0 / 6.0},
        {PathsContinueMode::resume, started(2, 0), "Continue", "The Law", kRange, 0},
        {PathsContinueMode::resume, started(9, 6), "Continue", "The Law", "Question 10 of 6", 1.0},
        {PathsContinueMode::todayDone, {}, "Today\u2019s path done", "The Law", "Next up \u00B7 " + kRange + " \u00B7 whenever you like",
            0},
        {PathsContinueMode::setComplete, {}, "Set complete", "Westminster Shorter Catechism",
            "Every path walked. Replay any path, or pick another catechism in Customize.", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(pathsContinueKicker(c.mode, StudyLanguage::en), c.kicker);
        EXPECT_EQ(pathsContinueTitle(c.mode, QStringLiteral("The Law"), QStringLiteral("Westminster Shorter Catechism")), c.title);
        EXPECT_EQ(pathsContinueSecondLine(c.mode, kRange, c.progress, StudyLanguage::en), c.line);
        EXPECT_DOUBLE_EQ(pathsContinueFraction(c.progress), c.fraction);
    }
    EXPECT_EQ(pathsContinueKicker(PathsContinueMode::todayDone, StudyLanguage::es), "Senda de hoy completada");
    EXPECT_EQ(pathsContinueKicker(PathsContinueMode::setComplete, StudyLanguage::es), "Catecismo completado");
    // The Spanish line is built from the same parts, with the range label passed through
    // untranslated.
    EXPECT_EQ(pathsContinueSecondLine(PathsContinueMode::todayDone, kRange, {}, StudyLanguage::es),
        "Siguiente \u00B7 " + kRange + " \u00B7 cuando quieras");
    EXPECT_EQ(pathsContinueSecondLine(PathsContinueMode::resume, kRange, started(2, 6), StudyLanguage::es), "Pregunta 3 de 6");
}

// Checked in this order: not loaded, set complete, active path started, done today, and last the
// plain path line. A case that is moved ahead of another changes what readers see when several
// apply.
TEST(PathsDevotionalLineTexts, TheFirstCaseThatApplies)
{
    const PathsDevotionalInput base{true, false, 3, QStringLiteral("The Law"), {}, false};
    // Works on a copy of the base, so each row states only what differs from a loaded, unstarted
    // path 3 and no row affects the next.
    auto with = [&](auto change) {
        PathsDevotionalInput input = base;
        change(input);
        return input;
    };
    const struct
    {
        PathsDevotionalInput input;
        QString english;
        QString spanish;
    } cases[] = {
        {with([](auto &i) { i.loaded = false; }), "Short quizzes on the catechism, one path at a time.",
            "Cuestionarios breves sobre el catecismo, una senda a la vez."},
        {with([](auto &i) {
             i.setComplete = true;
             i.completedToday = true;
         }),
            "Set complete \u00B7 pick another catechism", "Catecismo completado \u00B7 elige otro"},
        {with([](auto &i) { i.completedToday = true; }), "Today\u2019s path done \u00B7 next: The Law",
            "Senda de hoy completada \u00B7 siguiente: The Law"},
        {base, "Path 3 \u00B7 The Law", "Senda 3 \u00B7 The Law"},
        {with([](auto &i) { i.activeProgress = started(2, 0); }), "The Law \u00B7 pick up where you left off",
            "The Law \u00B7 retoma donde lo dejaste"},
        {with([](auto &i) {
             i.activeProgress = started(2, 6);
             i.completedToday = true;
         }),
            "The Law \u00B7 question 3 of 6", "The Law \u00B7 pregunta 3 de 6"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(pathsDevotionalLine(c.input, StudyLanguage::en), c.english);
        EXPECT_EQ(pathsDevotionalLine(c.input, StudyLanguage::es), c.spanish);
    }
}

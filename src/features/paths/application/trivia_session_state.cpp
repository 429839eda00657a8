/*
 * Moves one quiz round through its states and derives from them what the screen draws. dealt()
 * fills the round, then pick(), check() and advance() repeat for each question until advance()
 * answers completed. The scene queries all read through shownScene(), so they agree on which
 * palette's scene counts. The free functions at the end hold no state: they work out the next
 * chapter, the passage and the title from their arguments.
 */
#include "features/paths/application/trivia_session_state.h"

#include "constants/bible_translations.h"
#include "features/paths/domain/trivia_levels.h"

#include <algorithm>

TriviaSessionState::TriviaSessionState(TriviaPlayRequest request_, qint64 seed)
    : request(std::move(request_))
    , roundSeed(seed)
{ }

const TriviaQuestion *TriviaSessionState::current() const
{
    // Null until the first deal, while the list is still empty. The pointer leads into
    // `questions`, so it must not be kept across dealt(), which replaces that list.
    return index >= 0 && index < questions.size() ? &questions[index] : nullptr;
}

void TriviaSessionState::dealt(
    QList<TriviaQuestion> round, std::optional<TriviaPlayRequest> next, std::optional<SceneSpec> light, std::optional<SceneSpec> dark)
{
    questions = std::move(round);
    nextChapter = std::move(next);
    index = 0;
    correct = 0;
    // The pulse is cleared below but pulseSequence is not, so the first pulse of a new round
    // carries a number no earlier pulse had.
    picked.reset();
    checked = false;
    missedIds.clear();
    complete = false;
    loading = false;
    lightScene = std::move(light);
    darkScene = std::move(dark);
    sceneState = SceneState();
    pulse.reset();
    answerMarks.clear();
    fallbackKeywords.clear();
}

bool TriviaSessionState::pick(const QString &option)
{
    // After the check the score and the mark are already counted from this pick; a change now
    // would leave them describing another option.
    if (checked) {
        return false;
    }
    picked = option;
    return true;
}

std::optional<bool> TriviaSessionState::check()
{
    const TriviaQuestion *question = current();
    // The `checked` test keeps a second press from counting the same answer twice; advance() or
    // dealt() clears it.
    if (!picked || checked || !question) {
        return std::nullopt;
    }
    const bool right = *picked == question->answer;
    checked = true;
    if (right) {
        ++correct;
    } else {
        missedIds.append(question->id);
    }
    // One mark per checked question, in the order asked, right or wrong; `correct` and `missedIds`
    // split the same answers between them.
    answerMarks.append(right);
    sceneState = sceneState.recordAnswer(right, int(questions.size()));
    // Raised before the pulse is built, so two right answers in a row differ: same kind, but
    // sequence 1 and then 2.
    ++pulseSequence;
    pulse = ScenePulse{right ? ScenePulseKind::correct : ScenePulseKind::wrong, pulseSequence};
    return right;
}

TriviaAdvance TriviaSessionState::advance()
{
    // Two clicks of "Finish" can land before the completion view replaces the bar: the
    // round completes once.
    if (complete) {
        return TriviaAdvance::ignored;
    }
    // Does not ask whether the question was checked; the caller sees to that, or the question
    // passes with no mark. With 3 questions, index 0 and 1 move on and index 2 completes. An empty
    // round completes at once.
    if (index + 1 < questions.size()) {
        ++index;
        picked.reset();
        checked = false;
        return TriviaAdvance::moved;
    }
    complete = true;
    return TriviaAdvance::completed;
}

void TriviaSessionState::again(qint64 seed)
{
    // The finished round's questions, score and `complete` stay until dealt() replaces them;
    // `loading` alone already hides the footer.
    loading = true;
    roundSeed = seed;
}

const std::optional<SceneSpec> &TriviaSessionState::shownScene(bool darkPalette) const
{
    return darkPalette ? darkScene : lightScene;
}

bool TriviaSessionState::hasForeground(bool darkPalette) const
{
    const std::optional<SceneSpec> &scene = shownScene(darkPalette);
    return scene && scene->background.has_value();
}

bool TriviaSessionState::overLightScene(bool darkPalette) const
{
    const std::optional<SceneSpec> &scene = shownScene(darkPalette);
    // Any tone but dark counts as light. With no scene the answer is false, so false does not mean
    // that a dark scene is shown.
    return scene && scene->tone != SceneTone::dark;
}

QuizProgressTints TriviaSessionState::progressTints(bool darkPalette) const
{
    const std::optional<SceneSpec> &scene = shownScene(darkPalette);
    return scene && scene->tone == SceneTone::dark ? QuizProgressTints::darkScene() : QuizProgressTints::standard();
}

std::optional<TriviaCheckColours> TriviaSessionState::checkColours(bool darkPalette) const
{
    // Asked first, so a scene with its own background gets these colours whatever its tone. A dark
    // scene without a background falls through both tests and ends with none, as no scene does.
    if (hasForeground(darkPalette)) {
        return TriviaCheckColours{Color::argb(0xD1283242), Color::argb(0xFFA9A08E), Color::argb(0x38D6CDB8)};
    }
    if (overLightScene(darkPalette)) {
        return TriviaCheckColours{Color::argb(0xFFE9E2D0), Color::argb(0xFF7A6F58), Color::argb(0xFFD0C7AE)};
    }
    return std::nullopt;
}

std::optional<TriviaSceneCompletion> TriviaSessionState::sceneCompletion(bool darkPalette) const
{
    return showsScene(darkPalette) ? std::optional<TriviaSceneCompletion>(TriviaSceneCompletion{}) : std::nullopt;
}

bool TriviaSessionState::showsFooter() const
{
    return !loading && !questions.isEmpty() && !complete;
}

std::optional<TriviaPlayRequest> triviaNextChapter(const TriviaPlayRequest &request, const TriviaIndex &index, const QStringList &canon)
{
    if (request.scope != TriviaScopeKind::chapter || !request.book) {
        return std::nullopt;
    }
    const qsizetype start = canon.indexOf(*request.book);
    if (start < 0) {
        return std::nullopt;
    }
    // Starts in the request's own book, where only higher chapters count; in later books the first
    // listed one does. With 1, 3 and 5 listed, a round on 3 leads to 5, and a round on 5 goes on
    // to the next book.
    for (qsizetype b = start; b < canon.size(); ++b) {
        QList<int> chapters = index.chapterNumbersOf(canon[b]);
        // The loop returns the first match, so ascending order is what makes it the nearest
        // chapter.
        std::sort(chapters.begin(), chapters.end());
        for (int chapter : chapters) {
            if (b > start || chapter > request.chapter.value_or(0)) {
                TriviaPlayRequest next;
                next.scope = TriviaScopeKind::chapter;
                next.book = canon[b];
                next.chapter = chapter;
                next.level = TriviaLevel::ramp;
                next.count = 0;
                return next;
            }
        }
    }
    return std::nullopt;
}

QString triviaWhyTranslationId(const QString &translationId)
{
    const BibleTranslation *entry = translationById(translationId);
    // An id that finds no entry is returned unchanged.
    if (entry && isReadOnline(*entry)) {
        return QStringLiteral("kjv");
    }
    return translationId;
}

QuizVerseRef triviaWhyVerseRef(const TriviaQuestion &question)
{
    QuizVerseRef ref;
    ref.book = question.book;
    ref.chapter = question.chapter;
    ref.verse = question.verses.isEmpty() ? 1 : question.verses.first();
    const int last = question.verses.isEmpty() ? ref.verse : question.verses.last();
    // Verses 4, 5, 9 give 4 to 9, the gap included; 16, 14 give 16 to 16, so the range never runs
    // backwards.
    ref.endVerse = last >= ref.verse ? last : ref.verse;
    return ref;
}

QString triviaRoundTitle(const TriviaPlayRequest &request, const QString &bookName, StudyLanguage language)
{
    switch (request.scope) {
    case TriviaScopeKind::chapter:
        return bookName + QLatin1Char(' ') + QString::number(request.chapter.value_or(1));
    case TriviaScopeKind::missed:
        return triviaScopeLabel(request.scope, language);
    default:
        return triviaScopeLabel(request.scope, language) + QStringLiteral(" · ") + triviaLevelLabel(request.level, language);
    }
}

/*
 * Turns the state of a trivia session into its views: the top row and, below it, one body at a
 * time. rebuildBody tests loading first, then no questions, then complete, and otherwise shows the
 * current question. m_bodyKey names the body on show, so a call that finds the same key keeps the
 * widget and whatever it holds. A question's body is made bare and then filled by refreshQuestion,
 * which also carries later picks and checks into the kept view. Button callbacks lead back to the
 * screen's own actions.
 */
#include "constants/bible_books.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/living_scene/application/scene_keywords.h"
#include "features/paths/presentation/screens/trivia_session_screen.h"
#include "features/paths/presentation/widgets/quiz_session_chrome.h"
#include "features/paths/presentation/widgets/trivia_complete_view.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"
#include "l10n/quiz_strings.h"
#include "services/bible_canon.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Fixed keys for the two bodies without a question or result. The other keys start with
// "complete#" or "question#", so keys of different kinds can't match.
const QString kTriviaSessionLoadingKey = QStringLiteral("loading");
const QString kTriviaSessionEmptyKey = QStringLiteral("empty");

} // namespace

QString TriviaSessionScreen::bookName(const QString &bookId) const
{
    return bookNameIn(language(), bookId, m_deps.canon->nameOf(bookId));
}

QString TriviaSessionScreen::title() const
{
    return triviaRoundTitle(m_state.request, bookName(m_state.request.book.value_or(QString())), language());
}

void TriviaSessionScreen::rebuildTopRow()
{
    const bool es = language() == StudyLanguage::es;
    QuizSessionTopRowInputs inputs;
    inputs.title = (es ? QStringLiteral("Trivia bíblica · ") : QStringLiteral("Bible trivia · ")) + title();
    inputs.streak = m_deps.streak->currentStreak();
    inputs.foreground = foreground();
    // The taps go into the inputs before the row is made from them; on the early return below they
    // are dropped with the inputs, and the old row keeps its own.
    setQuizSessionTopRowTaps(
        inputs, this, [this] { closeScreen(); }, m_deps.streak, QStringLiteral("TriviaSession"));
    // The row is kept while title, streak and the presence of a foreground are unchanged. The key
    // joins them with '#': a streak of 3 with a foreground ends in "#3#1".
    if (m_topRow && m_topRow->titleLabel()
        && m_topRow->property("inputsKey").toString()
            == inputs.title + QLatin1Char('#') + QString::number(inputs.streak) + QLatin1Char('#')
                + QString::number(inputs.foreground != nullptr)) {
        return;
    }
    auto *row = new QuizSessionTopRow(inputs);
    row->setProperty("inputsKey",
        inputs.title + QLatin1Char('#') + QString::number(inputs.streak) + QLatin1Char('#')
            + QString::number(inputs.foreground != nullptr));
    if (m_topRow) {
        m_topHolder->removeWidget(m_topRow);
        // Out of the layout but not yet deleted, the old row would still be drawn over the new
        // one, so it is hidden. deleteLater lets a tap inside it that led here return first.
        m_topRow->hide();
        m_topRow->deleteLater();
    }
    m_topRow = row;
    m_topHolder->addWidget(row);
}

void TriviaSessionScreen::setBody(QWidget *view, const QString &key)
{
    // The old view may be the one whose tap asked for this change: it goes once the tap has
    // returned.
    retireLaidContent(m_bodyHolder, m_body);
    m_body = view;
    // Key and body change together; rebuildBody trusts the key alone to tell what is on show.
    m_bodyKey = key;
    if (view) {
        m_bodyHolder->addWidget(view, 1);
    }
}

void TriviaSessionScreen::rebuildBody()
{
    if (m_state.loading) {
        if (m_bodyKey != kTriviaSessionLoadingKey) {
            auto *holder = new QWidget;
            auto *centre = new QVBoxLayout(holder);
            centre->addWidget(new CircularProgress(36, 3, nullptr, m_deps.ticker), 0, Qt::AlignCenter);
            setBody(holder, kTriviaSessionLoadingKey);
        }
        return;
    }
    if (m_state.questions.isEmpty()) {
        if (m_bodyKey != kTriviaSessionEmptyKey) {
            const bool es = language() == StudyLanguage::es;
            const bool missed = m_state.request.scope == TriviaScopeKind::missed;
            const QString text = missed
                ? (es ? QStringLiteral("Nada que repasar. Bien leído.") : QStringLiteral("Nothing missed to review. Well read."))
                : (es ? QStringLiteral("Aún no hay preguntas aquí.") : QStringLiteral("No questions here yet."));
            QWidget *message = ViewFactory<QuizRoundMessageView>::make(text, nullptr);
            // The factory may give no view, and a plain label then carries the text. Name and
            // property are set on whichever widget results.
            if (!message) {
                message = new QLabel(text);
            }
            message->setObjectName(QStringLiteral("TriviaSessionMessage"));
            message->setProperty("message", text);
            m_message = message;
            setBody(message, kTriviaSessionEmptyKey);
        }
        return;
    }
    if (m_state.complete) {
        // The seed is part of the key, so the result of a round with another seed gets a view of
        // its own.
        const QString key = QStringLiteral("complete#") + QString::number(m_state.roundSeed);
        if (m_bodyKey != key) {
            setBody(makeCompleteBody(), key);
        }
        return;
    }
    const QString key = QStringLiteral("question#") + questionKey();
    if (m_bodyKey != key) {
        setBody(makeQuestionBody(), key);
    }
    // Runs for a kept body too, as this is how a pick or a check reaches the view without a new
    // widget.
    refreshQuestion();
}

QWidget *TriviaSessionScreen::makeQuestionBody()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 4, 20, 8);
    column->setSpacing(10);
    m_strip = ViewFactory<QuizRoundProgressView>::make(m_deps.ticker, nullptr);
    if (m_strip.widget) {
        column->addWidget(m_strip.widget);
    }
    m_counter = new QLabel;
    m_counter->setObjectName(QStringLiteral("TriviaSessionCounter"));
    m_counter->setFont(fontPx(12));
    column->addWidget(m_counter);

    // Dereferenced without a test: rebuildBody comes here only with questions present and the
    // round not complete.
    const TriviaQuestion &question = *m_state.current();
    TriviaQuestionViewInputs inputs;
    inputs.question = question;
    // The options are drawn once per body, from a number that differs for each question of the
    // round: seed 100 at index 2 gives 102. refreshQuestion copies them along, so they stay put
    // while the reader answers.
    inputs.options = question.options(m_state.roundSeed + m_state.index);
    inputs.bookName = bookName(question.book);
    inputs.ticker = m_deps.ticker;
    m_question = new TriviaQuestionView(std::move(inputs));
    column->addWidget(m_question, 1);
    return body;
}

void TriviaSessionScreen::refreshQuestion()
{
    const TriviaQuestion *question = m_state.current();
    if (!question || !m_question || m_state.complete) {
        return;
    }
    const SceneForeground *ink = foreground();
    const bool dark = darkPalette();
    if (m_strip.update) {
        // Left empty unless the scene is shown, so the strip can tell "no marks" from a list of
        // answers.
        std::optional<QList<bool>> marks;
        if (m_state.showsScene(dark)) {
            marks = m_state.answerMarks;
        }
        m_strip.update(int(m_state.questions.size()), m_state.index, marks, m_state.progressTints(dark));
    }
    if (m_counter) {
        m_counter->setText(QuizStrings::forLanguage(language()).questionCount(m_state.index + 1, int(m_state.questions.size())));
        setTextColor(m_counter, ink ? ink->textMuted : AppColors::textMuted());
    }
    // Starts from the view's present inputs, so question, options, book name and ticker carry over
    // and only what an answer or the palette can change is set again.
    TriviaQuestionViewInputs inputs = m_question->inputs();
    inputs.picked = m_state.picked;
    inputs.revealed = m_state.checked;
    inputs.showAnswerPanel = false;
    inputs.foreground = ink;
    QPointer<TriviaSessionScreen> self = this;
    inputs.onPick = [self](const QString &option) {
        if (self) {
            self->pick(option);
        }
    };
    // The question's own keyword comes first; the fallback stored under its id is looked up only
    // when there is none.
    std::optional<KeywordMatch> keyword = keywordForQuestion(*question);
    if (!keyword) {
        if (auto found = m_state.fallbackKeywords.constFind(question->id); found != m_state.fallbackKeywords.constEnd()) {
            keyword = *found;
        }
    }
    // The copied inputs may still hold an earlier keyword, so both fields are emptied before being
    // filled as a pair.
    inputs.keyword.reset();
    inputs.keywordReference.reset();
    if (keyword) {
        inputs.keyword = keyword->word;
        inputs.keywordReference
            = keywordReference(question->book, question->chapter, keyword->verse, bookAbbrIn(language(), question->book));
    }
    m_question->setInputs(std::move(inputs));
}

QWidget *TriviaSessionScreen::makeCompleteBody()
{
    TriviaCompleteViewInputs inputs;
    inputs.title = title();
    inputs.correct = m_state.correct;
    inputs.total = int(m_state.questions.size());
    inputs.isChapter = m_state.isChapterRound();
    QPointer<TriviaSessionScreen> self = this;
    inputs.onAgain = [self] {
        if (self) {
            fireAndForget(self->again(), QStringLiteral("TriviaSession"));
        }
    };
    inputs.onDone = [self] {
        if (self) {
            self->closeScreen();
        }
    };
    // Label and action are set together, and only when the next round names a chapter; "Genesis"
    // and chapter 4 give "Genesis 4".
    if (m_state.isChapterRound() && m_state.nextChapter && m_state.nextChapter->chapter) {
        inputs.nextLabel
            = bookName(m_state.nextChapter->book.value_or(QString())) + QLatin1Char(' ') + QString::number(*m_state.nextChapter->chapter);
        inputs.onNext = [self] {
            if (self) {
                self->startNext();
            }
        };
    }
    if (m_state.offersReview()) {
        inputs.onReviewMissed = [self] {
            if (self) {
                self->reviewMissed();
            }
        };
    }
    // Read once, while the view is made: rebuildBody doesn't refresh a result that is already on
    // show.
    inputs.completion = m_state.sceneCompletion(darkPalette());
    inputs.foreground = foreground();
    m_complete = new TriviaCompleteView(std::move(inputs));
    return m_complete;
}

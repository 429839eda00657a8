/*
 * Chooses and swaps what a path session shows. rebuild() refreshes the top row, then picks a
 * spinner, a message, the completion view or the current question from the session's state. Each
 * body has a key and is replaced only when the key differs, so a repeated rebuild() with the same
 * state keeps the view on screen. Question views report to grade(), which moves the index and
 * calls rebuild() again. sources() gathers what the run's questions are built from.
 */
#include "constants/bible_translations.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/presentation/screens/path_session_screen.h"
#include "features/paths/presentation/widgets/path_analysis_question_view.h"
#include "features/paths/presentation/widgets/path_complete_view.h"
#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"
#include "l10n/paths_strings.h"
#include "l10n/quiz_strings.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/translation_store.h"
#include "services/preferences/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/study_language_scope.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The verse and translation come in by value: the coroutine's frame then owns them while getVerse
// is awaited, after the caller's own variables may be gone.
Task<QString> pathSessionVerseText(TopicVerseRef verse, QString translationId)
{
    co_return co_await BibleJsonService::instance().getVerse(verse.bookId, verse.chapter, verse.verse, translationId);
}

} // namespace

PathQuestionSources PathSessionScreen::sources(StudyLanguage language) const
{
    // An injected function supplies the whole set of sources; nothing from the app's stores is
    // mixed in.
    if (m_deps.sources) {
        return m_deps.sources(language);
    }
    AppStores &stores = AppStores::instance();
    PathQuestionSources sources;
    sources.topics = stores.study().currentSnapshot().topics;
    sources.translationId = resolveAnalysisTranslation(stores.translations().translationId());
    const QString translation = sources.translationId;
    // The lambda keeps its own copy of the translation id, since it can be called long after this
    // method has returned. The whole run therefore reads verses in the translation found here.
    sources.verseText = [translation](TopicVerseRef verse) { return pathSessionVerseText(std::move(verse), translation); };
    sources.confessionId = pathsConfessionDocumentId(stores.widgetPreferences().confessionSourceId());
    sources.language = language;
    return sources;
}

void PathSessionScreen::startNext()
{
    // On the last path there is no next one and the call does nothing. For set "abc" and next
    // index 4 the location is /paths/abc/4.
    if (m_nextPath) {
        replaceWith(QStringLiteral("/paths/") + m_setId + QLatin1Char('/') + QString::number(m_nextPath->index));
    }
}

void PathSessionScreen::rebuildTopRow()
{
    const PathsStrings &strings = PathsStrings::forLanguage(language());
    QuizSessionTopRowInputs inputs;
    inputs.title = m_path ? strings.sessionTitle(m_path->index, m_path->title) : strings.title;
    inputs.streak = m_deps.streak->currentStreak();
    // The key joins the two values the row shows, so a title "Path 3" with a streak of 5 gives
    // "Path 3#5". This method runs on every rebuild and every streak change, and an equal key
    // leaves the row alone.
    const QString key = inputs.title + QLatin1Char('#') + QString::number(inputs.streak);
    if (m_topRow && key == m_topKey) {
        return;
    }
    setQuizSessionTopRowTaps(
        inputs, this, [this] { closeScreen(); }, m_deps.streak, QStringLiteral("PathSession"));
    auto *row = new QuizSessionTopRow(inputs);
    if (m_topRow) {
        m_topHolder->removeWidget(m_topRow);
        // The tap being handled may belong to the old row, so it is hidden at once but deleted
        // only when control is back in the event loop.
        m_topRow->hide();
        m_topRow->deleteLater();
    }
    m_topRow = row;
    m_topKey = key;
    m_topHolder->addWidget(row);
}

void PathSessionScreen::setBody(QWidget *view, const QString &key)
{
    // The old view may be the one whose tap asked for this change: it goes once the tap has
    // returned.
    retireLaidContent(m_bodyHolder, m_body);
    m_body = view;
    m_bodyKey = key;
    m_bodyHolder->addWidget(view, 1);
}

void PathSessionScreen::rebuild()
{
    const StudyLanguage language = this->language();
    StudyLanguageScope::set(this, language);
    rebuildTopRow();
    const PathsStrings &strings = PathsStrings::forLanguage(language);
    const int bottom = int(safeAreaInsets(this).bottom() + 8);
    // Gives side margins and room for the bottom inset, so an inset of 34 leaves 42 below.
    // Question pages are passed to setBody() without this frame and set their own margins.
    auto framed = [bottom](QWidget *inner) {
        auto *holder = new QWidget;
        auto *box = new QVBoxLayout(holder);
        box->setContentsMargins(20, 0, 20, bottom);
        box->addWidget(inner, 1);
        return holder;
    };
    auto message = [&](const QString &text) {
        // The text is part of the key: the same message stays in place, while a different one
        // replaces it.
        if (m_bodyKey == QStringLiteral("message#") + text) {
            return;
        }
        QWidget *view = ViewFactory<QuizRoundMessageView>::make(text, nullptr);
        // The factory may give no view; a plain label then carries the text.
        if (!view) {
            view = new QLabel(text);
        }
        m_messageText = text;
        setBody(framed(view), QStringLiteral("message#") + text);
    };
    // The order of these tests matters. Loading hides everything else, and the empty run must be
    // caught before the completion test, where 0 >= 0 would show a run without questions as
    // finished.
    if (m_loading) {
        if (m_bodyKey != QLatin1String("loading")) {
            auto *spinner = new QWidget;
            auto *centre = new QVBoxLayout(spinner);
            centre->addWidget(new CircularProgress(36, 3, nullptr, m_deps.ticker), 0, Qt::AlignCenter);
            setBody(framed(spinner), QStringLiteral("loading"));
        }
        return;
    }
    if (m_error || !m_path) {
        // A missing path without an error of its own falls back to the general message.
        message(m_error.value_or(strings.pathNotBuilt));
        return;
    }
    if (m_questions.isEmpty()) {
        message(strings.nothingToAsk);
        return;
    }
    m_messageText.clear();
    if (m_questionIndex >= m_questions.size()) {
        // The key is constant, so the completion is built once and keeps the score and next path
        // copied into it at that moment.
        const QString key = QStringLiteral("complete");
        if (m_bodyKey != key) {
            PathCompleteViewInputs inputs;
            inputs.path = *m_path;
            inputs.correct = m_correct;
            inputs.total = int(m_questions.size());
            inputs.nextPath = m_nextPath;
            // The callbacks can outlive the screen, so they hold a guarded pointer and test it
            // before each use.
            QPointer<PathSessionScreen> self = this;
            inputs.onStartNext = [self] {
                if (self) {
                    self->startNext();
                }
            };
            inputs.onBack = [self] {
                if (self) {
                    self->closeScreen();
                }
            };
            setBody(framed(new PathCompleteView(std::move(inputs))), key);
        }
        return;
    }
    const PathQuestion &question = m_questions[m_questionIndex];
    // Kinds other than analysis add the index to the key, so two questions that share an id, say
    // at 1 and 4, each get a fresh view.
    const QString key = question.kind == PathQuestionKind::analysis
        ? question.id() + QLatin1Char('#') + pathId()
        : question.id() + QLatin1Char('#') + pathId() + QLatin1Char('#') + QString::number(m_questionIndex);
    if (m_bodyKey == key) {
        return;
    }
    setBody(makeQuestionView(), key);
}

QWidget *PathSessionScreen::makeQuestionView()
{
    const StudyLanguage language = this->language();
    // A copy, because the callbacks below hold the question until an answer comes, independent of
    // m_questions.
    const PathQuestion question = m_questions[m_questionIndex];
    const int count = int(m_questions.size());
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *top = new QVBoxLayout;
    top->setContentsMargins(20, 4, 20, 0);
    top->setSpacing(10);
    QuizRoundProgressView::Strip strip = ViewFactory<QuizRoundProgressView>::make(m_deps.ticker, nullptr);
    if (strip.widget) {
        strip.update(count, m_questionIndex, std::nullopt, QuizProgressTints::standard());
        top->addWidget(strip.widget);
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    // The chip and the counter belong to the page. The members are guarded pointers, so they turn
    // null once the page is deleted.
    m_chip = new QLabel(pathQuestionKindLabel(question.kind, language).toUpper());
    m_chip->setObjectName(QStringLiteral("PathSessionKindChip"));
    m_chip->setFont(fontPx(10.5, QFont::Bold));
    const QColor accent = toQColor(AppColors::accent());
    // The text takes the full accent and the background the same colour at alpha 36 of 255, about
    // 14 percent.
    m_chip->setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(%2, %3, %4, 36); border-radius: 6px; padding: 3px 8px; }")
                              .arg(accent.name())
                              .arg(accent.red())
                              .arg(accent.green())
                              .arg(accent.blue()));
    row->addWidget(m_chip);
    // The index counts from 0 and the label from 1: index 1 in a run of 6 reads as question 2 of
    // 6.
    m_counter = new QLabel(QuizStrings::forLanguage(language).questionCount(m_questionIndex + 1, count));
    m_counter->setObjectName(QStringLiteral("PathSessionCounter"));
    m_counter->setFont(fontPx(12));
    setTextColor(m_counter, AppColors::textMuted());
    row->addWidget(m_counter);
    row->addStretch(1);
    top->addLayout(row);
    column->addLayout(top);

    QPointer<PathSessionScreen> self = this;
    QWidget *view = nullptr;
    // The board has one callback for each outcome, so the result is fixed here; the sentence view
    // below passes its own result to a single callback.
    if (question.kind == PathQuestionKind::analysis) {
        view = new PathAnalysisQuestionView(
            question.link.value_or(QString()), language,
            [self, question] {
                if (self) {
                    fireAndForget(self->grade(question, true), QStringLiteral("PathSession"));
                }
            },
            [self, question] {
                if (self) {
                    fireAndForget(self->grade(question, false), QStringLiteral("PathSession"));
                }
            });
    } else {
        // With 6 questions this is true at index 5, where 5 + 1 reaches the count.
        const bool last = m_questionIndex + 1 >= count;
        view = ViewFactory<SentenceQuizView>::make(
            question.card, question.exercise, last, language,
            [self, question](bool correct) {
                if (self) {
                    fireAndForget(self->grade(question, correct), QStringLiteral("PathSession"));
                }
            },
            m_deps.ticker, nullptr);
        if (view) {
            view->setProperty("lastQuestion", last);
        }
    }
    if (view) {
        column->addWidget(view, 1);
    }
    return page;
}

/*
 * Keeps the strip under the question in step with m_state: nothing, the "Check" button, or the
 * result bar once the answer is checked. rebuildFooter() runs on each rebuild of the page but
 * replaces the widget only when its key changes, so an ordinary pick keeps the same button.
 * setFooter() does the swap and remembers the key, and the controls call back into check(),
 * openWhy() and advance().
 */
#include "features/paths/presentation/screens/trivia_session_screen.h"
#include "features/paths/presentation/widgets/trivia_why_sheet.h"
#include "shared/widgets/quiz_result_bar.h"
#include "shared/widgets/safe_area.h"
#include "utils/async.h"

#include <QVBoxLayout>

// Swaps the footer; a null view just removes it. The old one is hidden at once but deleted later,
// because the swap can be started by a tap on a button inside it.
void TriviaSessionScreen::setFooter(QWidget *view, const QString &key)
{
    if (m_footer) {
        m_footerHolder->removeWidget(m_footer);
        m_footer->hide();
        m_footer->deleteLater();
    }
    m_footer = view;
    m_footerKey = key;
    if (view) {
        m_footerHolder->addWidget(view);
    }
}

void TriviaSessionScreen::rebuildFooter()
{
    if (!m_state.showsFooter()) {
        if (m_footer) {
            setFooter(nullptr, QString());
        }
        return;
    }
    const bool es = language() == StudyLanguage::es;
    const SceneForeground *ink = foreground();
    QPointer<TriviaSessionScreen> self = this;
    if (!m_state.checked) {
        // For question q7 with seed 1000 at index 0 the key is "check#q7#1000#0", and after the
        // check "bar#q7#1000#0", so checking forces a new footer.
        const QString key = QStringLiteral("check#") + questionKey();
        if (m_footerKey != key) {
            QuizPushButton::Options options;
            options.height = kCheckHeight;
            if (const std::optional<TriviaCheckColours> colours = m_state.checkColours(darkPalette())) {
                options.disabledFill = colours->fill;
                options.disabledLabel = colours->ink;
                options.disabledBorder = colours->border;
            }
            auto *holder = new QWidget;
            auto *box = new QVBoxLayout(holder);
            // With a bottom inset of 34 the margin is 46; the body gives up its own bottom margin
            // while a footer shows.
            box->setContentsMargins(20, 0, 20, int(safeAreaInsets(this).bottom() + 12));
            m_check = new QuizPushButton(es ? QStringLiteral("Comprobar") : QStringLiteral("Check"), kCheckGreen, nullptr, options);
            m_check->setObjectName(QStringLiteral("TriviaSessionCheck"));
            box->addWidget(m_check);
            setFooter(holder, key);
        }
        // Enabled only while an option is picked.
        if (m_check) {
            // Set outside the key test, because a pick changes the handler but not the key. An
            // empty function disables the button.
            m_check->setOnTap(m_state.picked ? std::function<void()>([self] {
                if (self) {
                    fireAndForget(self->check(), QStringLiteral("TriviaSession"));
                }
            })
                                             : std::function<void()>());
        }
        return;
    }
    const QString key = QStringLiteral("bar#") + questionKey();
    if (m_footerKey == key) {
        return;
    }
    const TriviaQuestion &question = *m_state.current();
    QuizResultBar::Options options;
    options.correct = m_state.picked && *m_state.picked == question.answer;
    options.answer = question.answer;
    // In a round of five, index 4 is the last: 4 + 1 reaches 5.
    options.lastQuestion = m_state.index + 1 >= m_state.questions.size();
    options.docked = true;
    options.onWhy = [self] {
        if (self) {
            fireAndForget(self->openWhy(), QStringLiteral("TriviaSession"));
        }
    };
    options.onContinue = [self] {
        if (self) {
            fireAndForget(self->advance(), QStringLiteral("TriviaSession"));
        }
    };
    // Over a scene the bar takes fixed colours; without one it keeps its own defaults.
    if (ink) {
        options.surfaceColor = kSceneBarSurface;
        options.answerColor = kSceneBarAnswer;
    }
    m_resultBar = new QuizResultBar(std::move(options), nullptr, m_deps.ticker);
    m_resultBar->setObjectName(QStringLiteral("TriviaSessionResultBar"));
    setFooter(m_resultBar, key);
}

Task<> TriviaSessionScreen::openWhy()
{
    const TriviaQuestion *question = m_state.current();
    if (!question) {
        co_return;
    }
    auto showing = showTriviaWhySheet(this, *question, whyTranslationId());
    co_await showing;
}

/*
 * Gathers what the sheet shows, the answer, an optional explanation widget, the verse reference
 * and the translation, and hands it to the installed view. The returned task ends together with
 * the view's task.
 */
#include "features/paths/presentation/widgets/trivia_why_sheet.h"

#include "features/paths/application/trivia_session_state.h"
#include "features/review/application/quiz_why_evidence.h"
#include "models/trivia_question.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/feature_views/review_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The holder is made without a parent and is passed on to the view. Escaping keeps a "<" in the
// explanation as text instead of starting a tag.
QWidget *triviaWhyExplanation(const QString &text)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 8, 0, 0);
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("TriviaWhyExplanation"));
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    label->setFont(fontPx(14.5));
    // The sheet's line height of 1.5 in rich text, the text escaped.
    label->setText(QStringLiteral("<div style=\"line-height:150%\">") + text.toHtmlEscaped() + QStringLiteral("</div>"));
    setTextColor(label, AppColors::textSecondary());
    column->addWidget(label);
    return holder;
}

} // namespace

// The question and the translation are taken by value, so the coroutine owns them while it is
// suspended.
Task<> showTriviaWhySheet(QWidget *context, TriviaQuestion question, QString translationId)
{
    // With no view installed the task completes at once and shows nothing.
    if (!ViewFactory<QuizWhySheetView>::installed()) {
        co_return;
    }
    QuizWhySource source;
    source.verses = {triviaWhyVerseRef(question)};
    QWidget *explanation = question.explanation.isEmpty() ? nullptr : triviaWhyExplanation(question.explanation);
    auto showing = ViewFactory<QuizWhySheetView>::make(
        context, question.answer, explanation, std::move(source), std::optional<QString>(translationId));
    co_await showing;
}

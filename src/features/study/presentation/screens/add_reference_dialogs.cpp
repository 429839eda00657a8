/*
 * Shows two small alerts that share one body widget: an error with a Close link, and a question
 * asked after a reference is added. Both are coroutines that build the body, hand it to DialogHost
 * and wait; their actions close the popup with a bool as its answer.
 */
#include "features/study/presentation/screens/add_reference_dialogs.h"

#include "features/study/presentation/widgets/study_text_link.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/ai_rainbow_text.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kReferenceAlertWidth = 400;

// The alert's body: title, message, then its actions at the end of a row.
class ReferenceAlertBody : public QWidget
{
public:
    ReferenceAlertBody(const QString &title, const QString &message, const QString &objectName)
    {
        setObjectName(objectName);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 22, 24, 16);
        column->setSpacing(12);
        QLabel *heading = pickerLabel(title, 18, QFont::Bold, AppColors::text(), this);
        heading->setObjectName(QStringLiteral("AlertTitle"));
        heading->setWordWrap(true);
        column->addWidget(heading);
        QLabel *text = pickerLabel(message, 14, QFont::Normal, AppColors::textSecondary(), this);
        text->setObjectName(QStringLiteral("AlertMessage"));
        text->setWordWrap(true);
        column->addWidget(text);
        m_actions = new QHBoxLayout;
        m_actions->setSpacing(8);
        // The leading stretch pushes the actions to the far end, where addAction lines them up in
        // the order of the calls.
        m_actions->addStretch(1);
        column->addLayout(m_actions);
    }

    void addAction(QWidget *action) { m_actions->addWidget(action, 0, Qt::AlignVCenter); }

    // The labels wrap, so the height depends on the width; it is worked out for the same 400 that
    // is returned, which leaves room for a long message.
    QSize sizeHint() const override { return QSize(kReferenceAlertWidth, layout()->totalHeightForWidth(kReferenceAlertWidth)); }

private:
    QHBoxLayout *m_actions;
};

} // namespace

// The strings are taken by value, so they stay with the coroutine even if the caller's own are
// gone. The answer is ignored: the wait just ends when the dialog does.
Task<> showReferenceErrorDialog(QWidget *context, QString message, QString title)
{
    auto *body = new ReferenceAlertBody(title, message, QStringLiteral("ReferenceErrorDialog"));
    body->addAction(studyTextLink(
        QStringLiteral("Close"), 14, [body] { closePopup(body, QVariant(true)); }, body));
    auto showing = DialogHost::show<bool>(context, body);
    co_await showing;
}

// Gives true only for "Analyze". "Not now" answers false, and a dialog that ends with no answer
// becomes false through value_or.
Task<bool> promptAnalyzeReference(QWidget *context, QString targetLabel, QString sourceLabel, TickerProvider *ticker)
{
    auto *body = new ReferenceAlertBody(QStringLiteral("Reference added"),
        QStringLiteral("Analyze how ") + targetLabel + QStringLiteral(" connects to ") + sourceLabel + QLatin1Char('?'),
        QStringLiteral("AnalyzeReferencePrompt"));
    body->addAction(studyTextLink(
        QStringLiteral("Not now"), 14, [body] { closePopup(body, QVariant(false)); }, body));
    body->addAction(new AiSynthButton(
        QStringLiteral("Analyze"), true, [body] { closePopup(body, QVariant(true)); }, body, ticker));
    auto showing = DialogHost::show<bool>(context, body);
    const std::optional<bool> answer = co_await showing;
    co_return answer.value_or(false);
}

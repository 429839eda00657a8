/*
 * Asks for a video link in a small form and hands the trimmed text back to the code that awaits
 * it. The constructor stacks title, introduction, field, hidden error line and buttons; both
 * Summarize and Enter lead to submit(), which either closes the popup with the link or shows the
 * error and leaves it open. The coroutine at the end shows the form through DialogHost and passes
 * on its result.
 */
#include "features/journal/presentation/widgets/journal_youtube_dialog.h"

#include "features/journal/application/journal_video_links.h"
#include "features/journal/domain/youtube_links.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/raised_action_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The palette has no error slot; a red that reads on its light and dark surfaces.
constexpr Color kYoutubeDialogErrorRed = Color::rgb(0xE5484D);

} // namespace

_YoutubeDialog::_YoutubeDialog(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalYoutubeDialog"));
    setMinimumWidth(320);
    setMaximumWidth(520);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(0);
    auto *title = new QLabel(QStringLiteral("YouTube sermon"), this);
    title->setFont(fontPx(20, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: #%1;").arg(AppColors::text().hex()));
    column->addWidget(title);
    column->addSpacing(12);
    auto *intro = new QLabel(
        QStringLiteral("Paste a link to a sermon, Bible teaching, or theological talk. We'll summarize it from the video's transcript."),
        this);
    intro->setWordWrap(true);
    intro->setFont(fontPx(14));
    intro->setStyleSheet(QStringLiteral("color: #%1;").arg(AppColors::textSecondary().hex()));
    column->addWidget(intro);
    column->addSpacing(16);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("JournalYoutubeLink"));
    m_field->setPlaceholderText(QStringLiteral("https://") + youtubeSiteHost() + QStringLiteral("/watch?v=…"));
    m_field->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    m_field->setFont(fontPx(15));
    m_field->setMinimumHeight(40);
    column->addWidget(m_field);
    // The label starts hidden and takes no room until the first rejected link. The 6 px spacing
    // before it is a layout item of its own and stays, so the gap between field and buttons is 6 +
    // 16 = 22 px without an error.
    m_errorLabel = new QLabel(this);
    m_errorLabel->setFont(fontPx(12));
    m_errorLabel->setStyleSheet(QStringLiteral("color: #%1;").arg(kYoutubeDialogErrorRed.hex()));
    m_errorLabel->hide();
    column->addSpacing(6);
    column->addWidget(m_errorLabel);
    column->addSpacing(16);
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new RaisedActionButton(QStringLiteral("Cancel"), RaisedActionButton::Style::text, this);
    m_summarize = new RaisedActionButton(QStringLiteral("Summarize"), RaisedActionButton::Style::raised, this);
    actions->addWidget(m_cancel);
    actions->addSpacing(8);
    actions->addWidget(m_summarize);
    column->addLayout(actions);

    // Closing without a value is what makes a cancelled dialog answer with none.
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { closePopup(this); });
    connect(m_summarize, &QAbstractButton::clicked, this, &_YoutubeDialog::submit);
    connect(m_field, &QLineEdit::returnPressed, this, &_YoutubeDialog::submit);
}

void _YoutubeDialog::submit()
{
    // Trimming comes before the check, so spaces or a line end pasted around a link do not reject
    // it, and the caller gets the trimmed form. An empty field goes through the same check.
    const QString link = m_field->text().trimmed();
    if (_looksLikeYoutube(link)) {
        // The value is wrapped as a QString, the type that showJournalYoutubeDialog asks
        // DialogHost::show for; the two have to stay the same.
        closePopup(this, QVariant::fromValue(link));
        return;
    }
    m_error = JournalVideoLinks::kInvalidLink;
    m_errorLabel->setText(*m_error);
    m_errorLabel->show();
}

void _YoutubeDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus is requested on each show rather than in the constructor, when the field is not yet on
    // screen.
    m_field->setFocus(Qt::OtherFocusReason);
}

Task<std::optional<QString>> showJournalYoutubeDialog(QWidget *context)
{
    auto showing = DialogHost::show<QString>(context, new _YoutubeDialog);
    co_return co_await showing;
}

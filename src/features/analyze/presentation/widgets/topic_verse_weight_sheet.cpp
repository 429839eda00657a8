/*
 * Builds a modal dialog with a heading for the verse and a row per topic name, and opens it in one
 * of two ways. One returns at once; the other is a task that waits for the dialog's destruction,
 * which its delete-on-close attribute brings about.
 */
#include "features/analyze/presentation/widgets/topic_verse_weight_sheet.h"

#include "shared/widgets/font_px.h"
#include "utils/async.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QDialog *topicVerseWeightDialog(QWidget *context, const TopicVerseWeightRequest &request)
{
    auto *sheet = new QDialog(context ? context->window() : nullptr);
    sheet->setObjectName(QStringLiteral("TopicVerseWeightSheet"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setModal(true);
    auto *column = new QVBoxLayout(sheet);
    auto *title = new QLabel(QStringLiteral("How strongly %1 carries each topic").arg(request.verseLabel), sheet);
    title->setFont(fontPx(16, QFont::DemiBold));
    title->setWordWrap(true);
    column->addWidget(title);
    for (const TopicWeightInput &topic : request.topics) {
        auto *row = new QLabel(topic.name, sheet);
        row->setObjectName(QStringLiteral("TopicVerseWeightRow"));
        column->addWidget(row);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, sheet);
    // The Close button has the reject role, so a click arrives here as rejected, and close() then
    // triggers the deletion.
    QObject::connect(buttons, &QDialogButtonBox::rejected, sheet, &QDialog::close);
    column->addWidget(buttons);
    return sheet;
}

} // namespace

void showTopicVerseWeightSheet(QWidget *context, const TopicVerseWeightRequest &request)
{
    topicVerseWeightDialog(context, request)->open();
}

QCoro::Task<> openTopicVerseWeightSheet(QWidget *context, TopicVerseWeightRequest request)
{
    QDialog *sheet = topicVerseWeightDialog(context, request);
    Promise<void> closed;
    // Waiting for destroyed also resumes the caller when the parent window takes the sheet down
    // with it, without a regular close.
    QObject::connect(sheet, &QObject::destroyed, [closed]() mutable {
        if (!closed.isSet()) {
            closed.setValue();
        }
    });
    sheet->open();
    const SharedFuture<void> gone = closed.future();
    co_await gone;
}

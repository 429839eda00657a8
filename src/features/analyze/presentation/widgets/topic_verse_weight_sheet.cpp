#include "features/analyze/presentation/widgets/topic_verse_weight_sheet.h"

#include "shared/widgets/font_px.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

void showTopicVerseWeightSheet(QWidget *context, const TopicVerseWeightRequest &request)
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
    QObject::connect(buttons, &QDialogButtonBox::rejected, sheet, &QDialog::close);
    column->addWidget(buttons);
    sheet->open();
}

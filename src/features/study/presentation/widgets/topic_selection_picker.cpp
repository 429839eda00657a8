#include "features/study/presentation/widgets/topic_selection_picker.h"

#include "features/bible/presentation/widgets/bible_passage_picker_views.h"
#include "features/study/application/bible_study_store.h"
#include "features/study/application/passage_picker_topics.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/sheet_host.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

class TopicSelectionPickerBody : public QWidget
{
public:
    TopicSelectionPickerBody(std::shared_ptr<TopicIdSet> ids, const QList<Topic> &topics)
    {
        setObjectName(QStringLiteral("TopicSelectionPicker"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(20, 0, 20, 16);
        column->setSpacing(10);
        column->addWidget(pickerLabel(QStringLiteral("Add topics"), 18, QFont::Bold, AppColors::text(), this));
        if (topics.isEmpty()) {
            column->addWidget(pickerLabel(QStringLiteral("No topics yet."), 13, QFont::Normal, AppColors::textMuted(), this));
        }
        QScrollArea *scroll = plainScrollArea(this);
        auto *list = new QWidget;
        auto *rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        for (const Topic &topic : topics) {
            auto *box = new QCheckBox(topic.name, list);
            box->setChecked(ids->contains(topic.id));
            const QString id = topic.id;
            QObject::connect(box, &QCheckBox::toggled, box, [ids, id](bool on) {
                if (on) {
                    ids->insert(id);
                } else {
                    ids->remove(id);
                }
            });
            rows->addWidget(box);
        }
        rows->addStretch(1);
        setPlainScrollContent(scroll, list);
        column->addWidget(scroll, 1);
        auto *done = new QPushButton(QStringLiteral("Done"), this);
        QObject::connect(done, &QPushButton::clicked, this, [this] { closePopup(this, QVariant(true)); });
        column->addWidget(done);
        m_wanted = 140 + int(topics.size()) * 28;
    }

    QSize sizeHint() const override { return QSize(400, m_wanted); }

private:
    int m_wanted = 200;
};

} // namespace

QCoro::Task<> openTopicSelectionPicker(QWidget *context, std::shared_ptr<TopicIdSet> ids, BibleStudyStore &store)
{
    if (!ids) {
        co_return;
    }
    auto showing = SheetHost::show<bool>(context, new TopicSelectionPickerBody(ids, store.currentSnapshot().topics));
    co_await showing;
}

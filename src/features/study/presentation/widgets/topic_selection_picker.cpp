/*
 * Lets the user tick topics from the store's list, with each tick going straight into a shared set
 * of ids. Both entry points show the same body over such a set. One leaves the outcome in the
 * caller's set; the other seeds its own set from a stored passage and, once the popup has closed,
 * writes the difference back through the store. The checkbox handlers share ownership of the set,
 * so it lives as long as either the widget or the coroutine needs it.
 */
#include "features/study/presentation/widgets/topic_selection_picker.h"

#include "features/bible/presentation/widgets/bible_passage_picker_views.h"
#include "features/study/application/bible_study_store.h"
#include "features/study/application/passage_picker_topics.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "utils/curves.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

// There is no confirm step: the set is already up to date when "Done" is clicked, and the button
// only closes the popup. Neither entry point reads the popup's result, so closing it another way
// keeps the ticks as well.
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
            // Set before the handler is connected, so the starting ticks don't run it.
            box->setChecked(ids->contains(topic.id));
            // The handler needs its own copy, because `topics` is only borrowed for the length of
            // the constructor.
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
        // Asks for 28 px more per topic: 5 topics give 140 + 5 * 28 = 280. It is only a preferred
        // height; a longer list scrolls.
        m_wanted = 140 + int(topics.size()) * 28;
    }

    QSize sizeHint() const override { return QSize(400, m_wanted); }

private:
    int m_wanted = 200;
};

constexpr int kTopicSidePanelWidth = 400;

// The desktop form of the picker: a panel on the surface colour along the window's right
// edge, sliding in with the route.
class TopicSidePanel : public QWidget
{
public:
    explicit TopicSidePanel(QWidget *body)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 20, 0, 0);
        layout->addWidget(body);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), toQColor(AppColors::surface()));
        painter.fillRect(QRect(0, 0, 1, height()), toQColor(AppColors::border()));
    }
};

// Takes over `body`, which has no parent yet: the panel's layout adopts it when the route builds
// the panel, and without a navigator it is deleted here and null is returned.
PopupRoute *openTopicSidePanel(QWidget *context, QWidget *body)
{
    Navigator *navigator = popupNavigator(context);
    if (!navigator) {
        delete body;
        return nullptr;
    }
    auto *route = new PopupRoute([body](PopupRoute &) { return new TopicSidePanel(body); }, withMotion(SheetHost::defaultOptions()));
    route->setPlacement([](PopupRoute &route, QWidget *panel, const QSize &area) {
        const int width = std::min(kTopicSidePanelWidth, area.width());
        // The right-hand part of the panel starts outside the area and slides in. With an area
        // 1200 wide the left edge is at 1000 when `shown` is 0.5 and at 800 when it is 1. An area
        // narrower than 400 is filled across its whole width.
        const double shown = route.animation() ? Curves::easeOutCubic().transform(route.animation()->value()) : 1.0;
        panel->setGeometry(QRect(area.width() - int(std::round(shown * width)), 0, width, area.height()));
    });
    navigator->push(route);
    return route;
}

} // namespace

QCoro::Task<> openTopicSelectionPicker(QWidget *context, std::shared_ptr<TopicIdSet> ids, BibleStudyStore &store)
{
    if (!ids) {
        co_return;
    }
    auto showing = SheetHost::show<bool>(context, new TopicSelectionPickerBody(ids, store.currentSnapshot().topics));
    co_await showing;
}

// The store is held by reference across every suspension, so it must outlive the popup and the
// writes after it.
QCoro::Task<> openPassageTopicPicker(QWidget *context, QString passageId, BibleStudyStore &store)
{
    // The topics at opening, kept to compare with the set at closing. With a and b before and b
    // and c ticked at the end, c is assigned, a is removed and b causes no write.
    QStringList before;
    for (const Topic &topic : store.getTopicsForPassage(passageId)) {
        before.append(topic.id);
    }
    auto ids = std::make_shared<TopicIdSet>();
    for (const QString &id : before) {
        ids->insert(id);
    }
    QWidget *body = new TopicSelectionPickerBody(ids, store.currentSnapshot().topics);
    const bool desktop = context && useDesktopShell(context);
    PopupRoute *route = desktop ? openTopicSidePanel(context, body) : SheetHost::open(context, body, SheetHost::defaultOptions());
    auto showing = awaitPopup<bool>(route);
    co_await showing;
    for (const QString &id : ids->ids()) {
        if (!before.contains(id)) {
            auto assigning = store.assignTopicToPassage(passageId, id);
            co_await assigning;
        }
    }
    for (const QString &id : before) {
        if (!ids->contains(id)) {
            auto removing = store.removeTopicFromPassage(passageId, id);
            co_await removing;
        }
    }
}

/*
 * Draws the topic chips and fills the topic weight launcher. Each fill makes sure the lookup of
 * the verse's topic ids has been started, then combines the passage's topics, the store's topics
 * and the ids known so far into one list, which both the chips and the run use. The lookup's
 * answer queues another fill, which is how late ids reach the screen; changes in the store arrive
 * through the same queue of the base class.
 */
#include "features/study/presentation/widgets/topic_weight_launch_view.h"

#include "features/study/domain/workspace_launch_rules.h"
#include "features/study/presentation/widgets/diagram_panel_views.h"
#include "features/study/presentation/widgets/passage_topic_picker.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/ai_rainbow_text.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/log.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kTopicChipPadX = 12.0;
constexpr double kTopicChipHeight = 32.0;
constexpr double kTopicChipLine = 1.4;

// Shared by sizeHint, which measures the name, and paintEvent, which draws it. If the two used
// different fonts, the name might no longer fit its chip.
QFont topicChipFont()
{
    return fontPx(13, QFont::DemiBold);
}

} // namespace

// ---- PassageTopicChip ------------------------------------------------------------------

PassageTopicChip::PassageTopicChip(Topic topic, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_topic(std::move(topic))
{
    setObjectName(QStringLiteral("PassageTopicChip"));
    setOnTap(std::move(onTap));
    setAccessibleName(m_topic.name);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PassageTopicChip::sizeHint() const
{
    // Rounded up so that the name keeps its full width: an advance of 50.3 gives 50.3 + 24 = 74.3,
    // so 75 px.
    const double width = QFontMetricsF(topicChipFont()).horizontalAdvance(m_topic.name) + 2 * kTopicChipPadX;
    return QSize(int(std::ceil(width)), int(kTopicChipHeight));
}

void PassageTopicChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Lifted off the page where the topic's own colour would vanish into it.
    const Color color = readableHueOn(workspaceTopicColor(m_topic.color, AppColors::textMuted()), AppColors::background(), 3.0);
    // A pen is centred on the path it strokes, so the box is inset by half the line, 0.7 px, to
    // keep the outline inside the widget. At a height of 32 the box is 30.6 high and the radius
    // 15.3, which makes the ends half circles.
    const QRectF box = QRectF(rect()).adjusted(kTopicChipLine / 2, kTopicChipLine / 2, -kTopicChipLine / 2, -kTopicChipLine / 2);
    painter.setPen(QPen(toQColor(color), kTopicChipLine));
    painter.setBrush(toQColor(color.withOpacity(0.15)));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(topicChipFont());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(box, Qt::AlignCenter, m_topic.name);
}

// ---- TopicWeightLaunchView -------------------------------------------------------------

TopicWeightLaunchView::TopicWeightLaunchView(QString passageId, StudyWorkspaceDeps deps, QWidget *parent)
    : WorkspaceLaunchView(std::move(passageId), std::move(deps), parent)
{
    setObjectName(QStringLiteral("TopicWeightLaunchView"));
}

// Searches the current body at any depth, since the chips are children of the wrapping row. Empty
// before the first fill.
QList<PassageTopicChip *> TopicWeightLaunchView::chips() const
{
    return body() ? body()->findChildren<PassageTopicChip *>() : QList<PassageTopicChip *>();
}

// Null until a fill has found a topic to weigh, and null again after one that finds none.
AiSynthButton *TopicWeightLaunchView::runButton() const
{
    return m_run;
}

DiagramEmptyState *TopicWeightLaunchView::emptyState() const
{
    return m_empty;
}

// m_backbone is the once-only mark and is never reset. A failed lookup ends as an empty set, so it
// counts as done too and later fills don't repeat it.
void TopicWeightLaunchView::ensureBackbone()
{
    if (m_backbone) {
        return;
    }
    m_backbone = share(fetchBackbone(m_deps, m_passageId));
    fireAndForget(awaitBackbone(QPointer<TopicWeightLaunchView>(this), *m_backbone), QStringLiteral("[TopicWeightLaunch] backbone"));
}

// Static, with its own copies of the dependencies and the id, so it can go on after the view is
// destroyed. A passage that is gone and a lookup that throws a std::exception both give an empty
// set.
Task<QSet<QString>> TopicWeightLaunchView::fetchBackbone(StudyWorkspaceDeps deps, QString passageId)
{
    const std::optional<BiblePassage> passage = deps.studyStore().getPassageById(passageId);
    if (!passage) {
        co_return QSet<QString>();
    }
    try {
        // Only the first verse is asked for: a passage covering verses 16 to 18 is looked up as
        // verse 16.
        auto lookup = deps.lookUpTopicBackbone(workspaceBookId(*passage, deps.text), passage->reference.chapter, passage->reference.verseStart);
        co_return co_await lookup;
    } catch (const std::exception &error) {
        // The passage's own topics still show.
        debugPrint(QStringLiteral("[TopicWeightLaunch] backbone failed: ") + QString::fromUtf8(error.what()));
    }
    co_return QSet<QString>();
}

Task<> TopicWeightLaunchView::awaitBackbone(QPointer<TopicWeightLaunchView> self, SharedFuture<QSet<QString>> ids)
{
    QSet<QString> found = co_await ids;
    // Checked after the await, because the view can be destroyed while the lookup is pending; no
    // member may be touched before this.
    if (!self) {
        co_return;
    }
    self->m_backboneIds = std::move(found);
    self->m_backboneLoaded = true;
    // Queued: a lookup that answers at once does so inside the fill that asked for it.
    self->markNeedsRebuild();
}

void TopicWeightLaunchView::fill(QVBoxLayout *column, QWidget *body, const BiblePassage &passage)
{
    ensureBackbone();
    BibleStudyStore &store = m_deps.studyStore();
    m_weighable = weighableTopics(store.getTopicsForPassage(m_passageId), store.currentSnapshot().topics, m_backboneIds);
    // Cleared by hand, because a QPointer empties only when its widget is destroyed. Otherwise the
    // early return below could leave the accessors reporting a button of the former content.
    m_run = nullptr;
    m_empty = nullptr;

    // A pointer, because capturing the reference by copy would copy the store itself.
    BibleStudyStore *held = &store;
    column->addWidget(new DiagramPanelHeader(QStringLiteral("donut_small_outlined"), QStringLiteral("Topic Weight"), QStringLiteral("Add topics"),
        QStringLiteral("add_circle_outline"),
        [this, held] { fireAndForget(openPassageTopicPicker(this, m_passageId, *held), QStringLiteral("[TopicWeightLaunch] topics")); },
        body));
    m_intro = introText(QStringLiteral("Weigh how strongly ") + formatReference(passage)
            + QStringLiteral(" carries each of its topics \u2014 key phrases tinted by the topic they serve, with per-topic shares."),
        body);
    column->addWidget(m_intro);
    column->addSpacing(14);
    column->addWidget(new DiagramSectionLabel(QStringLiteral("Topics in this analysis"), body));
    column->addSpacing(8);
    // With nothing to weigh the fill ends here, so there is no run button and m_run stays null.
    if (m_weighable.isEmpty()) {
        m_empty = new DiagramEmptyState(QStringLiteral("donut_small_outlined"), kEmpty, body);
        column->addWidget(m_empty);
        return;
    }
    auto *chips = new WrapRow(8, 8, body);
    // std::as_const keeps the loop from detaching the list, which would copy it if its data is
    // shared.
    for (const Topic &topic : std::as_const(m_weighable)) {
        // Built now and copied into the handler, since the next fill replaces m_weighable and the
        // topic in it.
        const QString location = QStringLiteral("/topics/") + topic.id;
        chips->add(new PassageTopicChip(topic, [this, location] { push(location); }, chips));
    }
    column->addWidget(chips);
    column->addSpacing(18);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_run = new AiSynthButton(QStringLiteral("Run Topic Weight"), true, [this] { run(); }, body, m_deps.ticker);
    row->addWidget(m_run);
    row->addStretch(1);
    column->addLayout(row);
    column->addSpacing(10);
    column->addWidget(noteText(kCacheNote, body));
}

void TopicWeightLaunchView::run()
{
    // Read again from the store, as the passage may have changed or gone since the fill. The
    // topics do come from the last fill, so the run weighs the ones the chips show.
    const std::optional<BiblePassage> passage = m_deps.studyStore().getPassageById(m_passageId);
    if (!passage || m_weighable.isEmpty()) {
        return;
    }
    fireAndForget(m_deps.openTopicWeighing(this, topicWeightRequest(*passage, m_weighable, m_deps.translationId(), m_deps.text)),
        QStringLiteral("[TopicWeightLaunch] run"));
}

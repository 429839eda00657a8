#include "features/bible/presentation/widgets/verse_sheet/verse_topics_tab.h"

#include "features/bible/application/verse_sheet/verse_sheet_state.h"
#include "features/bible/application/verse_sheet/verse_sheet_texts.h"
#include "features/bible/presentation/widgets/reading_surface/mr_select_checkbox.h"
#include "features/bible/presentation/widgets/verse_sheet/topic_picker_sheet.h"
#include "features/bible/presentation/widgets/verse_sheet/topic_suggestions_card.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sources_views.h"
#include "features/study/presentation/widgets/analysis/topic_verse_weight_sheet.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
#include "services/topics/topic_scripture_queries.h"
#include "shared/state/app_colors.h"
#include "shared/state/topic_pick_rules.h"
#include "shared/widgets/ai_rainbow_text.h"
#include "shared/widgets/feature_views/topic_orbit_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/count_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *verseTopicsIconLabel(const QString &icon, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(MaterialIcons::icon(icon, toQColor(AppColors::textMuted()), 14).pixmap(14, 14));
    return label;
}

QWidget *verseTopicsCaptionRow(const QString &icon, const QString &text, double px, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(verseTopicsIconLabel(icon, row));
    auto *label = new QLabel(text, row);
    QFont font = fontPx(px, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    label->setFont(font);
    layout->addWidget(label, 1);
    return row;
}

} // namespace

// --- TopicSelectCard --------------------------------------------------------------------

TopicSelectCard::TopicSelectCard(
    const Topic &topic, bool selected, std::function<void()> onToggle, std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent)
    , m_topic(topic)
    , m_selected(selected)
    , m_onToggle(std::move(onToggle))
{
    setObjectName(QStringLiteral("TopicSelectCard"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    auto *box = new MrSelectCheckbox(
        m_selected,
        [this] {
            if (m_onToggle) {
                m_onToggle();
            }
        },
        this);
    row->addWidget(box, 0, Qt::AlignTop);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    auto *dot = new QWidget(this);
    dot->setFixedSize(9, 9);
    const QColor colour = toQColor(parseTopicColor(m_topic.color, AppColors::primary()));
    dot->setStyleSheet(QStringLiteral("background:%1;border-radius:4px;").arg(colour.name()));
    nameRow->addWidget(dot, 0, Qt::AlignVCenter);
    auto *name = new QLabel(m_topic.name, this);
    name->setFont(fontPx(14, QFont::Bold));
    nameRow->addWidget(name, 1);
    if (onRemove) {
        auto *remove = new QToolButton(this);
        remove->setAutoRaise(true);
        remove->setIcon(MaterialIcons::icon(QStringLiteral("close"), toQColor(AppColors::textMuted()), 16));
        remove->setToolTip(QStringLiteral("Remove"));
        connect(remove, &QToolButton::clicked, this, [onRemove] { onRemove(); });
        nameRow->addWidget(remove);
        m_remove = remove;
    }
    text->addLayout(nameRow);
    const QString description = m_topic.description.value_or(QString()).trimmed();
    if (!description.isEmpty()) {
        auto *label = new QLabel(this);
        label->setFont(fontPx(12));
        label->setWordWrap(true);
        label->setText(description);
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
        setTextColor(label, AppColors::textMuted());
        text->addWidget(label);
    }
    row->addLayout(text, 1);
}

void TopicSelectCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_onToggle && rect().contains(event->position().toPoint())) {
        m_onToggle();
    }
    QWidget::mouseReleaseEvent(event);
}

void TopicSelectCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor topic = toQColor(parseTopicColor(m_topic.color, AppColors::primary()));
    QColor border = m_selected ? QColor(topic.red(), topic.green(), topic.blue(), 178) : toQColor(AppColors::border());
    const double width = m_selected ? 1.5 : 1.0;
    painter.setPen(QPen(border, width));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 10, 10);
}

// --- TopicGroupCard ---------------------------------------------------------------------

TopicGroupCard::TopicGroupCard(QWidget *parent)
    : QWidget(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(12, 12, 12, 12);
    m_column->setSpacing(8);
}

void TopicGroupCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = toQColor(AppColors::background());
    fill.setAlphaF(0.35);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), fill, 14);
}

QWidget *topicSuggestionsCaption(QWidget *parent)
{
    QWidget *row = verseTopicsCaptionRow(QStringLiteral("lightbulb"), QStringLiteral("SUGGESTIONS"), 11, parent);
    row->setObjectName(QStringLiteral("TopicSuggestionsCaption"));
    return row;
}

// --- adding to a range ------------------------------------------------------------------

Task<> assignTopicToRange(BibleStudyStore &store, StudyRange range, QString topicId)
{
    const std::optional<QString> passageId
        = co_await store.ensurePassageForRange(range.bookId, range.chapter, range.firstVerse, range.lastVerse, range.translationId);
    if (passageId) {
        co_await store.assignTopicToPassage(*passageId, topicId);
    }
}

Task<> addTopicToRangeByName(BibleStudyStore &store, StudyRange range, QString name, std::optional<QString> description)
{
    std::optional<QString> id = topicIdNamed(store.currentSnapshot().topics, name);
    if (!id) {
        co_await store.addTopic(name, topicColorFor(name), description);
        const QList<Topic> topics = store.currentSnapshot().topics;
        if (topics.isEmpty()) {
            co_return;
        }
        id = topics.last().id;
    }
    co_await assignTopicToRange(store, range, *id);
}

void openVerseTopicPicker(QWidget *context, BibleStudyStore &store, std::function<Task<>(QString topicId)> pick,
    std::function<Task<>(QString name)> create)
{
    fireAndForget(openTopicPicker(context, store, std::move(pick), std::move(create)), QStringLiteral("[VerseTopics] picker"));
}

// --- VerseTopicsTab ---------------------------------------------------------------------

namespace {

Task<> verseTopicsLoadBackbone(QPointer<VerseTopicsTab> tab, std::function<Task<QSet<QString>>(QString, int, int)> lookup,
    QString bookId, int chapter, int verse, std::function<void(QSet<QString>)> apply)
{
    QSet<QString> ids;
    try {
        ids = co_await lookup(bookId, chapter, verse);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[VerseTopics] backbone lookup failed:" << error.what();
    }
    // A tab removed meanwhile drops the answer.
    if (tab) {
        apply(std::move(ids));
    }
}

} // namespace

VerseTopicsTab::VerseTopicsTab(VerseSheetTabInputs inputs, VerseSheetState &state, QWidget *parent)
    : VerseTopicsTab(std::move(inputs), state, Deps{}, parent)
{ }

VerseTopicsTab::VerseTopicsTab(VerseSheetTabInputs inputs, VerseSheetState &state, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_state(&state)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("VerseTopicsTab"));
    const VerseTabColumn frame = openVerseTabColumn(this);
    m_column = frame.column;
    m_top = frame.top;
    QWidget *content = frame.content;
    if (m_deps.withOrbit) {
        VerseTopicOrbitView::Verse orbit;
        orbit.bookId = m_inputs.bookId;
        orbit.bookLabel = m_inputs.bookName;
        orbit.chapter = m_inputs.chapter;
        orbit.verse = m_inputs.verse;
        orbit.translationId = m_inputs.translationId;
        VerseTopicOrbitView::Card card = ViewFactory<VerseTopicOrbitView>::make(
            std::move(orbit), &m_inputs.studyStore(), m_inputs.text, m_inputs.router, m_inputs.ticker);
        if (card.widget) {
            m_orbit = card.widget;
            m_setOrbitTopics = std::move(card.setTopicIds);
            m_column->addWidget(m_orbit);
        }
    }
    m_groups = new QWidget(content);
    m_column->addWidget(m_groups);
    m_column->addWidget(topicSuggestionsCaption(content));
    m_column->addSpacing(6);
    if (m_deps.withSuggestions) {
        QPointer<VerseTopicsTab> self(this);
        TopicSuggestionsCard::Inputs suggestions;
        suggestions.bookId = m_inputs.bookId;
        suggestions.bookName = m_inputs.bookName;
        suggestions.chapter = m_inputs.chapter;
        suggestions.verse = m_inputs.verse;
        suggestions.translationId = m_inputs.translationId;
        suggestions.onAccept = [self](QString name, QString description) -> Task<> {
            if (self) {
                co_await self->addByName(name, description);
            }
        };
        // Built once, so the ideas it loaded survive the tab's rebuilds.
        m_suggestions = new TopicSuggestionsCard(suggestions, {}, content);
        m_column->addWidget(m_suggestions);
    }
    m_backboneBox = new QWidget(content);
    m_column->addWidget(m_backboneBox);
    m_column->addSpacing(12);
    m_padding = new QWidget(content);
    m_padding->setFixedHeight(0);
    m_column->addWidget(m_padding);
    closeVerseTabColumn(this, frame);

    connect(&state, &VerseSheetState::changed, this, &VerseTopicsTab::scheduleRefresh);
    connect(&m_inputs.studyStore(), &BibleStudyStore::changed, this, &VerseTopicsTab::scheduleRefresh);
    refresh();

    auto lookup = m_deps.backbone;
    if (!lookup) {
        lookup = [](QString bookId, int chapter, int verse) -> Task<QSet<QString>> {
            const TopicScriptureQueries queries;
            co_return co_await queries.authoritativeTopicIdsForVerse(bookId, chapter, verse);
        };
    }
    QPointer<VerseTopicsTab> self(this);
    fireAndForget(verseTopicsLoadBackbone(self, lookup, m_inputs.bookId, m_inputs.chapter, m_inputs.verse,
                      [self](QSet<QString> ids) {
                          if (self) {
                              self->m_backbone = std::move(ids);
                              self->refresh();
                          }
                      }),
        QStringLiteral("[VerseTopics] backbone"));
}

bool VerseTopicsTab::expanded() const
{
    return m_state && m_state->expanded();
}

StudyRange VerseTopicsTab::verseRange() const
{
    return StudyRange{m_inputs.translationId, m_inputs.bookId, m_inputs.chapter, m_inputs.verse, m_inputs.verse};
}

int VerseTopicsTab::bottomPadding() const
{
    return m_padding->height();
}

void VerseTopicsTab::scheduleRefresh()
{
    m_refreshQueue.request();
}

void VerseTopicsTab::refresh()
{
    const bool isExpanded = expanded();
    m_model = buildVerseTopicsModel(
        m_inputs.studyStore(), m_inputs.bookId, m_inputs.chapter, m_inputs.verse, m_backbone, m_selected, isExpanded);
    QPointer<VerseTopicsTab> self(this);
    auto toggle = [self](const QString &id) {
        return [self, id] {
            if (self) {
                verseTabLater(self, [self, id] {
                    if (self) {
                        self->toggleTopic(id);
                    }
                });
            }
        };
    };

    // Header.
    auto *top = new QWidget;
    auto *topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(0, 0, 0, 10);
    const VerseTabHeaderActions actions = makeVerseTabHeaderActions(
        this,
        m_model.selectedCount > 0 && !isExpanded ? QStringLiteral("Analyze ") + countLabel(m_model.selectedCount, QStringLiteral("topic"))
                                                 : QString(),
        [this] { weighSelected(); }, {QStringLiteral("add"), QStringLiteral("Add"), [this] { openPicker(); }}, m_inputs.ticker);
    m_analyze = actions.analyze;
    QWidget *trailing = actions.trailing;
    m_header = new VerseTabHeader(
        VerseTabHeader::Inputs{QStringLiteral("sell"), QStringLiteral("Topics"), isExpanded, m_inputs.onToggleExpanded, trailing, {}});
    topColumn->addWidget(m_header);
    replaceVerseTabTop(m_column, m_top, top);

    if (m_orbit && m_setOrbitTopics) {
        m_setOrbitTopics(m_model.assignedIdList());
    }

    // Study groups.
    auto *groups = new QWidget;
    auto *groupColumn = new QVBoxLayout(groups);
    groupColumn->setContentsMargins(0, 10, 0, 0);
    groupColumn->setSpacing(12);
    m_studyCards.clear();
    m_empty = nullptr;
    BibleStudyStore *store = &m_inputs.studyStore();
    for (const StudyTopicsGroup &group : std::as_const(m_model.studies)) {
        auto *card = new TopicGroupCard(groups);
        card->setObjectName(QStringLiteral("StudyTopicsGroup"));
        card->column()->addWidget(verseTopicsCaptionRow(QStringLiteral("menu_book"), formatReference(group.passage), 12, card));
        if (group.topics.isEmpty()) {
            auto *none = new QLabel(QStringLiteral("No topics on this study yet."), card);
            setTextColor(none, AppColors::textMuted());
            card->column()->addWidget(none);
        }
        const QString passageId = group.passage.id;
        for (const Topic &topic : group.topics) {
            const QString topicId = topic.id;
            auto *row = new TopicSelectCard(
                topic, m_selected.contains(topic.id), toggle(topic.id),
                [store, passageId, topicId] {
                    fireAndForget(store->removeTopicFromPassage(passageId, topicId), QStringLiteral("[VerseTopics] remove"));
                },
                card);
            m_studyCards.append(row);
            card->column()->addWidget(row);
        }
        groupColumn->addWidget(card);
    }
    if (m_model.studies.isEmpty()) {
        m_empty = new QLabel(QStringLiteral("No topics on %1 yet. Add one above, or tap an AI suggestion below. Topics group under each "
                                            "study that includes this verse.")
                                 .arg(m_inputs.label()),
            groups);
        m_empty->setWordWrap(true);
        setTextColor(m_empty, AppColors::textMuted());
        groupColumn->addWidget(m_empty);
    }
    groupColumn->addSpacing(12);
    delete m_column->replaceWidget(m_groups, groups);
    delete m_groups;
    m_groups = groups;
    m_groups->show();

    if (m_suggestions) {
        m_suggestions->setLeaveOut(m_model.knownNames);
    }

    // Backbone.
    auto *backbone = new QWidget;
    auto *backboneColumn = new QVBoxLayout(backbone);
    backboneColumn->setContentsMargins(0, 0, 0, 0);
    m_backboneCards.clear();
    if (!m_model.backbone.isEmpty()) {
        backboneColumn->addSpacing(12);
        auto *card = new TopicGroupCard(backbone);
        card->setObjectName(QStringLiteral("BackboneTopicsSection"));
        card->column()->addWidget(
            verseTopicsCaptionRow(QStringLiteral("format_quote"), QStringLiteral("CITED BY THE REFORMERS"), 11, card));
        auto *hint = verseTopicsCaptionRow(QStringLiteral("auto_awesome"),
            QStringLiteral("Select topics, then tap Analyze above \u2014 see how strongly this verse carries each."), 12, card);
        for (QLabel *label : hint->findChildren<QLabel *>()) {
            label->setWordWrap(true);
            label->setFont(fontPx(12));
        }
        card->column()->addWidget(hint);
        for (const Topic &topic : std::as_const(m_model.backbone)) {
            auto *row = new TopicSelectCard(topic, m_selected.contains(topic.id), toggle(topic.id), nullptr, card);
            m_backboneCards.append(row);
            card->column()->addWidget(row);
        }
        backboneColumn->addWidget(card);
    }
    delete m_column->replaceWidget(m_backboneBox, backbone);
    delete m_backboneBox;
    m_backboneBox = backbone;
    m_backboneBox->show();

    // Weigh bar over the list's bottom edge.
    m_padding->setFixedHeight(m_model.weighBarShown ? kBarPadding : 0);
    delete m_bar;
    m_bar = nullptr;
    if (m_model.weighBarShown) {
        m_bar = makeVerseSheetWeighBar(
            this, m_model.selectedCount, kWeighHint,
            m_model.selectedCount == 1 ? QStringLiteral("Analyze") : QStringLiteral("Analyze together"),
            [self] {
                if (self) {
                    self->clearSelection();
                }
            },
            [self] {
                if (self) {
                    self->weighSelected();
                }
            },
            m_inputs.ticker);
    }
}

void VerseTopicsTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBar();
}

void VerseTopicsTab::placeBar()
{
    pinVerseSheetWeighBar(m_bar, this);
}

void VerseTopicsTab::toggleTopic(const QString &topicId)
{
    const bool adding = !m_selected.remove(topicId);
    if (adding) {
        m_selected.insert(topicId);
    }
    refresh();
    // Ticking the first topic expands the sheet, which brings up the weigh bar.
    if (adding && !expanded() && m_inputs.onToggleExpanded) {
        m_inputs.onToggleExpanded();
    }
}

void VerseTopicsTab::clearSelection()
{
    m_selected.clear();
    refresh();
    if (m_inputs.onToggleExpanded) {
        m_inputs.onToggleExpanded();
    }
}

void VerseTopicsTab::weighSelected()
{
    const QList<Topic> topics = topicsToWeigh(m_model.allTopics, m_selected);
    if (topics.isEmpty()) {
        return;
    }
    TopicVerseWeightRequest request;
    request.bookId = m_inputs.bookId;
    request.chapter = m_inputs.chapter;
    request.verseLabel = m_inputs.label();
    request.translationId = m_inputs.translationId;
    request.firstVerse = m_inputs.verse;
    for (const Topic &topic : topics) {
        request.topics.append(TopicWeightInput{topic.id, topic.name, topic.description.value_or(QString())});
    }
    if (m_deps.weigh) {
        m_deps.weigh(this, request.topics);
    } else {
        fireAndForget(showTopicVerseWeightSheet(this, request), QStringLiteral("[VerseTopics] weigh"));
    }
}

void VerseTopicsTab::openPicker()
{
    if (m_deps.openPicker) {
        m_deps.openPicker(this);
        return;
    }
    openVerseTopicPickerFor(this, m_inputs.studyStore());
}

Task<> VerseTopicsTab::addByName(QString name, std::optional<QString> description)
{
    BibleStudyStore &store = m_inputs.studyStore();
    co_await addTopicToRangeByName(store, verseRange(), name, description);
}

Task<> VerseTopicsTab::assign(QString topicId)
{
    BibleStudyStore &store = m_inputs.studyStore();
    co_await assignTopicToRange(store, verseRange(), topicId);
}

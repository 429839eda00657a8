/*
 * Shows one topic as a column of sections: hero, scan button, stale-scan banner, quiz button,
 * tabs, chart and the selected tab's content. The model holds the state; its changed signal
 * requests a rebuild, and build() reads the model again and hands each section to fill(). Each
 * section has a slot with a key made from what it shows, and fill() remakes the view only when
 * that key differs, so a model change leaves the other sections alone. User actions go back to the
 * model, to navigate(), or to coroutines that edit, scan or share the topic.
 */
#include "features/topics/presentation/screens/topic_detail_screen.h"

#include "features/topics/domain/topic_colour.h"
#include "features/topics/presentation/widgets/topic_edit_dialog.h"
#include "features/topics/presentation/widgets/topic_quiz_button.h"
#include "features/topics/presentation/widgets/topic_scan_cta_button.h"
#include "features/topics/presentation/widgets/topic_scan_sheet.h"
#include "features/topics/presentation/widgets/topic_scripture_section.h"
#include "features/topics/presentation/widgets/topic_scripture_views.h"
#include "features/topics/presentation/widgets/topic_share.h"
#include "features/topics/presentation/widgets/topic_stale_scan_banner.h"
#include "features/topics/presentation/widgets/topics_history_views.h"
#include "services/study/bible_study_store.h"
#include "services/topics/topic_associations_service.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/scroll_gesture_reporter.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// One string serves as object name, registered screen name and label for background work, so
// changing it also changes the name that routes must use.
const QString kTopicDetailScreenTag = QStringLiteral("TopicDetailScreen");
constexpr int kTopicDetailSidePadding = 20;
constexpr int kTopicDetailSectionGap = 16;

// Fills in the app's own stores and flows where the caller gave none. The navigate and close
// callbacks may stay empty, as they fall back to the page's router when used, and the orbit's
// dependencies are completed in tabContent().
TopicDetailScreenDeps topicDetailScreenDeps(TopicDetailScreenDeps deps)
{
    if (!deps.model.study) {
        deps.model.study = &AppStores::instance().study();
    }
    if (!deps.model.scanResults) {
        deps.model.scanResults = &AppStores::instance().topicScanResults();
    }
    if (!deps.associations) {
        deps.associations = &TopicAssociationsService::instance();
    }
    if (!deps.editTopic) {
        deps.editTopic = [](QWidget *context, Topic topic) { return showEditTopicDialog(context, std::move(topic)); };
    }
    if (!deps.scanTopic) {
        deps.scanTopic = [](QWidget *context, QString definition, QString name, Topic topic) {
            return runTopicAiScan(context, std::move(definition), std::move(name), std::move(topic));
        };
    }
    if (!deps.shareTopic) {
        deps.shareTopic = [](QWidget *context, Topic topic) { return shareTopic(context, std::move(topic)); };
    }
    return deps;
}

// A fingerprint of the passages a Studies tab shows, so that a change to another topic's
// passages keeps its cards.
QString topicDetailPassagesKey(const QList<BiblePassage> &passages, int shown)
{
    // The key holds the full count, then id, text hash and book hash for the shown passages only.
    // With 25 passages and 10 shown it starts with "25|" and has ten entries, so a text edit in
    // the 20th changes nothing, while adding a 26th does.
    QStringList parts;
    for (int i = 0; i < std::min<int>(shown, int(passages.size())); ++i) {
        const BiblePassage &passage = passages[i];
        parts.append(passage.id + QLatin1Char(':') + QString::number(qHash(passage.text)) + QLatin1Char(':')
            + QString::number(qHash(passage.reference.book)));
    }
    return QString::number(passages.size()) + QLatin1Char('|') + parts.join(QLatin1Char(','));
}

} // namespace

// The model is built from the completed m_deps, so m_deps has to be declared before m_model in the
// class. The rebuild runs guarded under the screen's tag.
TopicDetailScreen::TopicDetailScreen(QString topicId, TopicDetailScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(topicDetailScreenDeps(std::move(deps)))
    , m_model(new TopicDetailModel(std::move(topicId), m_deps.model, this))
    , m_rebuild(this, [this] { runGuarded([this] { build(); }, kTopicDetailScreenTag); })
{
    setObjectName(kTopicDetailScreenTag);
    fillBackground(this, AppColors::background());

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The message and the page share the outer layout, and build() shows exactly one of them.
    m_notFound = plainTextLabel(TopicDetailModel::kNotFound, fontPx(15), AppColors::textMuted(), this);
    m_notFound->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_notFound);

    m_page = new QWidget(this);
    auto *pageColumn = new QVBoxLayout(m_page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);
    // The header stands in the same centred column as the list under it.
    auto *headerRow = new QHBoxLayout;
    m_header = new PageHeader(QString(), kTitleSize);
    m_header->setMaximumWidth(kMaxContentWidth);
    headerRow->addWidget(m_header);
    pageColumn->addLayout(headerRow);

    m_scroll = plainScrollArea(m_page);
    pageColumn->addWidget(m_scroll, 1);
    auto *content = new QWidget;
    auto *centre = new QHBoxLayout(content);
    centre->setContentsMargins(0, 0, 0, 0);
    auto *column = new QWidget(content);
    column->setMaximumWidth(kMaxContentWidth);
    centre->addWidget(column);
    m_list = new QVBoxLayout(column);
    m_list->setContentsMargins(kTopicDetailSidePadding, 4, kTopicDetailSidePadding, 32);
    m_list->setSpacing(0);
    // The holders stay for the life of the page and fix the order of the sections; only the views
    // inside them are replaced. The heading and the content holder are added after this loop and
    // so stand below the chart.
    for (Slot *slot : {&m_hero, &m_scan, &m_banner, &m_quiz, &m_tabs, &m_chart}) {
        slot->holder = new QWidget(column);
        auto *box = new QVBoxLayout(slot->holder);
        box->setContentsMargins(0, 0, 0, 0);
        m_list->addWidget(slot->holder);
    }
    m_heading = plainTextLabel(kRelatedHeading, fontPx(18, QFont::Bold), AppColors::text(), column);
    m_heading->setContentsMargins(0, 20, 0, 12);
    m_list->addWidget(m_heading);
    m_content.holder = new QWidget(column);
    auto *contentBox = new QVBoxLayout(m_content.holder);
    contentBox->setContentsMargins(0, 0, 0, 0);
    m_list->addWidget(m_content.holder);
    m_list->addStretch(1);
    setPlainScrollContent(m_scroll, content);
    new ScrollGestureReporter(m_scroll);
    outer->addWidget(m_page, 1);

    // Connected before start(), so a change reported while the model starts is not lost. The
    // direct build() then fills the page without waiting for the requested one.
    connect(m_model, &TopicDetailModel::changed, this, [this] { m_rebuild.request(); });
    m_model->start();
    build();
}

TopicDetailScreen::~TopicDetailScreen() = default;

void TopicDetailScreen::registerScreen(ScreenFactory &screens)
{
    screens.registerScreen(kTopicDetailScreenTag, [](const RouteMatch &match, AppRouter &) -> QWidget * {
        // A route without the argument gives an empty id instead of failing; when the model has no
        // topic for it, build() shows the not-found message.
        const auto *argument = match.argument(QStringLiteral("topicId"));
        return new TopicDetailScreen(argument ? argument->value.toString() : QString());
    });
}

void TopicDetailScreen::routeChanged(const RouteMatch &match)
{
    const auto *argument = match.argument(QStringLiteral("topicId"));
    // The same page object can move on to another topic. Nothing is built here; the view follows
    // when the model emits changed.
    m_model->setTopicId(argument ? argument->value.toString() : QString());
}

void TopicDetailScreen::buildNow()
{
    build();
}

QWidget *TopicDetailScreen::section(const QString &name) const
{
    const QHash<QString, const Slot *> byName = {{QStringLiteral("hero"), &m_hero}, {QStringLiteral("scan"), &m_scan},
        {QStringLiteral("banner"), &m_banner}, {QStringLiteral("quiz"), &m_quiz}, {QStringLiteral("tabs"), &m_tabs},
        {QStringLiteral("chart"), &m_chart}, {QStringLiteral("content"), &m_content}};
    // An unknown name gives a null slot. While the page is hidden the slots may still hold views
    // of an earlier topic, so those are not handed out. Visibility is asked relative to this
    // screen, so the answer holds even before the screen itself is shown.
    const Slot *slot = byName.value(name);
    return slot && m_page->isVisibleTo(this) ? slot->view.data() : nullptr;
}

QList<QWidget *> TopicDetailScreen::cards() const
{
    // Only the tabs made of cards put a grid here; Scripture, the connections map and the empty
    // messages give an empty list.
    if (auto *grid = qobject_cast<TopicRelatedMaterialGrid *>(m_content.view.data())) {
        return grid->cards();
    }
    return {};
}

void TopicDetailScreen::fill(Slot &slot, const QString &key, const std::function<QWidget *()> &make)
{
    // The key must contain whatever the view depends on, or an old view stays. The built flag
    // matters on the first run: a section that is absent uses an empty key, which equals the key
    // of a fresh slot, and without the flag its empty holder would never be hidden.
    if (slot.built && slot.key == key) {
        return;
    }
    slot.built = true;
    slot.key = key;
    if (slot.view) {
        // Let go once the event in hand (a tap on the old view) has returned.
        slot.view->hide();
        slot.view->setParent(nullptr);
        slot.view->deleteLater();
    }
    // A null view is a valid result and means the section is absent; the holder is then hidden so
    // that it takes no room.
    slot.view = make();
    if (slot.view) {
        slot.holder->layout()->addWidget(slot.view);
    }
    slot.holder->setVisible(slot.view != nullptr);
}

void TopicDetailScreen::build()
{
    // Reported on each run, since the constructor and buildNow() also come here directly without
    // going through m_rebuild.
    m_rebuild.ran();
    ++m_builds;
    // Comes before the reads below, so that the subtitle, the stale flag and the matched ids come
    // from the same scan state.
    m_model->syncScan();
    const std::optional<Topic> topic = m_model->topic();
    m_notFound->setVisible(!topic);
    m_page->setVisible(topic.has_value());
    // The slots keep their views and keys here. If the topic comes back unchanged, fill() finds
    // the same keys and nothing is remade.
    if (!topic) {
        return;
    }
    const Color colour = topicColour(topic->color, AppColors::primary());
    const QList<BiblePassage> passages = m_model->passages();
    const TopicDetailState &state = m_model->state();
    const QString colourKey = QString::number(colour.toArgb());
    const QString material = QString::number(m_model->materialRevision());
    m_header->setTitle(topic->name);

    const Topic shown = *topic;
    // The hero counts every passage the page lists: the topic's Scripture (as its tab counts
    // it) and the user's own passages tagged with it. The user's passages alone would say
    // "0 passages" over a Scripture tab of hundreds for anyone who has tagged none.
    const int heroPassages = m_model->scriptureCount() + int(passages.size());
    // A control character stands for a missing description, so that it differs from an empty one,
    // and a separator character keeps the text apart from the count. The maker lambdas may capture
    // locals by reference because fill() calls them before it returns; the callbacks given to
    // widgets outlive build() and capture only this or copies.
    fill(m_hero,
        QStringList{shown.description.value_or(QStringLiteral("\x01")), QString::number(heroPassages), colourKey}.join(QChar(0x1F)),
        [&]() -> QWidget * {
            auto *hero = new TopicHeroCard(
                shown.description, heroPassages, colour, [this] { editTopic(); },
                [this] {
                    // The topic is asked for again at the tap. Its name is not part of the hero's
                    // key, so after a rename the hero is kept, and a topic captured here would
                    // still carry the old name.
                    if (auto current = m_model->topic()) {
                        auto sharing = m_deps.shareTopic(this, *current);
                        fireAndForget(std::move(sharing), kTopicDetailScreenTag);
                    }
                });
            return hero;
        });
    const QString subtitle = m_model->scanSubtitle();
    fill(m_scan, colourKey + subtitle, [&]() -> QWidget * {
        auto *scan = new TopicScanCtaButton([this] { scanTopic(); }, colour, subtitle);
        scan->setContentsMargins(0, 12, 0, 0);
        return scan;
    });
    const bool stale = m_model->scanStale();
    // The banner shows no data of its own, so two keys are enough: it is made when the scan turns
    // stale and dropped when it no longer is.
    fill(m_banner, stale ? QStringLiteral("stale") : QString(), [&]() -> QWidget * {
        if (!stale) {
            return nullptr;
        }
        auto *wrap = new QWidget;
        auto *box = new QVBoxLayout(wrap);
        box->setContentsMargins(0, 12, 0, 0);
        box->addWidget(new TopicStaleScanBanner([this] { scanTopic(); }));
        return wrap;
    });
    const int proofTexts = m_model->proofTextCount();
    // The count is part of the key, so crossing the minimum in either direction adds or removes
    // the button.
    fill(m_quiz, shown.id + QLatin1Char('|') + QString::number(proofTexts), [&]() -> QWidget * {
        if (proofTexts < TopicQuizButton::kMinimumProofTexts) {
            return nullptr;
        }
        return new TopicQuizButton(shown.id, proofTexts, [this](const QString &location) { navigate(location); });
    });

    const QList<TopicLetterSummary> letters = m_model->allLetters();
    const TopicRelatedMaterialTabs::Counts counts{
        int(letters.size()), int(m_model->allHymns().size()), m_model->scriptureCount(), int(passages.size())};
    const TopicRelatedTab tab = state.selectedTab;
    // Selecting a tab changes this key, so the tab bar that sent the tap is itself replaced. That
    // is why fill() puts off deleting the old view.
    fill(m_tabs,
        QStringList{QString::number(int(tab)), QString::number(counts.letters), QString::number(counts.hymns),
            QString::number(counts.scripture), QString::number(counts.notes)}
            .join(QLatin1Char('|')),
        [&]() -> QWidget * {
            auto *wrap = new QWidget;
            auto *box = new QVBoxLayout(wrap);
            box->setContentsMargins(0, kTopicDetailSectionGap, 0, 0);
            box->addWidget(new TopicRelatedMaterialTabs(tab, counts, [this](TopicRelatedTab next) { m_model->selectTab(next); }));
            return wrap;
        });
    const bool chart = tab == TopicRelatedTab::letters && !letters.isEmpty();
    // Away from the letters tab, or without letters, the key is empty, so moving between other
    // tabs does no work here. Returning to the letters makes a new chart.
    fill(m_chart, chart ? shown.name + QLatin1Char('|') + material : QString(), [&]() -> QWidget * {
        if (!chart) {
            return nullptr;
        }
        auto *wrap = new QWidget;
        auto *box = new QVBoxLayout(wrap);
        box->setContentsMargins(0, kTopicDetailSectionGap, 0, 0);
        box->addWidget(new TopicHistoricalChart(
            shown.name, letters, state.letterScriptureRefs, [this](const QString &location) { navigate(location); }));
        return wrap;
    });

    // The tab number comes first, so equal remainders on two tabs cannot pass for the same
    // content.
    QString contentKey = QString::number(int(tab)) + QLatin1Char('|');
    switch (tab) {
    case TopicRelatedTab::letters:
    case TopicRelatedTab::hymns:
        // Portraits, scan matches and the hymn catalogue reach the cards but are not in the key,
        // so a change to them shows only if materialRevision moves too. The card count is in it:
        // revision 5 with 20 cards ends in "5|20", and showing ten more gives "5|30" and a new
        // grid.
        contentKey += material + QLatin1Char('|') + QString::number(m_model->shownCardCount());
        break;
    case TopicRelatedTab::scripture:
        contentKey += QString::number(m_model->scriptureRevision()) + QLatin1Char('|') + colourKey + shown.id;
        break;
    case TopicRelatedTab::notes:
        contentKey += topicDetailPassagesKey(passages, m_model->shownCardCount());
        break;
    case TopicRelatedTab::connections:
        // Only the topic's id counts here, so the map survives changes in the data; updateOrbit()
        // below passes those on.
        contentKey += shown.id;
        break;
    }
    fill(m_content, contentKey, [&] { return tabContent(shown, colour, passages); });
    if (tab == TopicRelatedTab::connections) {
        updateOrbit(shown);
    }
}

// Makes the content for the selected tab without a parent; fill() puts it into the holder. The
// card loops index their lists directly, so shownCardCount() must not exceed the length of the
// selected tab's list.
QWidget *TopicDetailScreen::tabContent(const Topic &topic, Color colour, const QList<BiblePassage> &passages)
{
    const TopicDetailState &state = m_model->state();
    const int shown = m_model->shownCardCount();
    QList<QWidget *> cards;
    switch (state.selectedTab) {
    case TopicRelatedTab::letters: {
        const QList<TopicLetterSummary> letters = m_model->allLetters();
        if (letters.isEmpty()) {
            return relatedEmpty(TopicDetailModel::kNoLetters);
        }
        const QSet<QString> matched = m_model->scanLetterIds();
        for (int i = 0; i < shown; ++i) {
            const TopicLetterSummary &letter = letters[i];
            // A letter that has no portrait entry passes an empty optional to its card.
            const auto portrait = state.portraits.constFind(letter.id);
            cards.append(
                new TopicLetterCard(letter, portrait == state.portraits.constEnd() ? std::nullopt : std::optional<QString>(*portrait),
                    matched.contains(letter.id), m_deps.material));
        }
        break;
    }
    case TopicRelatedTab::hymns: {
        const QList<TopicHymnSummary> hymns = m_model->allHymns();
        if (hymns.isEmpty()) {
            return relatedEmpty(TopicDetailModel::kNoHymns);
        }
        const QSet<QString> matched = m_model->scanHymnIds();
        const auto &catalogue = state.hymnCatalogue;
        // Maps hymn ids to positions in the catalogue, so that showing more cards does not search
        // the whole list for each one. The positions fit only the catalogue they were taken from,
        // so the index is remade when the material revision moves, and stays empty while there is
        // no catalogue.
        if (m_catalogueIndexFor != m_model->materialRevision()) {
            m_catalogueIndex.clear();
            if (catalogue) {
                for (int i = 0; i < catalogue->hymns.size(); ++i) {
                    m_catalogueIndex.insert(catalogue->hymns[i].id, i);
                }
            }
            m_catalogueIndexFor = m_model->materialRevision();
        }
        const auto &topicIds = m_deps.associations->hymnTopicIds();
        for (int i = 0; i < shown; ++i) {
            const TopicHymnSummary &hymn = hymns[i];
            std::optional<Hymn> full;
            QStringList traditions;
            // Without a catalogue the card still appears, made from the summary alone with no full
            // hymn and no traditions.
            if (catalogue) {
                if (const auto at = m_catalogueIndex.constFind(hymn.id); at != m_catalogueIndex.constEnd()) {
                    full = catalogue->hymns[*at];
                }
                traditions = catalogue->traditionsFor(hymn.id);
            }
            // While the associations have no topic ids to offer, the card gets no tags.
            const QStringList tags = topicIds ? topicIds->value(hymn.id) : QStringList();
            cards.append(new TopicHymnCard(hymn, std::move(full), traditions, tags, matched.contains(hymn.id), m_deps.material));
        }
        break;
    }
    case TopicRelatedTab::scripture:
        // Takes the whole merged list and returns directly, so neither the shown count nor the
        // card grid plays a part.
        return new TopicScriptureSection(m_model->mergedScripture(), colour, topic.id);
    case TopicRelatedTab::notes:
        if (passages.isEmpty()) {
            return relatedEmpty(TopicDetailModel::kNoStudies);
        }
        for (int i = 0; i < shown; ++i) {
            // Copied into the callback, because the passages belong to build() and are gone by the
            // time of a tap.
            const QString location = topicPassageWeightLocation(passages[i].id);
            cards.append(new TopicPassageCard(passages[i], [this, location] { navigate(location); }));
        }
        break;
    case TopicRelatedTab::connections: {
        // Completed on a copy, so m_deps stays as given. The map falls back to the page's own
        // store and associations, which keeps both working on the same data when a caller supplied
        // them.
        TopicOrbitSectionDeps orbit = m_deps.orbit;
        if (!orbit.study) {
            orbit.study = m_deps.model.study;
        }
        if (!orbit.associations) {
            orbit.associations = m_deps.associations;
        }
        auto *section = new TopicOrbitSection(TopicOrbitSectionInputs{topic, m_model->mergedScripture(), m_model->allLetters(),
                                                  m_model->allHymns(), state.letterScriptureRefs},
            orbit);
        // Kept for updateOrbit(), which runs right after fill() and only on this tab.
        m_orbit = section;
        return section;
    }
    }
    // Reached by the letters, hymns and notes tabs only, and with at least one item in their list.
    return new TopicRelatedMaterialGrid(cards);
}

void TopicDetailScreen::updateOrbit(const Topic &topic)
{
    if (!m_orbit) {
        return;
    }
    // The same five inputs, in the same order, as when the section was made; they are gathered
    // afresh on each build.
    TopicOrbitSectionInputs inputs{
        topic, m_model->mergedScripture(), m_model->allLetters(), m_model->allHymns(), m_model->state().letterScriptureRefs};
    // The section keeps its map while its inputs' sizes hold; handing it the same is free.
    m_orbit->setInputs(std::move(inputs));
}

QWidget *TopicDetailScreen::relatedEmpty(const QString &message) const
{
    QLabel *label = plainTextLabel(message, fontPx(14), AppColors::textMuted(), nullptr, true);
    label->setContentsMargins(0, 16, 0, 16);
    return label;
}

bool TopicDetailScreen::onScrollNotification(const ScrollNotification &notification)
{
    // Scrolling inside a nested area or sideways is ignored, so only the page's own vertical
    // position reaches the model. It gets the offset, the furthest offset and whether the scroll
    // has ended, for instance 900 of 1200 and still moving.
    if (notification.axis == Qt::Vertical && notification.scrollable == m_scroll
        && (notification.kind == ScrollNotification::Kind::End || notification.kind == ScrollNotification::Kind::Update)) {
        const QScrollBar *bar = m_scroll->verticalScrollBar();
        m_model->onScroll(
            TopicDetailScroll{notification.pixels, double(bar->maximum()), notification.kind == ScrollNotification::Kind::End});
    }
    // The tab scaffold above still hears every scroll.
    return false;
}

void TopicDetailScreen::navigate(const QString &location)
{
    // An injected callback replaces the router altogether; with neither, the request is dropped.
    if (m_deps.navigate) {
        m_deps.navigate(location);
    } else if (AppRouter *router = routerOf(this)) {
        router->push(location);
    }
}

void TopicDetailScreen::closePage()
{
    if (m_deps.close) {
        m_deps.close();
    } else if (AppRouter *router = routerOf(this)) {
        router->pop();
    }
}

void TopicDetailScreen::editTopic()
{
    if (auto topic = m_model->topic()) {
        // The coroutine gets its own copy of the topic, so changes in the model while the dialog
        // is open do not reach it.
        fireAndForget(runEdit(QPointer<TopicDetailScreen>(this), *topic), kTopicDetailScreenTag);
    }
}

void TopicDetailScreen::scanTopic()
{
    if (auto topic = m_model->topic()) {
        fireAndForget(runScan(QPointer<TopicDetailScreen>(this), *topic), kTopicDetailScreenTag);
    }
}

Task<> TopicDetailScreen::runEdit(QPointer<TopicDetailScreen> self, Topic topic)
{
    // The function is copied into the coroutine's frame, because destroying the page during the
    // wait also destroys m_deps, and a running flow may still use what its function object
    // captured.
    auto edit = self->m_deps.editTopic;
    auto editing = edit(self.data(), topic);
    const std::optional<QString> result = co_await editing;
    if (!self) {
        co_return;
    }
    // A result can close the page or open another location; any other step leaves the page as it
    // is.
    const TopicPageStep step = topicPageStepAfterEdit(result);
    if (step.kind == TopicPageStep::Kind::pop) {
        self->closePage();
    } else if (step.kind == TopicPageStep::Kind::push) {
        self->navigate(step.location);
    }
}

Task<> TopicDetailScreen::runScan(QPointer<TopicDetailScreen> self, Topic topic)
{
    auto scan = self->m_deps.scanTopic;
    // A missing description goes to the scan as an empty string. The topic itself is passed as a
    // copy, since its id is needed again after the wait.
    QString definition = topic.description.value_or(QString());
    QString name = topic.name;
    auto scanning = scan(self.data(), std::move(definition), std::move(name), topic);
    const std::optional<QString> saved = co_await scanning;
    if (!self) {
        co_return;
    }
    const TopicPageStep step = topicPageStepAfterScan(saved, topic.id);
    // Only a push is acted on. The new page opens on top of this one, unlike after a scan from the
    // new-topic form, which is replaced.
    if (step.kind == TopicPageStep::Kind::push) {
        self->navigate(step.location);
    }
}

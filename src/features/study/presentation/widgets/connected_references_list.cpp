#include "features/study/presentation/widgets/connected_references_list.h"

#include "features/study/application/study_reference_launch.h"
#include "features/study/domain/reference_diagram_layout.h"
#include "features/study/presentation/widgets/connected_reference_row.h"
#include "features/study/presentation/widgets/cross_reference_list.h"
#include "features/study/presentation/widgets/diagram_panel_views.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/feature_views/analytics_views.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/segmented_tabs.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/view_factory.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kConnectedCardGap = 12;
// What a desktop card not made yet counts for: one with a note and two lines of its text.
constexpr int kConnectedCardEstimate = 199;

} // namespace

ConnectedReferencesSection::ConnectedReferencesSection(
    QString passageId, QList<ReferenceLink> links, const StudyRefSelection &selection, StudyWorkspaceDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_passageId(std::move(passageId))
    , m_links(std::move(links))
    , m_selection(selection)
    , m_deps(std::move(deps))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

ConnectedReferencesList::ConnectedReferencesList(
    QString passageId, QList<ReferenceLink> links, const StudyRefSelection &selection, StudyWorkspaceDeps deps, QWidget *parent)
    : ConnectedReferencesSection(std::move(passageId), std::move(links), selection, std::move(deps), parent)
{
    rebuild();
}

void ConnectedReferencesList::setLinks(QList<ReferenceLink> links)
{
    m_links = std::move(links);
    rebuild();
}

void ConnectedReferencesList::refreshSelection()
{
    // Cards made later read the selection when they are made.
    for (ConnectedReferenceRow *row : rows()) {
        row->refreshSelection();
    }
}

QList<ConnectedReferenceRow *> ConnectedReferencesList::rows() const
{
    QList<ConnectedReferenceRow *> made;
    for (const Card &card : m_cards) {
        if (card.row) {
            made.append(card.row);
        }
    }
    return made;
}

QList<QList<ConnectedReferenceRow *>> ConnectedReferencesList::columns() const
{
    if (!m_scroll || m_cards.isEmpty()) {
        return {};
    }
    QList<QList<ConnectedReferenceRow *>> columns(m_scroll->columnCount());
    for (int i = 0; i < m_cards.size(); ++i) {
        if (m_cards.at(i).row) {
            columns[m_scroll->columnOf(i)].append(m_cards.at(i).row);
        }
    }
    return columns;
}

LazyRowList *ConnectedReferencesList::scrollArea() const
{
    return m_scroll;
}

void ConnectedReferencesList::setBottomPadding(int padding)
{
    m_bottomPadding = padding;
    if (m_scroll) {
        m_scroll->setContentMargins(QMargins(0, 0, 0, padding));
    }
}

ConnectedReferenceRow *ConnectedReferencesList::makeCard(int index)
{
    Card &card = m_cards[index];
    if (!card.row) {
        card.row = new ConnectedReferenceRow(card.link, card.target, m_passageId, m_desktop, m_selection, m_deps);
    }
    return card.row;
}

QWidget *ConnectedReferencesList::title() const
{
    auto *title = new QWidget;
    auto *column = new QVBoxLayout(title);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DiagramSectionLabel(QStringLiteral("Connected"), title));
    column->addSpacing(8);
    return title;
}

QWidget *ConnectedReferencesList::crossReferencesFor(const std::optional<BiblePassage> &passage)
{
    if (!passage) {
        return nullptr;
    }
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(20);
    CrossReferenceViewDeps crossDeps;
    crossDeps.store = &m_deps.studyStore();
    crossDeps.service = m_deps.crossReferences;
    crossDeps.text = m_deps.text;
    crossDeps.translations = m_deps.translations;
    crossDeps.router = m_deps.router;
    crossDeps.ticker = m_deps.ticker;
    CrossReferenceListArgs args;
    args.book = passage->reference.book;
    args.chapter = passage->reference.chapter;
    args.verse = passage->reference.verseStart;
    args.passageId = m_passageId;
    m_crossReferences = new CrossReferenceList(args, crossDeps, section);
    column->addWidget(m_crossReferences);
    return section;
}

void ConnectedReferencesList::rebuild()
{
    m_desktop = useDesktopShell(this);
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    if (m_scroll && !m_desktop) {
        m_scroll->hide();
        m_scroll->deleteLater();
        m_scroll = nullptr;
    }
    m_cards.clear();
    m_empty = nullptr;
    m_crossReferences = nullptr;
    BibleStudyStore &store = m_deps.studyStore();
    const std::optional<BiblePassage> passage = store.getPassageById(m_passageId);
    for (const ReferenceLink &link : m_links) {
        if (std::optional<BiblePassage> target = store.getPassageById(referenceOtherPassageId(m_passageId, link))) {
            m_cards.append(Card{link, std::move(*target), nullptr});
        }
    }
    const auto emptyState = [this] {
        m_empty = new DiagramEmptyState(
            QStringLiteral("add_link"), QStringLiteral("No references yet.\nUse \"Add reference\" to connect related passages."));
        return m_empty;
    };

    if (m_desktop) {
        if (!m_scroll) {
            m_scroll = new LazyRowList(this);
            m_scroll->setAlwaysScrolls(false);
            m_scroll->setContentMargins(QMargins(0, 0, 0, m_bottomPadding));
            m_column->addWidget(m_scroll, 1);
        }
        // The old rows go first: their builder reads cards that are gone. The list stays
        // where it was scrolled to.
        const int scrolled = m_scroll->verticalScrollBar()->value();
        m_scroll->setRows(0, {}, 0, 0);
        m_scroll->setHeader(title());
        m_scroll->setFooter(crossReferencesFor(passage));
        if (m_cards.isEmpty()) {
            m_scroll->setColumns(1, 0);
            m_scroll->setRows(
                1, [emptyState](int) { return emptyState(); }, 0, 0);
        } else {
            m_scroll->setColumns(2, kConnectedCardGap);
            m_scroll->setRows(
                int(m_cards.size()), [this](int index) { return makeCard(index); }, kConnectedCardEstimate, kConnectedCardGap);
        }
        m_scroll->verticalScrollBar()->setValue(scrolled);
        return;
    }

    auto *content = new QWidget(this);
    m_content = content;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(title());
    if (m_cards.isEmpty()) {
        column->addWidget(emptyState());
    }
    for (int i = 0; i < m_cards.size(); ++i) {
        column->addWidget(makeCard(i));
        column->addSpacing(kConnectedCardGap);
    }
    if (QWidget *crossReferences = crossReferencesFor(passage)) {
        column->addWidget(crossReferences);
    }
    m_column->addWidget(content);
}

bool ConnectedReferencesList::onScrollNotification(const ScrollNotification &notification)
{
    return m_scroll && notification.scrollable == m_scroll;
}

void ConnectedReferencesList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (useDesktopShell(this) != m_desktop) {
        // The window crossed the desktop width: the cards change their frame and columns.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (useDesktopShell(this) != m_desktop) {
                    rebuild();
                }
            },
            Qt::QueuedConnection);
    }
}

ReferenceStatistics::ReferenceStatistics(
    const QString &passageId, const QList<ReferenceLink> &links, BibleStudyStore *store, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DiagramSectionLabel(QStringLiteral("Statistics"), this));
    column->addSpacing(8);
    BibleStudyStore &study = store ? *store : StudyWorkspaceDeps{}.studyStore();
    m_radar = ViewFactory<TopicsByReferenceRadarView>::make(passageId, links, pageTopicIds(passageId, links, study), &study);
    if (m_radar) {
        column->addWidget(m_radar);
    }
}

ConnectedReferencesBody::ConnectedReferencesBody(
    QString passageId, QList<ReferenceLink> links, const StudyRefSelection &selection, StudyWorkspaceDeps deps, QWidget *parent)
    : ConnectedReferencesSection(std::move(passageId), std::move(links), selection, std::move(deps), parent)
{
    m_tabs = new SegmentedTabs<DiagramMapTab>(
        {{DiagramMapTab::connected, QStringLiteral("Connected"), QString(), QString()},
            {DiagramMapTab::statistics, QStringLiteral("Statistics"), QString(), QString()}},
        m_tab, [this](const DiagramMapTab &tab) { setTab(tab); }, this, m_deps.ticker);
    m_column->addWidget(m_tabs);
    m_column->addSpacing(12);
    showTab();
}

void ConnectedReferencesBody::setTab(DiagramMapTab tab)
{
    if (m_tab == tab) {
        return;
    }
    m_tab = tab;
    m_tabs->setSelected(tab);
    showTab();
}

void ConnectedReferencesBody::setLinks(QList<ReferenceLink> links)
{
    m_links = std::move(links);
    showTab();
}

void ConnectedReferencesBody::refreshSelection()
{
    if (m_list) {
        m_list->refreshSelection();
    }
}

void ConnectedReferencesBody::showTab()
{
    for (QWidget *section : {static_cast<QWidget *>(m_list.data()), static_cast<QWidget *>(m_statistics.data())}) {
        if (section) {
            section->hide();
            section->deleteLater();
        }
    }
    m_list = nullptr;
    m_statistics = nullptr;
    if (m_tab == DiagramMapTab::connected) {
        m_list = new ConnectedReferencesList(m_passageId, m_links, m_selection, m_deps, this);
        m_column->addWidget(m_list);
    } else {
        m_statistics = new ReferenceStatistics(m_passageId, m_links, &m_deps.studyStore(), this);
        m_column->addWidget(m_statistics);
    }
}

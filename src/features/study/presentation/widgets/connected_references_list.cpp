#include "features/study/presentation/widgets/connected_references_list.h"

#include "features/analytics/presentation/widgets/topics_by_reference_radar.h"
#include "features/study/application/bible_study_store.h"
#include "features/study/application/study_reference_launch.h"
#include "features/study/domain/reference_diagram_layout.h"
#include "features/study/presentation/widgets/connected_reference_row.h"
#include "features/study/presentation/widgets/cross_reference_list.h"
#include "features/study/presentation/widgets/diagram_panel_views.h"
#include "shared/widgets/segmented_tabs.h"
#include "shared/widgets/shell_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kConnectedCardGap = 12;

} // namespace

MasonryColumn::MasonryColumn(const QList<ConnectedReferenceRow *> &cards, int start, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kConnectedCardGap);
    for (qsizetype i = start; i < cards.size(); i += 2) {
        m_cards.append(cards.at(i));
        column->addWidget(cards.at(i));
    }
    column->addStretch(1);
}

ConnectedReferencesList::ConnectedReferencesList(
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
    m_column->addWidget(new DiagramSectionLabel(QStringLiteral("Connected"), this));
    m_column->addSpacing(8);
    rebuild();
}

void ConnectedReferencesList::setLinks(QList<ReferenceLink> links)
{
    m_links = std::move(links);
    rebuild();
}

void ConnectedReferencesList::refreshSelection()
{
    for (ConnectedReferenceRow *row : m_rows) {
        row->refreshSelection();
    }
}

void ConnectedReferencesList::rebuild()
{
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_rows.clear();
    m_columns.clear();
    m_empty = nullptr;
    m_crossReferences = nullptr;
    m_desktop = useDesktopShell(this);
    BibleStudyStore &store = m_deps.studyStore();
    const std::optional<BiblePassage> passage = store.getPassageById(m_passageId);

    auto *content = new QWidget(this);
    m_content = content;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const ReferenceLink &link : m_links) {
        if (std::optional<BiblePassage> target = store.getPassageById(referenceOtherPassageId(m_passageId, link))) {
            m_rows.append(new ConnectedReferenceRow(link, std::move(*target), m_passageId, m_desktop, m_selection, m_deps));
        }
    }
    if (m_rows.isEmpty()) {
        m_empty = new DiagramEmptyState(
            QStringLiteral("add_link"), QStringLiteral("No references yet.\nUse \"Add reference\" to connect related passages."), content);
        column->addWidget(m_empty);
    } else if (m_desktop) {
        auto *pair = new QHBoxLayout;
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(kConnectedCardGap);
        for (int start : {0, 1}) {
            auto *masonry = new MasonryColumn(m_rows, start, content);
            m_columns.append(masonry);
            pair->addWidget(masonry, 1, Qt::AlignTop);
        }
        column->addLayout(pair);
    } else {
        for (ConnectedReferenceRow *row : m_rows) {
            row->setParent(content);
            column->addWidget(row);
            column->addSpacing(kConnectedCardGap);
        }
    }
    if (passage) {
        column->addSpacing(20);
        CrossReferenceViewDeps crossDeps;
        crossDeps.store = &store;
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
        m_crossReferences = new CrossReferenceList(args, crossDeps, content);
        column->addWidget(m_crossReferences);
    }
    m_column->addWidget(content);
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
    m_radar = new TopicsByReferenceRadar(passageId, links, pageTopicIds(passageId, links, study), &study, this);
    column->addWidget(m_radar);
}

ConnectedReferencesBody::ConnectedReferencesBody(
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

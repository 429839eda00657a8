#include "features/study/presentation/widgets/connected_selection_bar.h"

#include "shared/widgets/settings_switch_row.h"
#include "utils/async.h"

#include <QVBoxLayout>

ConnectedSelectionBar::ConnectedSelectionBar(QString passageId, QList<ReferenceLink> links, const StudyRefSelection &selection,
    std::function<void()> onClear, StudyWorkspaceDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_passageId(std::move(passageId))
    , m_links(std::move(links))
    , m_selection(selection)
    , m_onClear(std::move(onClear))
    , m_deps(std::move(deps))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    refresh();
}

ReferenceSelectionBar *ConnectedSelectionBar::bar() const
{
    return m_bar;
}

void ConnectedSelectionBar::setLinks(QList<ReferenceLink> links)
{
    m_links = std::move(links);
}

QString ConnectedSelectionBar::actionLabel() const
{
    return m_selection.selectedIds.size() == 1 ? QStringLiteral("Analyze") : QStringLiteral("Synthesize");
}

void ConnectedSelectionBar::refresh()
{
    ReferenceSelectionBar::Options options;
    options.selectedCount = int(m_selection.selectedIds.size());
    options.hint = QStringLiteral("Choose 2\u20136 references to compare");
    options.actionLabel = actionLabel();
    options.onCancel = [this] {
        if (m_onClear) {
            m_onClear();
        }
    };
    options.onAction = [this] { run(); };
    options.topBorderWidth = 3;
    options.bottomSafeArea = true;
    options.bottomPadding = 16;
    options.highlight = true;
    if (m_bar) {
        m_bar->deleteLater();
    }
    m_bar = new ReferenceSelectionBar(options, this, m_deps.ticker);
    layout()->addWidget(m_bar);
}

void ConnectedSelectionBar::run()
{
    fireAndForget(runStudySelection(this, m_deps, m_passageId, m_links, m_selection.selectedIds, m_onClear),
        QStringLiteral("[StudyWorkspace] run selection"));
}

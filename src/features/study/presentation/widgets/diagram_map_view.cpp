/*
 * Shows a passage's references as a diagram beside or above the list of connected cards, with
 * statistics and a selection bar in the desktop layout. The layout is fixed when the view is made;
 * later changes of references and selection update it in place. New references replace the diagram
 * only when its kind changes, and reach the cards only when a key of what they show differs. That
 * update ends in refreshSelection(), which also makes again the statistics that were dropped on
 * the way.
 */
#include "features/study/presentation/widgets/diagram_map_view.h"

#include "features/study/domain/reference_diagram_layout.h"
#include "features/study/presentation/widgets/connected_references_list.h"
#include "features/study/presentation/widgets/connected_selection_bar.h"
#include "features/study/presentation/widgets/diagram_panel_views.h"
#include "features/study/presentation/widgets/reference_diagram_canvas.h"
#include "features/study/presentation/widgets/reference_orbit_view.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/route_locations.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/settings_switch_row.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kMapColumnWidth = 440;
constexpr int kCanvasDesktopHeight = 300;
constexpr int kCanvasNarrowHeight = 320;
constexpr int kMaxCanvasNodes = 6;

void addConnectedTopics(QStringList &key, const QList<Topic> &topics)
{
    // Name and colour go in beside the id, so renaming or recolouring a topic changes the key as
    // well.
    for (const Topic &topic : topics) {
        key << topic.id << topic.name << topic.color;
    }
}

// What the cards and the statistics show of the store: every link with its far end's
// label, passage and topics, and the study passage with its topics. A store change that
// leaves it alone (a topic made elsewhere, another passage's note) keeps the cards.
QStringList connectedShownKey(const QString &passageId, const QList<ReferenceLink> &links, const BibleStudyStore &store)
{
    // Strings in link order, so the same links in another order count as a change. A passage
    // without an end verse writes 0 in its place.
    QStringList key;
    if (const std::optional<BiblePassage> own = store.getPassageById(passageId)) {
        key << own->reference.book << QString::number(own->reference.chapter) << QString::number(own->reference.verseStart)
            << QString::number(own->reference.verseEnd.value_or(0));
    }
    addConnectedTopics(key, store.getTopicsForPassage(passageId));
    for (const ReferenceLink &link : links) {
        key << QString::fromStdString(link.toJson().dump()) << referenceTargetLabel(passageId, link, store);
        const QString farId = referenceOtherPassageId(passageId, link);
        if (const std::optional<BiblePassage> far = store.getPassageById(farId)) {
            key << far->text << far->reference.book << QString::number(far->reference.chapter) << QString::number(far->reference.verseStart)
                << QString::number(far->reference.verseEnd.value_or(0));
            addConnectedTopics(key, store.getTopicsForPassage(farId));
        } else {
            key << QStringLiteral("-");
        }
    }
    return key;
}

} // namespace

DiagramMapView::DiagramMapView(QString passageId, QList<ReferenceLink> references, StudyWorkspaceDeps deps, AnimationController *flow,
    const StudyRefSelection &selection, std::function<void()> onClearSelection, bool desktop, QWidget *parent)
    : QWidget(parent)
    , m_passageId(std::move(passageId))
    , m_references(std::move(references))
    , m_deps(std::move(deps))
    , m_flow(flow)
    , m_selection(selection)
    , m_onClear(std::move(onClearSelection))
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("DiagramMapView"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    const QString passageIdCopy = m_passageId;
    m_header = new DiagramPanelHeader(QStringLiteral("blur_circular"), QStringLiteral("Reference"), QStringLiteral("Add reference"),
        QStringLiteral("add_link"), [this, passageIdCopy] {
            if (AppRouter *router = m_deps.routerFor(this)) {
                router->push(addReferenceLocation(passageIdCopy));
            }
        });

    m_diagramSlot = new QWidget;
    auto *diagram = new QVBoxLayout(m_diagramSlot);
    diagram->setContentsMargins(0, 0, 0, 0);
    diagram->setSpacing(0);

    if (m_desktop) {
        outer->addWidget(m_header);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(20);
        QScrollArea *left = plainScrollArea(this);
        left->setFixedWidth(kMapColumnWidth);
        auto *leftContent = new QWidget(left->viewport());
        auto *leftColumn = new QVBoxLayout(leftContent);
        leftColumn->setContentsMargins(0, 0, 0, 0);
        leftColumn->setSpacing(0);
        leftColumn->addWidget(m_diagramSlot);
        // An empty place between the diagram and the stretch, so refreshSelection() can put new
        // statistics in the same spot after setReferences() has removed the old.
        m_statisticsSlot = new QVBoxLayout;
        m_statisticsSlot->setContentsMargins(0, 0, 0, 0);
        leftColumn->addLayout(m_statisticsSlot);
        leftColumn->addStretch(1);
        setPlainScrollContent(left, leftContent);
        row->addWidget(left);

        m_listPane = new QWidget(this);
        // The selection bar is laid over this pane by hand, outside its layout, so it has to be
        // moved whenever the pane's size changes.
        m_listPane->installEventFilter(this);
        auto *pane = new QVBoxLayout(m_listPane);
        pane->setContentsMargins(0, 0, 0, 0);
        // The list scrolls by itself, making its cards as they come into view.
        m_list = new ConnectedReferencesList(m_passageId, m_references, m_selection, m_deps, m_listPane);
        pane->addWidget(m_list);
        row->addWidget(m_listPane, 1);
        outer->addLayout(row, 1);
    } else {
        m_listScroll = plainScrollArea(this);
        auto *content = new QWidget(m_listScroll->viewport());
        m_listColumn = new QVBoxLayout(content);
        m_listColumn->setContentsMargins(0, 0, 0, 0);
        m_listColumn->setSpacing(0);
        m_listColumn->addWidget(m_header);
        m_listColumn->addWidget(m_diagramSlot);
        m_body = new ConnectedReferencesBody(m_passageId, m_references, m_selection, m_deps, content);
        m_listColumn->addWidget(m_body);
        m_listColumn->addStretch(1);
        setPlainScrollContent(m_listScroll, content);
        outer->addWidget(m_listScroll, 1);
    }
    // Records the state the cards were just built from, so a first setReferences() without visible
    // change leaves them alone.
    m_shownKey = connectedShownKey(m_passageId, m_references, m_deps.studyStore());
    // The slot must sit in a column by now: buildDiagram() calls setVisible() on it, and a widget
    // without a parent would open as a window.
    buildDiagram();
    refreshSelection();
}

DiagramMapView::~DiagramMapView() = default;

ConnectedReferencesList *DiagramMapView::list() const
{
    return m_desktop ? m_list : (m_body ? m_body->list() : nullptr);
}

QScrollArea *DiagramMapView::listScroll() const
{
    return m_desktop ? m_list->scrollArea() : m_listScroll;
}

ConnectedSelectionBar *DiagramMapView::selectionBar() const
{
    return m_bar;
}

int DiagramMapView::listBottomPadding() const
{
    // The same room is kept in the narrow layout, although m_bar is made only on desktop.
    return m_selection.isEmpty() ? 0 : ConnectedSelectionBar::kContentClearance;
}

void DiagramMapView::buildDiagram()
{
    const int count = connectedReferenceNodeCount(m_passageId, m_references, m_deps.studyStore());
    // No nodes give no diagram, 1 to 6 the canvas, 7 or more the orbit.
    const DiagramKind kind = count == 0 ? DiagramKind::none : (count > kMaxCanvasNodes ? DiagramKind::orbit : DiagramKind::canvas);
    // Going from 4 to 5 nodes keeps the canvas, and setReferences() passes it the new links; going
    // from 6 to 7 replaces it by the orbit. m_diagramBuilt lets the first call through even if
    // m_kind already holds the wanted kind.
    if (kind == m_kind && m_diagramBuilt) {
        return;
    }
    m_kind = kind;
    m_diagramBuilt = true;
    auto *layout = static_cast<QVBoxLayout *>(m_diagramSlot->layout());
    clearLayoutLater(layout);
    // Cleared at once, since setReferences() and toggleStyle() take a non-null pointer to mean
    // that the widget is in use.
    m_diagramLabel = nullptr;
    m_toggle = nullptr;
    m_canvas = nullptr;
    m_orbit = nullptr;
    m_diagramSlot->setVisible(kind != DiagramKind::none);
    if (kind == DiagramKind::none) {
        return;
    }
    if (m_desktop) {
        m_diagramLabel = new DiagramSectionLabel(QStringLiteral("Diagram"), m_diagramSlot);
        layout->addWidget(m_diagramLabel);
        layout->addSpacing(8);
    }
    if (kind == DiagramKind::orbit) {
        m_orbit = new ReferenceOrbitView(m_passageId, m_references, m_deps, m_diagramSlot);
        layout->addWidget(m_orbit);
    } else {
        // Created with m_style, so a style chosen earlier survives a spell with the orbit or no
        // diagram.
        m_toggle = new ExplainStyleToggle(
            m_style, [this] { toggleStyle(); }, m_diagramSlot);
        layout->addWidget(m_toggle, 0, Qt::AlignRight);
        layout->addSpacing(8);
        m_canvas = new ReferenceDiagramCanvas(
            m_passageId, std::make_shared<const QList<ReferenceLink>>(m_references), m_deps, m_flow, m_style, m_diagramSlot);
        m_canvas->setFixedHeight(m_desktop ? kCanvasDesktopHeight : kCanvasNarrowHeight);
        layout->addWidget(m_canvas);
    }
    layout->addSpacing(m_desktop ? 20 : 16);
}

void DiagramMapView::setReferences(QList<ReferenceLink> references)
{
    m_references = std::move(references);
    buildDiagram();
    if (m_canvas) {
        m_canvas->setReferences(std::make_shared<const QList<ReferenceLink>>(m_references));
    }
    if (m_orbit) {
        m_orbit->setReferences(m_references);
    }
    // The links alone do not decide: an edited text or topic at the far end changes the key while
    // the links stay equal. With an equal key the cards and statistics are kept.
    QStringList shown = connectedShownKey(m_passageId, m_references, m_deps.studyStore());
    if (shown != m_shownKey) {
        m_shownKey = std::move(shown);
        if (m_desktop) {
            m_list->setLinks(m_references);
            // Given its links at construction, so it is dropped here and made again by
            // refreshSelection() below. Hiding it first matters because deleteLater() acts only
            // back in the event loop, and until then the old one would show beside the new.
            if (m_statistics) {
                m_statisticsSlot->removeWidget(m_statistics);
                m_statistics->hide();
                m_statistics->deleteLater();
                m_statistics = nullptr;
            }
        } else {
            m_body->setLinks(m_references);
        }
    }
    if (m_bar) {
        m_bar->setLinks(m_references);
    }
    refreshSelection();
}

void DiagramMapView::refreshSelection()
{
    if (m_desktop) {
        if (!m_statistics) {
            m_statistics = new ReferenceStatistics(m_passageId, m_references, &m_deps.studyStore());
            m_statisticsSlot->addWidget(m_statistics);
        }
        m_list->refreshSelection();
        if (m_selection.isEmpty()) {
            if (m_bar) {
                m_bar->hide();
                m_bar->deleteLater();
                m_bar = nullptr;
            }
        } else {
            // Made at the first selected reference, as a child of the pane but not of its layout,
            // so that it floats over the cards. A child added to a visible parent stays hidden
            // until show().
            if (!m_bar) {
                m_bar = new ConnectedSelectionBar(m_passageId, m_references, m_selection, m_onClear, m_deps, m_listPane);
                m_bar->show();
            }
            // Refreshed before it is placed, since placeBar() takes the height from the size hint,
            // which can change with the content.
            m_bar->refresh();
            placeBar();
        }
    } else {
        m_body->refreshSelection();
    }
    // Room under the last card for the bar that lies over the list.
    if (m_desktop) {
        m_list->setBottomPadding(listBottomPadding());
    } else {
        m_listColumn->setContentsMargins(0, 0, 0, listBottomPadding());
    }
}

void DiagramMapView::toggleStyle()
{
    m_style = toggledExplainStyle(m_style);
    if (m_toggle) {
        m_toggle->setStyle(m_style);
    }
    if (m_canvas) {
        m_canvas->setExplainStyle(m_style);
    }
}

void DiagramMapView::placeBar()
{
    // No bar exists without a selection or in the narrow layout.
    if (!m_bar || !m_listPane) {
        return;
    }
    // Spans the pane along its lower edge: a bar 60 high in a pane 500 high sits at y = 440.
    // raise() keeps it above the list, its sibling in the pane.
    const int height = m_bar->sizeHint().height();
    m_bar->setGeometry(0, m_listPane->height() - height, m_listPane->width(), height);
    m_bar->raise();
}

void DiagramMapView::resizeEvent(QResizeEvent *)
{
    placeBar();
}

bool DiagramMapView::eventFilter(QObject *watched, QEvent *event)
{
    // The pane already has its new size when this event arrives, so the bar can be placed from it.
    // The event then goes to the base class rather than being swallowed, so the pane still handles
    // its own resize.
    if (watched == m_listPane && event->type() == QEvent::Resize) {
        placeBar();
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Shows a word's renderings, connections and root family behind tabs, and fills in what loads
 * late. The card puts up its tabs and first content at once, then reads the root families; a
 * family found rebuilds the tab bar with a third face. One content widget exists at a time and is
 * deleted on a tab change. The connections tab instead keeps its map and list once made, and its
 * list side goes from a new orbit value through a spinner to a list or a note.
 */
#include "features/lexicon/presentation/widgets/word_renderings_map_card.h"

#include "features/lexicon/application/lexeme_orbit.h"
#include "features/lexicon/presentation/widgets/lexeme_connections_list.h"
#include "features/lexicon/presentation/widgets/root_family_views.h"
#include "features/lexicon/presentation/widgets/word_renderings_graph.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/content_reveal.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/segmented_tabs.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The root families for the card's third tab; a failed index is no family tab.
Task<> loadRootFamilies(QPointer<QObject> guard, std::function<Task<std::shared_ptr<const RootFamilyIndex>>()> read,
    std::function<void(const std::shared_ptr<const RootFamilyIndex> &)> apply)
{
    // A failed read leaves this null and still reaches the callback, which treats null as no
    // family.
    std::shared_ptr<const RootFamilyIndex> index;
    try {
        auto loading = read();
        index = co_await loading;
    } catch (...) { }
    // The widget may be destroyed during the await, and the callback holds its bare pointer, so
    // the guard is tested after the await and before the call.
    if (guard) {
        apply(index);
    }
}

} // namespace

// ---- Connections ----

QString LexemeConnectionsTab::introText()
{
    return QStringLiteral("Its renderings and their verses, the other originals your Bible calls by the same name, and the words "
                          "around it. Tap anything to go to it.");
}

// An empty id is stored as none, so later code needs only one test for a missing word.
LexemeConnectionsTab::LexemeConnectionsTab(std::optional<QString> strongId, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_strongId(strongId && !strongId->isEmpty() ? std::move(strongId) : std::nullopt)
    , m_deps(std::move(deps))
    , m_column(new QVBoxLayout(this))
{
    // This has to come before showMap below, which hands these dependencies to the map, and before
    // ask, which reads the value from them.
    m_deps.orbit = LexemeOrbitPanelDeps::resolved(std::move(m_deps.orbit), m_strongId);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    // Its own height, not a share of a taller host's.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_header = new QHBoxLayout;
    m_header->setContentsMargins(0, 0, 0, 0);
    m_header->setSpacing(12);
    QLabel *intro = plainLabel(introText(), 13, toQColor(AppColors::textSecondary()), this);
    intro->setWordWrap(true);
    m_header->addWidget(intro, 1, Qt::AlignTop);
    m_toggle = new ListMapToggle(m_mapShown, [this](bool shown) { showMap(shown); }, QStringLiteral("Connections"), this);
    m_header->addWidget(m_toggle, 0, Qt::AlignTop);
    m_column->addLayout(m_header);
    if (m_deps.orbit.valueChanges) {
        // The connection is matched by name at run time: ask must stay a slot, and a renamed
        // signal or slot would still compile but no longer connect.
        connect(m_deps.orbit.valueChanges, SIGNAL(changed()), this, SLOT(ask()));
    }
    // The argument equals the current state, so this only makes the first view and leaves the
    // toggle built above in place.
    showMap(m_mapShown);
}

QString LexemeConnectionsTab::key() const
{
    return m_strongId ? *m_strongId : QStringLiteral("page");
}

QString LexemeConnectionsTab::note() const
{
    // isHidden tests the note's own flag, so its text is reported even while the tab or the list
    // side is off screen.
    return m_note && !m_note->isHidden() ? m_note->text() : QString();
}

void LexemeConnectionsTab::showMap(bool shown)
{
    const bool changed = shown != m_mapShown;
    m_mapShown = shown;
    // Each view is made when first shown and kept: the map keeps its trail and focus, and
    // both read the one value the provider keeps, so switching builds no second graph.
    if (shown && !m_map) {
        m_map = new LexemeOrbitPanel(m_strongId, m_strongId.has_value(), m_deps.orbit, this);
        m_map->setObjectName(QStringLiteral("connections-map-") + key());
        m_column->addWidget(m_map);
    }
    if (!shown && !m_listBox) {
        m_listBox = new QWidget(this);
        m_listColumn = new QVBoxLayout(m_listBox);
        m_listColumn->setContentsMargins(0, 0, 0, 0);
        m_column->addWidget(m_listBox);
        // Until the box exists ask returns at once, so value changes that came while only the map
        // was shown are picked up here.
        ask();
    }
    if (m_map) {
        m_map->setVisible(shown);
    }
    if (m_listBox) {
        m_listBox->setVisible(!shown);
    }
    if (changed) {
        // The pills follow the choice; the tapped one goes once its tap is done.
        auto *replacement = new ListMapToggle(shown, [this](bool next) { showMap(next); }, QStringLiteral("Connections"), this);
        // replaceWidget hands back the old layout item, which the caller owns; deleting it leaves
        // the old toggle itself alive, whose callback may be running now.
        delete m_header->replaceWidget(m_toggle, replacement);
        m_toggle->hide();
        m_toggle->deleteLater();
        m_toggle = replacement;
    }
    updateGeometry();
}

void LexemeConnectionsTab::ask()
{
    if (!m_listBox) {
        return;
    }
    std::shared_ptr<const LexemeOrbitValue> value = m_deps.orbit.value ? m_deps.orbit.value() : nullptr;
    // The same value again keeps the list and adds no second waiter. A null value goes on, so that
    // showList can put up the empty note.
    if (value && value == m_value) {
        return;
    }
    m_value = std::move(value);
    // showList runs twice for an unready value: at once for the spinner, and again when the graph
    // settles. It reads m_value each time, so a late answer from a replaced value cannot bring
    // back the old graph.
    if (m_value && !m_value->graph.isReady()) {
        // The outcome is read from the value's future.
        std::function<void(std::optional<std::optional<OrbitGraph>>)> then = [this](std::optional<std::optional<OrbitGraph>>) { showList(); };
        fireAndForget(applyWhenReady(m_value->graph, QPointer<QObject>(this), std::move(then)), QStringLiteral("[LexemeConnectionsTab]"));
    }
    showList();
}

// Chooses one face from the value's state: spinner while pending, a note on failure or with
// nothing to list, otherwise the list. The note and spinner are made on first need and reused,
// while the list is dropped whenever another face takes its place.
void LexemeConnectionsTab::showList()
{
    const auto setNote = [this](const QString &text) {
        if (!m_note && !text.isEmpty()) {
            m_note = plainLabel(text, 13, toQColor(AppColors::textMuted()), m_listBox);
            m_note->setAlignment(Qt::AlignCenter);
            m_note->setWordWrap(true);
            m_listColumn->addWidget(m_note);
        }
        if (m_note) {
            m_note->setText(text);
            m_note->setVisible(!text.isEmpty());
        }
    };
    const auto loadingFace = [this](bool on) {
        if (on && !m_spinner) {
            m_spinner = new CircularProgress(24, 2.5, m_listBox);
            m_listColumn->addWidget(m_spinner, 0, Qt::AlignHCenter);
        }
        if (m_spinner) {
            m_spinner->setVisible(on);
        }
    };
    const auto dropList = [this] {
        if (m_list) {
            m_list->hide();
            m_list->deleteLater();
            m_list = nullptr;
        }
        m_listValue.reset();
    };
    const auto state = m_value ? m_value->graph.state() : nullptr;
    if (state && !state->done()) {
        dropList();
        setNote(QString());
        loadingFace(true);
        return;
    }
    loadingFace(false);
    if (state && state->error) {
        dropList();
        setNote(failedText());
        return;
    }
    // The outer optional is the future's result, present here because it is done without an error;
    // the inner one tells whether there is a graph at all.
    const std::optional<OrbitGraph> *graph = state ? &*state->value : nullptr;
    // One node has nothing connected to it, so a graph needs at least two nodes to be listed.
    if (!graph || !*graph || (*graph)->nodes().size() < 2) {
        dropList();
        setNote(emptyText());
        return;
    }
    setNote(QString());
    // The list is kept only for the very value it was built from. The weak pointer allows that
    // test without keeping a replaced value alive.
    if (m_list && m_listValue.lock() == m_value) {
        return;
    }
    dropList();
    // A tap in the list can lead the host to replace it, hence the later delete above.
    m_list = new LexemeConnectionsList(**graph, m_deps.reading, m_deps.router, m_listBox);
    m_list->setObjectName(QStringLiteral("connections-list-") + key());
    m_listValue = m_value;
    m_listColumn->addWidget(m_list);
    if (m_listBox->isVisible()) {
        m_list->show();
    }
    updateGeometry();
}

// ---- Card ----

WordRenderingsMapCard::WordRenderingsMapCard(
    WordStudyResult result, std::optional<QString> strongId, WordRenderingsMapDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_result(std::move(result))
    , m_strongId(strongId && !strongId->isEmpty() ? strongId : std::nullopt)
    , m_deps(std::move(deps))
    , m_column(new QVBoxLayout(this))
{
    // Returning here leaves m_tabs null and starts no load. selectTab and paintEvent test for
    // that, and the framed graph draws its own card, hence no margins.
    if (!m_strongId) {
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->addWidget(WordRenderingsGraph::fromWordStudy(m_result));
        return;
    }
    m_column->setContentsMargins(12, 12, 12, 12);
    m_column->setSpacing(10);
    buildTabs();
    showTab();
    auto load = m_deps.rootFamilies ? m_deps.rootFamilies : [] { return RootFamilyIndex::load(); };
    fireAndForget(loadRootFamilies(QPointer<QObject>(this), std::move(load),
                      [this](const std::shared_ptr<const RootFamilyIndex> &index) { takeFamilies(index); }),
        QStringLiteral("[WordRenderingsMapCard] root families"));
}

void WordRenderingsMapCard::takeFamilies(const std::shared_ptr<const RootFamilyIndex> &index)
{
    const RootFamily *family = index && m_strongId ? index->familyFor(*m_strongId) : nullptr;
    if (!family) {
        return;
    }
    // This pointer shares ownership of the whole index while pointing at the family inside it, so
    // the family stays valid as long as the card holds it.
    m_family = std::shared_ptr<const RootFamily>(index, family);
    buildTabs();
    showTab();
}

void WordRenderingsMapCard::buildTabs()
{
    // The order must match the Tab enum, since indexes are cast both ways: 0 renderings, 1
    // connections, 2 family.
    QList<SegmentedTabFace> faces{SegmentedTabFace{QStringLiteral("Renderings"), {}, QStringLiteral("Top Renderings tab")},
        SegmentedTabFace{QStringLiteral("Connections"), {}, QStringLiteral("Connections tab")}};
    if (m_family) {
        faces.append(SegmentedTabFace{QStringLiteral("Root family"), {}, QStringLiteral("Root family tab")});
    }
    auto *tabs = new SegmentedTabsView(
        faces, int(shownTab()), [this](int index) { selectTab(Tab(index)); }, this);
    if (m_tabs) {
        delete m_column->replaceWidget(m_tabs, tabs);
        m_tabs->hide();
        m_tabs->deleteLater();
    } else {
        m_column->addWidget(tabs);
    }
    m_tabs = tabs;
}

void WordRenderingsMapCard::selectTab(Tab tab)
{
    if (!m_tabs || tab == m_tab) {
        return;
    }
    // The choice is stored even when it cannot be shown yet. With family chosen and none loaded,
    // shownTab gives renderings, so index 0 is marked and the content stays; when the family
    // arrives, takeFamilies moves the card to index 2.
    m_tab = tab;
    m_tabs->setSelectedIndex(int(shownTab()));
    showTab();
}

void WordRenderingsMapCard::showTab()
{
    const Tab shown = shownTab();
    // Rebuilding the bar for a new family therefore leaves the current content, with its
    // highlights, untouched unless the shown tab changes.
    if (m_content && m_contentTab == shown) {
        return;
    }
    m_contentTab = shown;
    // The tap that chose the tab is still being delivered to the bar, not to this content.
    delete m_content;
    // It may have pointed at the content just deleted.
    m_connections = nullptr;
    if (shown == Tab::connections) {
        // The id can be dereferenced here and below, because a card without one never gets as far
        // as showTab.
        m_connections = new LexemeConnectionsTab(m_strongId, m_deps.connections, this);
        m_connections->setObjectName(QStringLiteral("connections-") + *m_strongId);
        m_content = m_connections;
    } else if (shown == Tab::family) {
        auto *family = new RootFamilyTab(m_family, *m_strongId, 300, nullptr, this);
        family->setObjectName(QStringLiteral("family-") + *m_strongId);
        m_content = family;
    } else {
        // The graph comes without a parent, so the card adopts it next; it is unframed because
        // paintEvent draws the frame around the tabs too.
        WordRenderingsGraph *graph = WordRenderingsGraph::fromWordStudy(m_result, false);
        graph->setParent(this);
        m_content = graph;
    }
    m_column->addWidget(m_content);
    if (isVisible()) {
        m_content->show();
    }
    updateGeometry();
}

void WordRenderingsMapCard::paintEvent(QPaintEvent *)
{
    if (!m_tabs) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel is taken off each side: a 200 by 100 card is decorated over 199 by 99, starting
    // at (0.5, 0.5).
    paintCardDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), wordRenderingsCardDecoration());
}

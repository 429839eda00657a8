#pragma once

#include "features/lexicon/application/root_families.h"
#include "features/lexicon/presentation/widgets/lexeme_orbit_panel.h"
#include "services/word_study/word_study_models.h"
#include "utils/task.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class LexemeConnectionsList;
class ListMapToggle;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class ReadingPreferencesStore;
class SegmentedTabsView;

// What the connections tab reads; every field defaults to the app's.
struct LexemeConnectionsTabDeps
{
    // The word's orbit value, shared by the map and the list.
    LexemeOrbitPanelDeps orbit;
    // The reader's font for the original words of the list.
    ReadingPreferencesStore *reading = nullptr;
    // Where verse chips and word rows lead. Default: the router holding the tab.
    AppRouter *router = nullptr;
};

// What the renderings card reads.
struct WordRenderingsMapDeps
{
    // The root families, for the card's third tab. Default: the process's index.
    std::function<Task<std::shared_ptr<const RootFamilyIndex>>()> rootFamilies;
    LexemeConnectionsTabDeps connections;
};

// A word's connections as its orbit map (first) or as a list, behind a List/Map switch.
// Both watch the same orbit value, so switching builds no second graph. Without an id it
// follows the word selected in the lexicon (the lexeme page's own).
class LexemeConnectionsTab : public QWidget
{
    Q_OBJECT

public:
    using Deps = LexemeConnectionsTabDeps;

    static QString introText();
    static QString failedText() { return QStringLiteral("The connections could not be gathered."); }
    static QString emptyText() { return QStringLiteral("Nothing to list for this word yet."); }

    explicit LexemeConnectionsTab(std::optional<QString> strongId, Deps deps = {}, QWidget *parent = nullptr);

    bool mapShown() const { return m_mapShown; }
    void showMap(bool shown);
    ListMapToggle *toggle() const { return m_toggle; }
    // Null until the map or the list was first shown.
    LexemeOrbitPanel *map() const { return m_map; }
    LexemeConnectionsList *list() const { return m_list; }
    // The list side: its spinner and the note shown in place of the list.
    bool loading() const { return m_spinner && !m_spinner->isHidden(); }
    QString note() const;

private Q_SLOTS:
    void ask();
    void showList();

private:
    QString key() const;

    std::optional<QString> m_strongId;
    Deps m_deps;
    bool m_mapShown = true;
    QVBoxLayout *m_column;
    QHBoxLayout *m_header = nullptr;
    ListMapToggle *m_toggle = nullptr;
    LexemeOrbitPanel *m_map = nullptr;
    QWidget *m_listBox = nullptr;
    QVBoxLayout *m_listColumn = nullptr;
    QWidget *m_spinner = nullptr;
    QLabel *m_note = nullptr;
    LexemeConnectionsList *m_list = nullptr;
    std::shared_ptr<const LexemeOrbitValue> m_value;
    std::weak_ptr<const LexemeOrbitValue> m_listValue;
};

// The card of a study's renderings. Without a Strong's id it is the framed renderings
// graph alone; with one, tabs "Renderings" | "Connections" (| "Root family" once the index
// names the word's family) over the unframed graph, the connections and the family,
// starting on the renderings.
class WordRenderingsMapCard : public QWidget
{
    Q_OBJECT

public:
    enum class Tab { renderings, connections, family };

    // The tab shown for the one chosen: the family falls back to the renderings while the
    // word has no family (the choice itself is kept).
    static Tab shownFor(Tab selected, bool hasFamily) { return selected == Tab::family && !hasFamily ? Tab::renderings : selected; }

    WordRenderingsMapCard(
        WordStudyResult result, std::optional<QString> strongId, WordRenderingsMapDeps deps = {}, QWidget *parent = nullptr);

    Tab shownTab() const { return shownFor(m_tab, m_family != nullptr); }
    Tab selectedTab() const { return m_tab; }
    void selectTab(Tab tab);
    // The word's root family, null while the index loads or without one.
    const std::shared_ptr<const RootFamily> &family() const { return m_family; }
    SegmentedTabsView *tabs() const { return m_tabs; }
    LexemeConnectionsTab *connections() const { return m_connections; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showTab();
    void buildTabs();
    void takeFamilies(const std::shared_ptr<const RootFamilyIndex> &index);

    WordStudyResult m_result;
    std::optional<QString> m_strongId;
    WordRenderingsMapDeps m_deps;
    Tab m_tab = Tab::renderings;
    QVBoxLayout *m_column;
    SegmentedTabsView *m_tabs = nullptr;
    QWidget *m_content = nullptr;
    LexemeConnectionsTab *m_connections = nullptr;
    std::shared_ptr<const RootFamily> m_family;
    std::optional<Tab> m_contentTab;
};

#pragma once

#include "features/lexicon/application/root_families.h"
#include "features/lexicon/domain/lexeme_connections.h"
#include "services/word_study/word_study_models.h"
#include "shared/widgets/press_bounce.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class SegmentedTabsView;

// What the renderings card reads and where its verses lead.
struct WordRenderingsMapDeps
{
    // The study's occurrences, for the verses behind each rendering. Default: the
    // occurrences the result already holds.
    std::function<QCoro::Task<QList<WordStudyOccurrence>>(WordStudyResult result)> occurrences;
    // A verse chip's tap: the reader at that verse, flashed. Without it chips do nothing.
    std::function<void(const ConnectionVerse &verse)> openVerse;
    // The root families, for the card's third tab. Default: the process's index.
    std::function<QCoro::Task<std::shared_ptr<const RootFamilyIndex>>()> rootFamilies;
};

// A verse of a rendering in a small outlined chip.
class ConnectionVerseChip : public PressableBase
{
    Q_OBJECT

public:
    ConnectionVerseChip(ConnectionVerse verse, std::function<void(const ConnectionVerse &)> onOpen, QWidget *parent = nullptr);

    const ConnectionVerse &verse() const { return m_verse; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConnectionVerse m_verse;
};

// The renderings of the word and their verses as a list: "RENDERINGS" in your Bible, one
// row per rendering with its verse chips, and the others folded into one row. A spinner
// while the occurrences load, a note when they failed or there is nothing to list.
class LexemeConnectionsTab : public QWidget
{
    Q_OBJECT

public:
    static QString introText();
    static QString failedText() { return QStringLiteral("The connections could not be gathered."); }
    static QString emptyText() { return QStringLiteral("Nothing to list for this word yet."); }

    LexemeConnectionsTab(WordStudyResult result, WordRenderingsMapDeps deps, QWidget *parent = nullptr);

    bool loading() const { return m_spinner != nullptr; }
    // The note shown in place of the list, empty while the list or the spinner shows.
    QString note() const { return m_note; }
    QList<ConnectionVerseChip *> verseChips() const;

private:
    void show(const std::optional<QList<WordStudyOccurrence>> &occurrences);

    WordStudyResult m_result;
    WordRenderingsMapDeps m_deps;
    QVBoxLayout *m_column;
    QWidget *m_spinner = nullptr;
    QString m_note;
};

// The card of a study's renderings. Without a Strong's id it is the framed renderings
// graph alone; with one, tabs "Renderings" | "Connections" over the unframed graph and the
// connections list, starting on the renderings.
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

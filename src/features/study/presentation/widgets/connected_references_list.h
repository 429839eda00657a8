#pragma once

#include "features/study/domain/study_ref_selection.h"
#include "features/study/presentation/widgets/study_workspace_launch.h"
#include "models/study_records.h"
#include "shared/widgets/scroll_notification.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class ConnectedReferenceRow;
class CrossReferenceList;
class DiagramEmptyState;
class LazyRowList;
class QVBoxLayout;
template<typename T>
class SegmentedTabs;

// The two tabs of the narrow reference body.
enum class DiagramMapTab { connected, statistics };

// What the reference sections are made of: the study passage, its links, the selection the
// cards read and the workspace's deps, over one column without margins or spacing.
class ConnectedReferencesSection : public QWidget
{
    Q_OBJECT

protected:
    ConnectedReferencesSection(
        QString passageId, QList<ReferenceLink> links, const StudyRefSelection &selection, StudyWorkspaceDeps deps, QWidget *parent);

    QString m_passageId;
    QList<ReferenceLink> m_links;
    const StudyRefSelection &m_selection;
    StudyWorkspaceDeps m_deps;
    QVBoxLayout *m_column;
};

// The "Connected" section: a card per link whose other end is a stored passage, in link
// order (the others are skipped); on the desktop shell in two columns that alternate by
// position, elsewhere one under another; "No references yet." without a card; then, when
// the study passage is stored, the cross references of its first verse. On the desktop
// shell the section scrolls by itself and makes its cards only as they come near the
// viewport (a study with many links opens at once); elsewhere it lies in full in the
// page's own scroll.
class ConnectedReferencesList : public ConnectedReferencesSection, public ScrollNotificationListener
{
    Q_OBJECT

public:
    ConnectedReferencesList(QString passageId, QList<ReferenceLink> links, const StudyRefSelection &selection, StudyWorkspaceDeps deps = {},
        QWidget *parent = nullptr);

    // New links (the store changed): the cards are made again.
    void setLinks(QList<ReferenceLink> links);
    // The selection changed: the cards read it again.
    void refreshSelection();

    bool isDesktop() const { return m_desktop; }
    // The cards made so far, in link order (every card away from the desktop shell).
    QList<ConnectedReferenceRow *> rows() const;
    // How many cards the section shows, made or not.
    int cardCount() const { return int(m_cards.size()); }
    // The cards made so far in each of the two columns on the desktop shell; empty
    // otherwise.
    QList<QList<ConnectedReferenceRow *>> columns() const;
    // The section's own scroll on the desktop shell; null otherwise.
    LazyRowList *scrollArea() const;
    // Room under the last card on the desktop shell (for a bar that lies over the list).
    void setBottomPadding(int padding);
    DiagramEmptyState *emptyState() const { return m_empty; }
    CrossReferenceList *crossReferences() const { return m_crossReferences; }

    // The desktop list's own scroll stops here: the workspace's list moves neither the
    // tab bar nor the scroll-to-top button.
    bool onScrollNotification(const ScrollNotification &notification) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Card
    {
        ReferenceLink link;
        BiblePassage target;
        QPointer<ConnectedReferenceRow> row;
    };

    void rebuild();
    ConnectedReferenceRow *makeCard(int index);
    QWidget *title() const;
    // The cross references with the gap above them; null when the study passage is gone.
    QWidget *crossReferencesFor(const std::optional<BiblePassage> &passage);

    bool m_desktop = false;
    // Away from the desktop shell: the title, cards and cross references in one column.
    QPointer<QWidget> m_content;
    // On the desktop shell: the same as the rows of a lazy list.
    QPointer<LazyRowList> m_scroll;
    QList<Card> m_cards;
    int m_bottomPadding = 0;
    DiagramEmptyState *m_empty = nullptr;
    CrossReferenceList *m_crossReferences = nullptr;
};

// The "Statistics" section: the topics of the page by the types of its links.
class ReferenceStatistics : public QWidget
{
    Q_OBJECT

public:
    ReferenceStatistics(
        const QString &passageId, const QList<ReferenceLink> &links, BibleStudyStore *store = nullptr, QWidget *parent = nullptr);

    // The radar; null when the app installed none.
    QWidget *radar() const { return m_radar; }

private:
    QWidget *m_radar;
};

// The narrow windows' body: "Connected" and "Statistics" as segmented tabs, and under them
// (12 px) the chosen section. Starts on "Connected"; the tab is not kept.
class ConnectedReferencesBody : public ConnectedReferencesSection
{
    Q_OBJECT

public:
    ConnectedReferencesBody(QString passageId, QList<ReferenceLink> links, const StudyRefSelection &selection, StudyWorkspaceDeps deps = {},
        QWidget *parent = nullptr);

    DiagramMapTab tab() const { return m_tab; }
    void setTab(DiagramMapTab tab);
    void setLinks(QList<ReferenceLink> links);
    void refreshSelection();
    SegmentedTabs<DiagramMapTab> *tabs() const { return m_tabs; }
    // Null while the other tab shows.
    ConnectedReferencesList *list() const { return m_list; }
    ReferenceStatistics *statistics() const { return m_statistics; }

private:
    void showTab();

    DiagramMapTab m_tab = DiagramMapTab::connected;
    SegmentedTabs<DiagramMapTab> *m_tabs;
    QPointer<ConnectedReferencesList> m_list;
    QPointer<ReferenceStatistics> m_statistics;
};

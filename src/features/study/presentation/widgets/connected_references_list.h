#pragma once

#include "features/study/domain/study_ref_selection.h"
#include "features/study/presentation/widgets/study_workspace_launch.h"
#include "models/study_records.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class ConnectedReferenceRow;
class CrossReferenceList;
class DiagramEmptyState;
class QVBoxLayout;
class TopicsByReferenceRadar;
template<typename T>
class SegmentedTabs;

// The two tabs of the narrow reference body.
enum class DiagramMapTab { connected, statistics };

// One column of the desktop list: the cards at positions start, start + 2, …, 12 px apart.
class MasonryColumn : public QWidget
{
    Q_OBJECT

public:
    MasonryColumn(const QList<ConnectedReferenceRow *> &cards, int start, QWidget *parent = nullptr);

    QList<ConnectedReferenceRow *> cards() const { return m_cards; }

private:
    QList<ConnectedReferenceRow *> m_cards;
};

// The "Connected" section: a card per link whose other end is a stored passage, in link
// order (the others are skipped); on the desktop shell in two columns that alternate by
// position, elsewhere one under another; "No references yet." without a card; then, when
// the study passage is stored, the cross references of its first verse.
class ConnectedReferencesList : public QWidget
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
    QList<ConnectedReferenceRow *> rows() const { return m_rows; }
    // The two columns on the desktop shell; empty otherwise.
    QList<MasonryColumn *> columns() const { return m_columns; }
    DiagramEmptyState *emptyState() const { return m_empty; }
    CrossReferenceList *crossReferences() const { return m_crossReferences; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    QString m_passageId;
    QList<ReferenceLink> m_links;
    const StudyRefSelection &m_selection;
    StudyWorkspaceDeps m_deps;
    bool m_desktop = false;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_content;
    QList<ConnectedReferenceRow *> m_rows;
    QList<MasonryColumn *> m_columns;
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

    TopicsByReferenceRadar *radar() const { return m_radar; }

private:
    TopicsByReferenceRadar *m_radar;
};

// The narrow windows' body: "Connected" and "Statistics" as segmented tabs, and under them
// (12 px) the chosen section. Starts on "Connected"; the tab is not kept.
class ConnectedReferencesBody : public QWidget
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

    QString m_passageId;
    QList<ReferenceLink> m_links;
    const StudyRefSelection &m_selection;
    StudyWorkspaceDeps m_deps;
    DiagramMapTab m_tab = DiagramMapTab::connected;
    SegmentedTabs<DiagramMapTab> *m_tabs;
    QVBoxLayout *m_column;
    QPointer<ConnectedReferencesList> m_list;
    QPointer<ReferenceStatistics> m_statistics;
};

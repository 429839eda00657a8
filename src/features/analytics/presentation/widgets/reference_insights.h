#pragma once

#include "features/analytics/application/reference_patterns.h"
#include "utils/queued_rebuild.h"

#include <QList>
#include <QString>
#include <QWidget>

class BibleStudyStore;
class DecoratedBox;
class QLabel;
class QStackedLayout;
class ReferenceBarSection;

// The "Reference Type Breakdown" card: every link of the study store counted by type, a
// bar per type in use, most used first. It follows the store.
class ReferenceInsights : public QWidget
{
    Q_OBJECT

public:
    explicit ReferenceInsights(BibleStudyStore *store = nullptr, QWidget *parent = nullptr);

    // The empty card's sentence while the store has no link, else empty.
    QString emptyText() const;
    QString subtitle() const;
    ReferenceBarSection *bars() const { return m_bars; }

private:
    void rebuild();

    BibleStudyStore *m_store;
    QueuedRebuild m_rebuild;
    QStackedLayout *m_faces;
    QLabel *m_empty;
    QWidget *m_full;
    QLabel *m_subtitle;
    ReferenceBarSection *m_bars;
};

// A titled list of bars, one row per item, each row laid out by barRowGeometry for its
// width; "No data yet." without items. Painted, with a height for its width.
class ReferenceBarSection : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 26;
    static constexpr int kTitleHeight = 28;

    ReferenceBarSection(QString title, QList<AnalyticsBarItem> items = {}, QWidget *parent = nullptr);

    void setItems(QList<AnalyticsBarItem> items);
    const QList<AnalyticsBarItem> &items() const { return m_items; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();

    QString m_title;
    QList<AnalyticsBarItem> m_items;
    // Each row's label as shown (cut to its box) for the current width.
    QStringList m_shownLabels;
};

#pragma once

#include "features/lexicon/application/root_families.h"
#include "features/lexicon/domain/root_family_rows.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "utils/color.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppRouter;
class OrbitMapStack;
class PaintedPressable;
class QLabel;
class QVBoxLayout;
class ReadingPreferencesStore;

// "List" and "Map" as two pills; the chosen one filled with the primary colour. Announced
// as "<subject> list view" and "<subject> map view".
class ListMapToggle : public QWidget
{
    Q_OBJECT

public:
    ListMapToggle(bool mapShown, std::function<void(bool mapShown)> onChanged, const QString &subject, QWidget *parent = nullptr);

    PaintedPressable *listPill() const { return m_list; }
    PaintedPressable *mapPill() const { return m_map; }

private:
    PaintedPressable *m_list = nullptr;
    PaintedPressable *m_map = nullptr;
};

// One member of the family: the lemma (scaled down to its column, right to left for
// Hebrew), the detail and the count, then a thin bar against the family's largest count.
// The current word is tinted and does not respond; another pushes its lexeme page.
class RootFamilyRow : public QWidget
{
    Q_OBJECT

public:
    RootFamilyRow(const RootFamilyRows::Row &row, const QFont &lemmaFont, double lemmaColumn, QWidget *parent = nullptr);

    const RootFamilyRows::Row &row() const { return m_row; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RootFamilyRows::Row m_row;
    QFont m_lemmaFont;
    double m_lemmaColumn;
};

// The family's members as rows, the current word's ancestors put in, folded to eight of
// more than ten until "Show all"; the folding resets for another family object.
class RootFamilyList : public QWidget
{
    Q_OBJECT

public:
    RootFamilyList(std::shared_ptr<const RootFamily> family, const QString &currentId, ReadingPreferencesStore *reading = nullptr,
        AppRouter *router = nullptr, QWidget *parent = nullptr);

    void setFamily(std::shared_ptr<const RootFamily> family);
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    const RootFamilyRows::Plan &plan() const { return m_plan; }
    QList<QWidget *> rowViews() const { return m_rowViews; }
    PaintedPressable *toggle() const { return m_toggle; }

private:
    void rebuild();
    QFont lemmaFont() const;

    std::shared_ptr<const RootFamily> m_family;
    QString m_currentId;
    ReadingPreferencesStore *m_reading;
    AppRouter *m_router;
    bool m_expanded = false;
    RootFamilyRows::Plan m_plan;
    QVBoxLayout *m_column = nullptr;
    QList<QWidget *> m_rowViews;
    PaintedPressable *m_toggle = nullptr;
};

// The family as an orbit map: the intro, then the map stack (legend, map, trail, card).
// The graph is built again only for another family object, word or primary colour, which
// brings the focus back to the root.
class RootFamilyOrbitPanel : public QWidget
{
    Q_OBJECT

public:
    RootFamilyOrbitPanel(std::shared_ptr<const RootFamily> family, const QString &currentId, int mapHeight, QWidget *parent = nullptr);
    ~RootFamilyOrbitPanel() override;

    void refresh();
    int graphBuilds() const { return m_builds; }
    std::shared_ptr<const OrbitGraph> graph() const { return m_graph; }
    OrbitMapStack *stack() const { return m_stack; }

private:
    std::shared_ptr<const RootFamily> m_family;
    QString m_currentId;
    OrbitMapStack *m_stack = nullptr;
    std::shared_ptr<const OrbitGraph> m_graph;
    const RootFamily *m_graphFamily = nullptr;
    std::optional<Color> m_graphColor;
    int m_builds = 0;
};

// The family of the studied word: its sentence with the List/Map switch, the list or the
// map, and the footnote. Every new tab opens on the list; hosts key it by the word.
class RootFamilyTab : public QWidget
{
    Q_OBJECT

public:
    RootFamilyTab(std::shared_ptr<const RootFamily> family, const QString &currentId, int mapHeight,
        ReadingPreferencesStore *reading = nullptr, QWidget *parent = nullptr);

    bool mapShown() const { return m_mapShown; }
    void setMapShown(bool shown);
    RootFamilyList *list() const { return m_list; }
    RootFamilyOrbitPanel *map() const { return m_map; }
    QString footnoteText() const;
    ListMapToggle *toggle() const { return m_toggle; }

private:
    std::shared_ptr<const RootFamily> m_family;
    QString m_currentId;
    int m_mapHeight;
    bool m_mapShown = false;
    ListMapToggle *m_toggle = nullptr;
    RootFamilyList *m_list = nullptr;
    RootFamilyOrbitPanel *m_map = nullptr;
    QLabel *m_footnote = nullptr;
};

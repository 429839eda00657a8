#pragma once

#include "features/insights/domain/edition_family_orbit.h"
#include "features/topic_orbit/domain/orbit_relation.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class AppRouter;
class EditionMapChip;
class EditionMapLegend;
class EditionMapMeta;
class OrbitCardFrame;
class OrbitMapPanel;
class QLabel;
class QVBoxLayout;
class TickerProvider;

struct EditionFamilyOrbitDeps
{
    // Default: the router the view is shown by.
    AppRouter *router = nullptr;
    TickerProvider *ticker = nullptr;
};

// The card of the edition selected on the family map: its family, title, year and editor,
// how it reads against the base, the three editions closest to it (a tap flies there) and
// "About this edition". A node of another kind gives an empty card of no size.
class EditionFamilyOrbitCard : public QWidget
{
    Q_OBJECT

public:
    EditionFamilyOrbitCard(const OrbitCardScope &scope, std::shared_ptr<const OrbitGraph> graph, int chapter,
        EditionFamilyOrbitDeps deps = {}, QWidget *parent = nullptr);

    // Null for the empty card.
    OrbitCardFrame *frame() const { return m_frame; }
    QList<EditionMapChip *> chips() const { return m_chips; }
    // Null without a profile.
    QWidget *aboutButton() const { return m_about; }
    // The title, meta lines and sentence as shown, in order.
    QStringList shownTexts() const { return m_texts; }

private:
    AppRouter *router() const;

    EditionFamilyOrbitDeps m_deps;
    OrbitCardFrame *m_frame = nullptr;
    QList<EditionMapChip *> m_chips;
    QWidget *m_about = nullptr;
    QStringList m_texts;
};

// The family map of a chapter's editions under the Editions card: the legend of the
// families present, the map with its hint and the selected edition's card, and a sentence
// naming the rows that cannot be placed; fewer than two placed editions show only a note.
// The orbit, and its layout, is built again only for another comparison object or another
// theme brightness; the selection, trail and camera belong to the map panel.
class EditionFamilyOrbitPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kMapHeight = 340;

    EditionFamilyOrbitPanel(
        std::shared_ptr<const EditionWitnesses> witnesses, int chapter, EditionFamilyOrbitDeps deps = {}, QWidget *parent = nullptr);
    ~EditionFamilyOrbitPanel() override;

    // Shows `witnesses`; the orbit is kept when it is the object shown and the theme's
    // brightness is the one it was built for.
    void setWitnesses(std::shared_ptr<const EditionWitnesses> witnesses, int chapter);
    // Builds again after a theme change (called on a palette change too).
    void refresh();

    const EditionFamilyOrbit &orbit() const { return m_orbit; }
    // How many times the orbit has been built (each one runs the layout).
    int orbitBuilds() const { return m_builds; }
    // Null while the note shows.
    OrbitMapPanel *mapPanel() const;
    EditionMapLegend *legend() const;
    // Null without unplaced rows or while the note shows.
    EditionMapMeta *unplacedLine() const;
    // Null while the map shows.
    QLabel *note() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuildViews();
    QWidget *buildCard(QWidget *parent, const OrbitCardScope &scope) const;

    std::shared_ptr<const EditionWitnesses> m_witnesses;
    int m_chapter;
    EditionFamilyOrbitDeps m_deps;
    EditionFamilyOrbit m_orbit;
    std::shared_ptr<const EditionWitnesses> m_builtFrom;
    std::optional<bool> m_builtDark;
    int m_builds = 0;
    QVBoxLayout *m_layout;
    QPointer<OrbitMapPanel> m_map;
    QPointer<EditionMapLegend> m_legend;
    QPointer<EditionMapMeta> m_unplaced;
    QPointer<QLabel> m_note;
};

#pragma once

#include "features/atlas/application/atlas_selection.h"

#include <QList>
#include <QString>

#include <optional>

enum class AtlasTab { places, peoples, journeys };

// One entry of the tab switch: the tab, its label and how many it lists.
struct AtlasTabEntry
{
    AtlasTab tab = AtlasTab::places;
    QString label;
    qsizetype count = 0;
    bool operator==(const AtlasTabEntry &) const = default;
};

// What the user chose in one atlas panel. It lives as long as the panel's scope: a new
// book or chapter starts from these start values.
struct AtlasPanelState
{
    AtlasTab tab = AtlasTab::places;
    // Entity index of the selected row and pin.
    std::optional<int> selected;
    // Entity index of the unfolded row.
    std::optional<int> expanded;
    std::optional<QString> activeJourneyId;
    // A book scope lists every entity instead of the ten most named.
    bool showAll = false;

    // A tab resets the selection, the unfolding and show-all.
    void tapTab(AtlasTab value);
    // A row's tap unfolds and selects it, or folds it (keeping it selected) when unfolded.
    void tapRow(int index);
    // A pin selects its row and unfolds it, except on the journeys tab.
    void tapPin(int index, AtlasTab shownTab);
    // A journey becomes the traced one and the selection clears.
    void tapJourney(const QString &id);
    void tapShowAll() { showAll = !showAll; }

    bool operator==(const AtlasPanelState &) const = default;
};

// How many rows a book scope lists until the user asks for all.
inline constexpr qsizetype kAtlasTopRows = 10;

// What the panel shows for a selection, scope and state.
struct AtlasPanelModel
{
    // In the order places, peoples, journeys; only the non-empty ones.
    QList<AtlasTabEntry> tabs;
    // The state's tab when it is among the tabs, else the first; meaningless without tabs.
    AtlasTab shownTab = AtlasTab::places;
    // The rows of the places or peoples tab; empty on the journeys tab.
    QList<AtlasMention> rows;
    // The whole list's length, for the show-all line.
    qsizetype listLength = 0;
    // Whether the show-all line is shown (a book scope with more than ten entries).
    bool showAllLine = false;
    // "peoples" on the peoples tab, else "places".
    QString noun;
    // Index into the selection's journeys.
    std::optional<qsizetype> activeJourney;
    AtlasMarks marks;
};

AtlasPanelModel buildAtlasPanel(const AtlasSelection &selection, const AtlasScope &scope, const AtlasPanelState &state);

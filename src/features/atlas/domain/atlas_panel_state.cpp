/*
 * Turns taps into changes of AtlasPanelState and derives from that state what the panel shows. The
 * tap methods only record choices; buildAtlasPanel checks them against the current selection and
 * falls back where a choice no longer applies, leaving the state itself untouched.
 */
#include "features/atlas/domain/atlas_panel_state.h"

void AtlasPanelState::tapTab(AtlasTab value)
{
    tab = value;
    selected.reset();
    expanded.reset();
    showAll = false;
}

void AtlasPanelState::tapRow(int index)
{
    // An empty optional never equals an index, so with nothing unfolded this goes on to unfold the
    // row.
    if (expanded == index) {
        expanded.reset();
        return;
    }
    selected = index;
    expanded = index;
}

void AtlasPanelState::tapPin(int index, AtlasTab shownTab)
{
    selected = index;
    if (shownTab == AtlasTab::journeys) {
        expanded.reset();
    } else {
        expanded = index;
    }
}

void AtlasPanelState::tapJourney(const QString &id)
{
    // The selected index is cleared while expanded and the tab stay as they were.
    activeJourneyId = id;
    selected.reset();
}

AtlasPanelModel buildAtlasPanel(const AtlasSelection &selection, const AtlasScope &scope, const AtlasPanelState &state)
{
    AtlasPanelModel model;
    if (!selection.places.isEmpty()) {
        model.tabs.append(AtlasTabEntry{AtlasTab::places, QStringLiteral("Places"), selection.places.size()});
    }
    if (!selection.peoples.isEmpty()) {
        model.tabs.append(AtlasTabEntry{AtlasTab::peoples, QStringLiteral("Peoples"), selection.peoples.size()});
    }
    if (!selection.journeys.isEmpty()) {
        model.tabs.append(AtlasTabEntry{AtlasTab::journeys, QStringLiteral("Journeys"), selection.journeys.size()});
    }
    // Leaves before first() below, which needs a non-empty list.
    if (model.tabs.isEmpty()) {
        return model;
    }
    model.shownTab = model.tabs.first().tab;
    for (const AtlasTabEntry &entry : model.tabs) {
        if (entry.tab == state.tab) {
            model.shownTab = state.tab;
        }
    }
    model.noun = model.shownTab == AtlasTab::peoples ? QStringLiteral("peoples") : QStringLiteral("places");
    if (model.shownTab != AtlasTab::journeys) {
        const QList<AtlasMention> &list = model.shownTab == AtlasTab::places ? selection.places : selection.peoples;
        const bool whole = scope.chapter.has_value() || state.showAll;
        // For 23 places in a book scope this gives 10 rows and a listLength of 23; mid simply
        // returns the whole of a shorter list.
        model.rows = whole ? list : list.mid(0, kAtlasTopRows);
        model.listLength = list.size();
        // Does not depend on showAll, so the line stays available to fold the list back.
        model.showAllLine = !scope.chapter && list.size() > kAtlasTopRows;
    }
    for (qsizetype i = 0; i < selection.journeys.size(); ++i) {
        if (state.activeJourneyId && selection.journeys[i].id == *state.activeJourneyId) {
            model.activeJourney = i;
            break;
        }
    }
    // No chosen journey, or an id this selection lacks, falls back to the first. This happens on
    // the other tabs too.
    if (!model.activeJourney && !selection.journeys.isEmpty()) {
        model.activeJourney = 0;
    }
    if (model.shownTab == AtlasTab::journeys && model.activeJourney) {
        model.marks = atlasJourneyMarks(selection.journeys, model.activeJourney, state.selected);
    } else {
        // Built from the listed rows, so entities cut off by the top-ten limit are not passed on
        // for pins.
        model.marks.pins = atlasEntityPins(model.rows, state.selected);
    }
    return model;
}

/*
 * Gathers a passage card's data from the study store and the weight service. The links are
 * filtered before the last activity is computed, so a link to a missing passage affects neither
 * the list nor the time.
 */
#include "features/study/application/passage_card_data.h"

#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/route_locations.h"

#include <algorithm>

QString passageCardRoute(const QString &passageId, const std::optional<QString> &mode)
{
    return diagramLocation(passageId, mode.value_or(QString()));
}

PassageCardData gatherPassageCard(
    const BibleStudyStore &store, const BiblePassage &passage, const std::optional<QString> &mode, const TopicVerseWeightService &weights)
{
    PassageCardData data;
    data.topics = store.getTopicsForPassage(passage.id);
    data.notes = store.getNotesForPassage(passage.id);
    for (const ReferenceLink &link : store.getReferencesForPassage(passage.id)) {
        // The passage may be at either end of the link; the other end is the one looked up.
        const QString other = link.fromPassageId == passage.id ? link.toPassageId : link.fromPassageId;
        if (store.getPassageById(other)) {
            data.references.append(link);
        }
    }
    // Starts from the field's default of 0, which remains when there are no notes or links.
    for (const StudyNote &note : data.notes) {
        data.lastActivity = std::max(data.lastActivity, note.updatedAt);
    }
    for (const ReferenceLink &link : data.references) {
        data.lastActivity = std::max(data.lastActivity, link.createdAt);
    }
    data.weight = weights.latestFor(formatReference(passage));
    data.route = passageCardRoute(passage.id, mode);
    return data;
}

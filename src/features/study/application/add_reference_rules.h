#pragma once

#include "features/study/application/analysis/reference_weight_args.h"
#include "features/study/application/reference_type_suggestion_service.h"
#include "models/bible_models.h"
#include "models/study_records.h"
#include "models/topic_suggestion.h"
#include "utils/color.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <optional>

class BibleStudyStore;
class BibleTextSource;

// The rules of the add-reference screen and its topic suggestions, apart from the views.

// The type's label ("Promise/Fulfillment"), or its wire name when the label table has none.
QString referenceTypeLabel(ReferenceType type);
// The type's colour ("#2ECC71"), or "#00D4AA" when the label table has none.
QString referenceTypeColor(ReferenceType type);
// That colour read as an opaque colour; "#00D4AA" as well when the row's text is empty or
// not a colour. Every view that paints a type (pills, dots, the diagram) takes this one.
Color referenceTypeDisplayColor(ReferenceType type);
// The two groups every type picker shows, in their order: the ten usual kinds, then the rest.
const QList<ReferenceType> &coreReferenceTypes();
const QList<ReferenceType> &moreReferenceTypes();
// Core then More: the order of the narrow layout's type sheet.
QList<ReferenceType> pickerReferenceTypes();

// Why a passage cannot be the target: the dialog's title and message.
struct AddReferenceRefusal
{
    QString title;
    QString message;

    bool operator==(const AddReferenceRefusal &) const = default;
};

// The target guard. None (accepted) without a source; "Same passage" when the candidate is
// the source's range, "Already connected" when a link joins the two ranges either way.
std::optional<AddReferenceRefusal> refuseReferenceTarget(
    const BibleStudyStore &store, const std::optional<QString> &sourceId, const QString &candidateId);

// The kind of the last type-suggestion message.
enum class TypeHintTone { suggestion, unrelated, error };

// The last type-suggestion message and the target it was made for; shown only while that
// target is the current one.
struct TypeHint
{
    QString text;
    TypeHintTone tone = TypeHintTone::suggestion;
    std::optional<QString> targetId;

    bool shownFor(const std::optional<QString> &currentTargetId) const { return targetId == currentTargetId; }
};

// What a type suggestion changes on the screen: the hint always; the type and the note
// only when a type came back (the note only when it came with a reason).
struct TypeSuggestionOutcome
{
    TypeHint hint;
    std::optional<ReferenceType> type;
    std::optional<QString> note;
};
TypeSuggestionOutcome typeSuggestionOutcome(const ReferenceTypeSuggestion &suggestion, const std::optional<QString> &targetId);
// The hint of a failed suggestion: a StateError's sentence, else "Couldn't get a suggestion.".
TypeHint typeSuggestionFailure(std::exception_ptr error, const std::optional<QString> &targetId);

// The note to save: the text trimmed, none when nothing is left.
std::optional<QString> referenceNoteToSave(const QString &text);

// The source's book resolved to an id (its stored book when that finds none), its first
// verse, no last verse; the target's stored book, text, last verse (its first when it has
// none) and first.
ReferenceWeightArgs referenceWeightArgs(ReferenceType type, const BiblePassage &source, const BiblePassage &target,
    const QString &translationId, const BibleTextSource *text = nullptr);

// The colour a topic made from a suggestion gets, the same for the same name: the name's
// UTF-16 units hashed (h = h * 31 + c, low 31 bits) into eight colours ("abc" gives
// "#EF4444").
QString topicSuggestionColor(const QString &name);
quint32 topicSuggestionHash(const QString &name);
// The suggestions whose name, ignoring case, names none of the passage's topics, in order.
QList<TopicSuggestion> visibleTopicSuggestions(const QList<TopicSuggestion> &suggestions, const QList<Topic> &passageTopics);
// Tags the passage with the suggested topic: the first of the store's topics of that name
// ignoring case, else a new one in the name's colour with the suggestion's description.
// Answers the topic id.
Task<QString> addSuggestedTopic(BibleStudyStore &store, QString passageId, TopicSuggestion suggestion);

/*
 * Holds the decisions behind the add-reference screen: whether a passage may be the target, how a
 * type suggestion or its failure reads, what a weight request contains, and how suggested topics
 * are filtered, coloured and assigned. Most of it computes an answer from its arguments, with the
 * store only read. The exception is addSuggestedTopic, a coroutine that may add a topic and then
 * assigns it to the passage.
 */
#include "features/study/application/add_reference_rules.h"

#include "features/study/application/cross_reference_resolver.h"
#include "features/study/application/study_card_text.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
#include "utils/errors.h"

#include <QSet>

#include <array>

namespace {

const QString kMissingTypeColor = QStringLiteral("#00D4AA");

const std::array<const char *, 8> kSuggestedTopicColors
    = {"#60A5FA", "#F59E0B", "#EF4444", "#EC4899", "#8B5CF6", "#10B981", "#14B8A6", "#F97316"};

QString addReferenceLabelOf(const BibleStudyStore &store, const QString &passageId, const QString &fallback)
{
    // A passage the store doesn't have gives the caller's fallback words, so the refusal still
    // reads as a sentence.
    const std::optional<BiblePassage> passage = store.getPassageById(passageId);
    return passage ? formatReference(*passage) : fallback;
}

} // namespace

QString referenceTypeLabel(ReferenceType type)
{
    const auto &labels = referenceTypeLabels();
    const auto found = labels.constFind(type);
    return found == labels.constEnd() ? referenceTypeName(type) : found->label;
}

QString referenceTypeColor(ReferenceType type)
{
    const auto &labels = referenceTypeLabels();
    const auto found = labels.constFind(type);
    return found == labels.constEnd() ? kMissingTypeColor : found->color;
}

Color referenceTypeDisplayColor(ReferenceType type)
{
    return studyHex(referenceTypeColor(type), studyHex(kMissingTypeColor));
}

const QList<ReferenceType> &coreReferenceTypes()
{
    // Built on the first call and kept for the program's run, so the reference handed out stays
    // valid.
    static const QList<ReferenceType> core
        = {ReferenceType::parallel, ReferenceType::contrast, ReferenceType::quotation, ReferenceType::allusion, ReferenceType::fulfillment,
            ReferenceType::typology, ReferenceType::explanation, ReferenceType::support, ReferenceType::example, ReferenceType::related};
    return core;
}

const QList<ReferenceType> &moreReferenceTypes()
{
    static const QList<ReferenceType> more = {ReferenceType::echo, ReferenceType::causeEffect, ReferenceType::conditionPromise,
        ReferenceType::objectionResponse, ReferenceType::warningConsequence, ReferenceType::samePerson, ReferenceType::samePlace,
        ReferenceType::sameEvent, ReferenceType::symbolObject, ReferenceType::wordStudy, ReferenceType::translationVariant,
        ReferenceType::otBackground, ReferenceType::disputed};
    return more;
}

QList<ReferenceType> pickerReferenceTypes()
{
    return coreReferenceTypes() + moreReferenceTypes();
}

std::optional<AddReferenceRefusal> refuseReferenceTarget(
    const BibleStudyStore &store, const std::optional<QString> &sourceId, const QString &candidateId)
{
    if (!sourceId) {
        return std::nullopt;
    }
    // This fallback is capitalised because it opens both messages; the source's is lower case
    // because it stands inside one.
    const QString candidate = addReferenceLabelOf(store, candidateId, QStringLiteral("That passage"));
    // Tested before the connection, so a candidate that meets both conditions is refused as the
    // same passage.
    if (store.isSamePassage(candidateId, *sourceId)) {
        return AddReferenceRefusal{
            QStringLiteral("Same passage"), candidate + QStringLiteral(" is the passage you're connecting from. Pick another one.")};
    }
    if (store.passagesConnected(*sourceId, candidateId)) {
        const QString source = addReferenceLabelOf(store, *sourceId, QStringLiteral("this passage"));
        return AddReferenceRefusal{
            QStringLiteral("Already connected"), candidate + QStringLiteral(" is already connected to ") + source + QLatin1Char('.')};
    }
    return std::nullopt;
}

TypeSuggestionOutcome typeSuggestionOutcome(const ReferenceTypeSuggestion &suggestion, const std::optional<QString> &targetId)
{
    TypeSuggestionOutcome outcome;
    // The target travels with the hint: if another target has been picked by the time the reply is
    // in, TypeHint::shownFor answers false and the hint stays hidden.
    outcome.hint.targetId = targetId;
    // Without a type the reason is only shown as the hint. It isn't passed on as a note, so the
    // outcome's type and note both stay empty.
    if (!suggestion.type) {
        outcome.hint.text = suggestion.reason.value_or(
            QStringLiteral("These passages don't appear to be related \u2014 a cross-reference may not be warranted."));
        outcome.hint.tone = TypeHintTone::unrelated;
        return outcome;
    }
    outcome.type = suggestion.type;
    outcome.note = suggestion.reason;
    const QString label = referenceTypeLabel(*suggestion.type);
    // A type labelled "Promise/Fulfillment" shows that label alone, or the label, a dash and the
    // reason when one came.
    outcome.hint.text = suggestion.reason ? label + QStringLiteral(" \u2014 ") + *suggestion.reason : label;
    outcome.hint.tone = TypeHintTone::suggestion;
    return outcome;
}

TypeHint typeSuggestionFailure(std::exception_ptr error, const std::optional<QString> &targetId)
{
    TypeHint hint{QStringLiteral("Couldn't get a suggestion."), TypeHintTone::error, targetId};
    try {
        // Rethrowing is how the type of a stored exception is found out. `error` must hold one,
        // since rethrowing a null pointer is undefined. An exception that isn't a StateError
        // leaves the general sentence in place.
        std::rethrow_exception(error);
    } catch (const StateError &state) {
        hint.text = state.message();
    } catch (...) { }
    return hint;
}

std::optional<QString> referenceNoteToSave(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

ReferenceWeightArgs referenceWeightArgs(
    ReferenceType type, const BiblePassage &source, const BiblePassage &target, const QString &translationId, const BibleTextSource *text)
{
    ReferenceWeightArgs request;
    request.type = type;
    request.sourceBookId = resolveCrossRefBookId(source.reference.book, text).value_or(source.reference.book);
    request.sourceChapter = source.reference.chapter;
    request.sourceRef = formatReference(source);
    request.sourceVerse = source.reference.verseStart;
    request.targetBookId = target.reference.book;
    request.targetChapter = target.reference.chapter;
    request.targetRef = formatReference(target);
    request.targetText = target.text;
    // A single verse becomes a range of one: verse 16 without an end is sent as 16 to 16.
    request.targetVerseEnd = target.reference.verseEnd.value_or(target.reference.verseStart);
    request.targetVerse = target.reference.verseStart;
    request.translationId = translationId;
    return request;
}

quint32 topicSuggestionHash(const QString &name)
{
    quint32 h = 0;
    for (const QChar unit : name) {
        // The product can pass 32 bits; unsigned arithmetic then wraps, which leaves the low 31
        // bits that are kept unchanged. For "abc": 97, then 97 * 31 + 98 = 3105, then 3105 * 31 +
        // 99 = 96354.
        h = (h * 31U + unit.unicode()) & 0x7FFFFFFFU;
    }
    return h;
}

QString topicSuggestionColor(const QString &name)
{
    // The remainder picks the colour: 96354 % 8 = 2, the third entry, and an empty name hashes to
    // 0, the first. Reordering or resizing the array gives the same names other colours.
    return QString::fromLatin1(kSuggestedTopicColors[topicSuggestionHash(name) % kSuggestedTopicColors.size()]);
}

QList<TopicSuggestion> visibleTopicSuggestions(const QList<TopicSuggestion> &suggestions, const QList<Topic> &passageTopics)
{
    QSet<QString> present;
    for (const Topic &topic : passageTopics) {
        present.insert(topic.name.toLower());
    }
    QList<TopicSuggestion> visible;
    for (const TopicSuggestion &suggestion : suggestions) {
        // Suggestions are compared with the passage's topics, not with each other, so two of the
        // same name both stay.
        if (!present.contains(suggestion.name.toLower())) {
            visible.append(suggestion);
        }
    }
    return visible;
}

// The id and the suggestion are taken by value because the coroutine still needs them after it has
// been suspended. The store is held by reference and must outlive the task.
Task<QString> addSuggestedTopic(BibleStudyStore &store, QString passageId, TopicSuggestion suggestion)
{
    std::optional<QString> topicId;
    for (const Topic &topic : store.currentSnapshot().topics) {
        // Ignoring case here keeps a suggested "grace" from becoming a second topic beside
        // "Grace".
        if (topic.name.compare(suggestion.name, Qt::CaseInsensitive) == 0) {
            topicId = topic.id;
            break;
        }
    }
    if (!topicId) {
        // An empty description is passed as none, not as an empty text.
        const std::optional<QString> description
            = suggestion.description.isEmpty() ? std::nullopt : std::optional<QString>(suggestion.description);
        auto adding = store.addTopic(suggestion.name, topicSuggestionColor(suggestion.name), description);
        const Topic created = co_await adding;
        topicId = created.id;
    }
    // Assigning needs the topic's id, so it waits until a new topic has been added; a topic found
    // by name comes straight here.
    auto assigning = store.assignTopicToPassage(passageId, *topicId);
    co_await assigning;
    co_return QString(*topicId);
}

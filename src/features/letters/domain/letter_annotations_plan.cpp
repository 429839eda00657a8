/*
 * Works out what the reader lists beside a letter's sections and paragraphs: how many chips show,
 * which references and topics belong to an anchor, and where the link rows go. The functions work
 * on the values handed in and keep no state. Personal links are converted to the editorial
 * reference type so that both can be merged into one list.
 */
#include "features/letters/domain/letter_annotations_plan.h"

#include "features/letters/domain/letter_reader_anchors.h"
#include "features/letters/domain/letter_scripture_text.h"

#include <algorithm>

LetterChipGroupPlan letterChipGroupPlan(int total, int limit, bool expanded)
{
    LetterChipGroupPlan plan;
    plan.shown = (expanded || total <= limit) ? total : limit;
    plan.hidden = total - plan.shown;
    // With 8 chips and a limit of 5, the closed group shows 5, hides 3 and has a toggle. Opened,
    // it hides none, so the second condition keeps the toggle for closing it again. A group of 4
    // never has one.
    plan.toggle = plan.hidden > 0 || (expanded && total > limit);
    return plan;
}

LetterScriptureRef _toRef(const PersonalLetterRef &link)
{
    LetterScriptureRef ref;
    ref.letterId = link.letterId;
    ref.sectionId = link.sectionId;
    ref.bookId = link.bookId;
    ref.chapterStart = link.chapterStart;
    ref.verseStart = link.verseStart;
    ref.chapterEnd = link.chapterEnd;
    ref.verseEnd = link.verseEnd;
    return ref;
}

QList<LetterScriptureRef> letterAnchorRefs(
    const QList<LetterScriptureRef> &editorialRefs, const QList<PersonalLetterRef> &letterLinks, const QString &anchorId)
{
    QList<LetterScriptureRef> refs = editorialRefs;
    for (const PersonalLetterRef &link : letterLinks) {
        // A link without a section id belongs to no anchor and is left out.
        if (link.sectionId && *link.sectionId == anchorId) {
            refs.append(_toRef(link));
        }
    }
    return _dedupeRefs(refs);
}

QHash<QString, Topic> letterAnchorTopicIndex(const QList<Topic> &defaults, const QList<Topic> &userTopics)
{
    QHash<QString, Topic> index;
    for (const Topic &topic : defaults) {
        index.insert(topic.id, topic);
    }
    // Inserted second because insert() replaces the value of an existing key: a user's topic wins
    // over a default with the same id.
    for (const Topic &topic : userTopics) {
        index.insert(topic.id, topic);
    }
    return index;
}

QList<Topic> letterAnchorTopics(const QStringList &taggedIds, const QHash<QString, Topic> &index)
{
    QList<Topic> topics;
    for (const QString &id : taggedIds) {
        const auto found = index.constFind(id);
        // Ids unknown to the index are skipped; the rest keep the order of the tags.
        if (found != index.cend()) {
            topics.append(*found);
        }
    }
    return topics;
}

QList<Topic> letterTagSheetTopics(const QList<Topic> &studyTopics, const QString &query)
{
    QList<Topic> topics = studyTopics;
    // The order is case-sensitive, so "Zion" comes before "faith", although the filter below
    // ignores case.
    std::stable_sort(topics.begin(), topics.end(), [](const Topic &a, const Topic &b) { return a.name < b.name; });
    const QString q = query.trimmed().toLower();
    if (q.isEmpty()) {
        return topics;
    }
    QList<Topic> kept;
    for (const Topic &topic : topics) {
        if (topic.name.toLower().contains(q)) {
            kept.append(topic);
        }
    }
    return kept;
}

QList<LetterLinkRowSlot> letterLinkRowSlots(const LetterBody &body, const QList<LetterScriptureRef> &refs)
{
    QList<LetterLinkRowSlot> rowSlots;
    const bool bySections = letterLinkRowPlace(body) == LetterLinkRowPlace::afterHeading;
    // Counts the headings and paragraphs passed so far. In a first section with a heading and two
    // paragraphs, the section's slot is at 1, or the paragraphs' slots are at 1 and 2.
    int textRow = 0;
    int position = 0;
    for (const LetterSection &section : body.sections) {
        if (section.label) {
            ++textRow;
        }
        if (bySections) {
            const QString label = section.label ? section.label->trimmed() : QStringLiteral("Section");
            rowSlots.append({textRow, section.id, label, letterEditorialFor(refs, section.id)});
        }
        for (int j = 0; j < section.paragraphs.size(); ++j) {
            // Runs on through the whole letter while j restarts in each section: after a section
            // of two paragraphs, the next one begins with "Paragraph 3" but has index 0 in its
            // anchor id.
            ++position;
            if (!bySections) {
                rowSlots.append({textRow, letterParagraphAnchorId(section.id, j), QStringLiteral("Paragraph ") + QString::number(position),
                    letterEditorialForParagraph(refs, section.id, j)});
            }
            ++textRow;
        }
    }
    return rowSlots;
}

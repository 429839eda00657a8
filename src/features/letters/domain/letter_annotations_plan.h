#pragma once

#include "models/letters/letter_body.h"
#include "models/letters/letter_scripture_ref.h"
#include "models/letters/personal_letter_links.h"
#include "models/study_records.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// How much of one chip group of the references card shows: `shown` chips, `hidden` left
// for the toggle, and whether the toggle chip is there (some hidden, or expanded past the
// limit so that it can fold the group again).
struct LetterChipGroupPlan
{
    static constexpr int kScriptureLimit = 12;
    static constexpr int kTopicLimit = 8;

    int shown = 0;
    int hidden = 0;
    bool toggle = false;
};
LetterChipGroupPlan letterChipGroupPlan(int total, int limit, bool expanded);

// A user's link as a letter reference of the same letter, section, book, chapters and verses.
LetterScriptureRef _toRef(const PersonalLetterRef &link);

// The passages of one anchor's row: the letter's own for it, then the user's links of the
// letter made on exactly that anchor, in store order, each passage once (a link repeating
// a built-in one shows as the built-in one).
QList<LetterScriptureRef> letterAnchorRefs(
    const QList<LetterScriptureRef> &editorialRefs, const QList<PersonalLetterRef> &letterLinks, const QString &anchorId);

// The topics an anchor row can name, by id: the built-in ones, then the user's, a user
// topic taking the place of a built-in one with its id.
QHash<QString, Topic> letterAnchorTopicIndex(const QList<Topic> &defaults, const QList<Topic> &userTopics);
// The tagged topics, in tag order, that the index knows; a tag of a topic gone from both is
// left out.
QList<Topic> letterAnchorTopics(const QStringList &taggedIds, const QHash<QString, Topic> &index);

// The study topics the tagging sheet lists: sorted by name with a plain, case-sensitive
// comparison (so capitalised names come first), then only those whose lower-cased name
// holds the trimmed, lower-cased query.
QList<Topic> letterTagSheetTopics(const QList<Topic> &studyTopics, const QString &query);

// One anchor row of the letter's text while links are shown: where it stands (before the
// body's text row of that index, counting headings and paragraphs in page order), the
// anchor id and label the flows store, and the letter's own passages for it.
struct LetterLinkRowSlot
{
    int beforeTextRow = 0;
    QString anchorId;
    QString anchorLabel;
    QList<LetterScriptureRef> editorialRefs;
};
// Anchored by sections: a row after every section's heading (labelled or not; the label
// trimmed, "Section" without one) with the section's own passages. Anchored by paragraphs:
// a row before every paragraph, its id the section id, "::p" and the paragraph index, its
// label "Paragraph " and the position in the letter, with the passages its own text cites
// (the section's passages that name no paragraph on the section's first).
QList<LetterLinkRowSlot> letterLinkRowSlots(const LetterBody &body, const QList<LetterScriptureRef> &refs);

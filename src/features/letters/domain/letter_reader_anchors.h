#pragma once

#include "models/letters/letter_body.h"
#include "models/letters/letter_scripture_ref.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

// How the letter reader anchors a letter, without its views. A letter is anchored by
// sections when any section label is non-empty after trimming, else by paragraphs; the
// narration queue follows the same rule, so anchor i and queue anchor i name one place.

bool letterAnchoredBySections(const LetterBody &body);

// The text naming a paragraph: section index, ":", paragraph index, both zero-based. The
// same text names the narrated paragraph.
QString letterParagraphKeyText(int section, int paragraph);

// The anchor id the user's links and tags store: the section's id when anchored by
// sections; the section's id, "::p" and the paragraph index when anchored by paragraphs.
QString letterParagraphAnchorId(const QString &sectionId, int paragraph);

// A paragraph a letter opens at: the section by its id and the paragraph's index in it.
struct LetterTextPlace
{
    QString sectionId;
    int paragraph = 0;

    bool operator==(const LetterTextPlace &) const = default;
};
// The paragraph key text of the place; none when the body has no such section or the
// section no such paragraph.
std::optional<QString> letterParagraphKeyOf(const LetterBody &body, const LetterTextPlace &place);

// "Paragraph 3 of 12".
QString letterParagraphAnchorLabel(int position, int total);

// One anchor of the letter in page order: a labelled section (its trimmed label), or a
// paragraph when the letter has no labels.
struct LetterAnchorPlace
{
    int section = 0;
    std::optional<int> paragraph;
    QString label;

    bool operator==(const LetterAnchorPlace &) const = default;
};
std::vector<LetterAnchorPlace> letterAnchorPlaces(const LetterBody &body);

// Whether section `section` gets a heading key: anchored by sections and a label that is
// not blank (a blank label still shows its empty heading line, without an anchor).
bool letterSectionHasHeadingKey(const LetterBody &body, int section);

// Where the link rows stand: after a section's heading when anchored by sections, before
// each paragraph when anchored by paragraphs.
enum class LetterLinkRowPlace { afterHeading, beforeParagraphs };
LetterLinkRowPlace letterLinkRowPlace(const LetterBody &body);

// The letter's first paragraph takes a drop capital when it starts with an ASCII letter.
bool letterTakesDropCap(int section, int paragraph, const QString &text);

// The built-in references of a section, in library order.
QList<LetterScriptureRef> letterEditorialFor(const QList<LetterScriptureRef> &refs, const QString &sectionId);
// Those of one paragraph of the section: the references whose paragraph is `paragraph`;
// on the first paragraph also those that name none (they belong to the section as a whole).
QList<LetterScriptureRef> letterEditorialForParagraph(const QList<LetterScriptureRef> &refs, const QString &sectionId, int paragraph);

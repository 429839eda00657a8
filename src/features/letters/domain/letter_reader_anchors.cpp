/*
 * Decides which places in a letter can carry an anchor and how they are named.
 * letterAnchoredBySections is the switch: letterAnchorPlaces, letterSectionHasHeadingKey and
 * letterLinkRowPlace all ask it, so they agree on one mode per letter. The two editorial functions
 * pick the built-in references that belong to a section or to one of its paragraphs.
 */
#include "features/letters/domain/letter_reader_anchors.h"

bool letterAnchoredBySections(const LetterBody &body)
{
    for (const auto &section : body.sections) {
        if (section.label && !section.label->trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
}

// Built from positions, so it changes when sections are reordered, unlike the anchor id below,
// which starts from the section's own id.
QString letterParagraphKeyText(int section, int paragraph)
{
    return QStringLiteral("%1:%2").arg(section).arg(paragraph);
}

QString letterParagraphAnchorId(const QString &sectionId, int paragraph)
{
    return QStringLiteral("%1::p%2").arg(sectionId).arg(paragraph);
}

std::optional<QString> letterParagraphKeyOf(const LetterBody &body, const LetterTextPlace &place)
{
    for (int i = 0; i < body.sections.size(); ++i) {
        if (body.sections[i].id == place.sectionId) {
            // The first section with the id settles the answer; a paragraph index outside it is
            // not carried on into later sections.
            if (place.paragraph < 0 || place.paragraph >= body.sections[i].paragraphs.size()) {
                return std::nullopt;
            }
            return letterParagraphKeyText(i, place.paragraph);
        }
    }
    return std::nullopt;
}

QString letterParagraphAnchorLabel(int position, int total)
{
    return QStringLiteral("Paragraph %1 of %2").arg(position).arg(total);
}

std::vector<LetterAnchorPlace> letterAnchorPlaces(const LetterBody &body)
{
    std::vector<LetterAnchorPlace> places;
    if (letterAnchoredBySections(body)) {
        for (int i = 0; i < body.sections.size(); ++i) {
            const auto &label = body.sections[i].label;
            // In a letter with only some labels, sections with a blank one get no anchor, so an
            // anchor's index in this list can differ from its section index.
            if (label && !label->trimmed().isEmpty()) {
                places.push_back({i, std::nullopt, label->trimmed()});
            }
        }
        return places;
    }
    int total = 0;
    for (const auto &section : body.sections) {
        total += int(section.paragraphs.size());
    }
    // The position runs on across sections: with sections of 2 and 3 paragraphs, the first one of
    // the second section is "Paragraph 3 of 5".
    int position = 0;
    for (int i = 0; i < body.sections.size(); ++i) {
        for (int j = 0; j < body.sections[i].paragraphs.size(); ++j) {
            places.push_back({i, j, letterParagraphAnchorLabel(++position, total)});
        }
    }
    return places;
}

bool letterSectionHasHeadingKey(const LetterBody &body, int section)
{
    // The range test has to come before the section is indexed below.
    if (section < 0 || section >= body.sections.size() || !letterAnchoredBySections(body)) {
        return false;
    }
    const auto &label = body.sections[section].label;
    return label && !label->trimmed().isEmpty();
}

LetterLinkRowPlace letterLinkRowPlace(const LetterBody &body)
{
    return letterAnchoredBySections(body) ? LetterLinkRowPlace::afterHeading : LetterLinkRowPlace::beforeParagraphs;
}

// A paragraph opening with a quotation mark, a digit or an accented letter gets no drop capital.
bool letterTakesDropCap(int section, int paragraph, const QString &text)
{
    if (section != 0 || paragraph != 0 || text.isEmpty()) {
        return false;
    }
    const char16_t first = text.front().unicode();
    return (first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z');
}

QList<LetterScriptureRef> letterEditorialFor(const QList<LetterScriptureRef> &refs, const QString &sectionId)
{
    QList<LetterScriptureRef> found;
    for (const auto &ref : refs) {
        // A reference without a section id belongs to no section and is left out, here and in
        // letterEditorialForParagraph.
        if (ref.sectionId && *ref.sectionId == sectionId) {
            found.append(ref);
        }
    }
    return found;
}

QList<LetterScriptureRef> letterEditorialForParagraph(const QList<LetterScriptureRef> &refs, const QString &sectionId, int paragraph)
{
    QList<LetterScriptureRef> found;
    for (const auto &ref : refs) {
        if (ref.sectionId && *ref.sectionId == sectionId && (ref.paragraph ? *ref.paragraph == paragraph : paragraph == 0)) {
            found.append(ref);
        }
    }
    return found;
}

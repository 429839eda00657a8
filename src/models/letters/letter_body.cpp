/*
 * Builds a letter's text from JSON, the body reading each section through LetterSection::fromJson
 * and keeping the order of the lists. One bad section fails the whole body, so no shortened text
 * is returned.
 */
#include "models/letters/letter_body.h"

LetterSection LetterSection::fromJson(const Json &json)
{
    using namespace JsonRead;
    requireObject(json, "letter section");
    LetterSection section;
    section.id = requiredString(json, "id");
    section.label = optionalString(json, "label");
    // A null pointer means there is no list, which leaves the section with a label at most and no
    // paragraphs.
    if (const Json *paragraphs = optionalList(json, "paragraphs")) {
        section.paragraphs.reserve(qsizetype(paragraphs->size()));
        for (const Json &paragraph : *paragraphs) {
            section.paragraphs.append(jsonText(paragraph));
        }
    }
    return section;
}

LetterBody LetterBody::fromJson(const Json &json)
{
    using namespace JsonRead;
    requireObject(json, "letter body");
    LetterBody body;
    body.id = requiredString(json, "id");
    body.title = requiredString(json, "title");
    body.shortTitle = optionalString(json, "short_title");
    body.author = requiredString(json, "author");
    // These three calls matter only for their type checks: a "year_written" given as text throws
    // although the body has no field for it.
    optionalString(json, "translator");
    optionalString(json, "recipient");
    optionalInt(json, "year_written");
    if (const Json *sections = optionalList(json, "sections")) {
        body.sections.reserve(qsizetype(sections->size()));
        for (const Json &section : *sections) {
            // Runs before the section reader's own object check, so a non-object element is
            // reported under "sections".
            JsonRead::requireObject(section, "sections");
            body.sections.append(LetterSection::fromJson(section));
        }
    }
    return body;
}

/*
 * Reads a document from JSON top down, with one step for the document, one for each chapter and
 * one for each section. The chapters can then be flattened into one list of sections. A heading
 * goes the other way, from a section back to the chapter that holds it.
 */
#include "features/confessions/domain/confession_document.h"

#include <algorithm>

using namespace JsonRead;

namespace {

const Json kEmptyObject = Json::object();

// Returns a reference into the caller's JSON or to the shared empty object, so a missing "meta"
// reads like an empty one and its fields take their defaults. The result must not outlive the JSON
// passed in.
const Json &objectOr(const Json &json, std::string_view key)
{
    const Json *value = optionalObject(json, key);
    return value ? *value : kEmptyObject;
}

ConfessionSection sectionFromJson(const Json &json)
{
    // Nothing here catches a failure, so one bad entry in the list ends the reading of the whole
    // document.
    requireObject(json, "sections");
    ConfessionSection section;
    section.id = stringOr(json, "id", QString());
    section.label = stringOr(json, "label", QString());
    section.title = stringOr(json, "title", QString());
    section.chapter = int(intOr(json, "chapter", 0));
    section.section = int(intOr(json, "section", 0));
    section.text = stringOr(json, "text", QString());
    return section;
}

ConfessionChapter chapterFromJson(const Json &json)
{
    requireObject(json, "chapters");
    ConfessionChapter chapter;
    chapter.number = int(intOr(json, "number", 0));
    chapter.label = stringOr(json, "label", QString());
    chapter.title = stringOr(json, "title", QString());
    if (const Json *sections = optionalList(json, "sections")) {
        for (const Json &section : *sections) {
            chapter.sections.append(sectionFromJson(section));
        }
    }
    return chapter;
}

} // namespace

ConfessionDocument ConfessionDocument::fromJson(const Json &json)
{
    requireObject(json, "document");
    ConfessionDocument document;
    const Json &meta = objectOr(json, "meta");
    document.meta.id = stringOr(meta, "id", QString());
    document.meta.title = stringOr(meta, "title", QString());
    if (const Json *chapters = optionalList(json, "chapters")) {
        for (const Json &chapter : *chapters) {
            document.chapters.append(chapterFromJson(chapter));
        }
    }
    return document;
}

QList<ConfessionSection> ConfessionDocument::sections() const
{
    QList<ConfessionSection> all;
    for (const ConfessionChapter &chapter : chapters) {
        all.append(chapter.sections);
    }
    return all;
}

QString ConfessionDocument::headingFor(const ConfessionSection &section) const
{
    // Trimming serves the blank test only; the title is returned with its spacing kept.
    if (!section.title.trimmed().isEmpty()) {
        return section.title;
    }
    // Compared by id, so a copy of a section finds its chapter too.
    const auto holds = [&section](const ConfessionChapter &chapter) {
        return std::any_of(chapter.sections.cbegin(), chapter.sections.cend(),
            [&section](const ConfessionSection &candidate) { return candidate.id == section.id; });
    };
    auto chapter = std::find_if(chapters.cbegin(), chapters.cend(), holds);
    if (chapter == chapters.cend()) {
        // Reached only when no chapter contains the id. The section's own chapter number then
        // decides, and the first chapter with that number is taken.
        chapter = std::find_if(
            chapters.cbegin(), chapters.cend(), [&section](const ConfessionChapter &c) { return c.number == section.chapter; });
    }
    if (chapter == chapters.cend()) {
        return QString();
    }
    return chapter->title.trimmed().isEmpty() ? chapter->label : chapter->title;
}

/*
 * Turns the chosen sections into printable blocks in one pass. Each section is matched to its
 * chapter by number, and the number of the last printed section tells when a chapter heading is
 * due. Sections with blank text are skipped before they touch that state, so the next printed one
 * can still open the chapter.
 */
#include "features/confessions/domain/confession_full_text_plan.h"

#include <QHash>

QList<ConfessionFullTextBlock> confessionFullTextPlan(const ConfessionDocument &document, const QList<ConfessionSection> &sections,
    bool useModern, const std::optional<QString> &activeAudioSectionId)
{
    const bool liturgy = document.meta.kind == QLatin1String("liturgy");
    const bool creed = document.meta.kind == QLatin1String("creed");

    // A later chapter with the same number replaces an earlier one.
    QHash<int, const ConfessionChapter *> chapterByNumber;
    for (const ConfessionChapter &chapter : document.chapters)
        chapterByNumber.insert(chapter.number, &chapter);

    QList<ConfessionFullTextBlock> blocks;
    std::optional<int> previousChapter;
    for (const ConfessionSection &section : sections) {
        const QString text = section.bodyText(useModern).trimmed();
        if (text.isEmpty())
            continue;

        const ConfessionChapter *chapter = chapterByNumber.value(section.chapter, nullptr);
        // This marks a change from the last printed section, not a first appearance: sections of
        // chapters 1, 2 and 1 start a chapter three times. It is true only when a chapter was
        // found, which the uses of the pointer below rely on.
        const bool startsChapter = chapter && previousChapter != section.chapter;
        previousChapter = section.chapter;

        ConfessionFullTextBlock block;
        block.section = section;
        block.text = text;
        block.audioActive = activeAudioSectionId && *activeAudioSectionId == section.id;
        // Tested against the blocks printed so far, so blank sections at the front do not use up
        // the drop capital.
        block.dropCapital = creed && blocks.isEmpty();

        const bool titled = !section.title.trimmed().isEmpty();
        if (liturgy || titled) {
            block.headingKind = ConfessionFullTextHeadingKind::heading;
            block.label = section.label;
            block.title = section.title;
            if (liturgy && startsChapter)
                block.serviceHeading = chapter->title;
        } else if (!creed) {
            // Counts the chapter's sections in the document, not those selected: one untitled
            // section picked from a chapter of five still gets its own label.
            if (chapter && chapter->sections.size() > 1) {
                block.headingKind = ConfessionFullTextHeadingKind::sectionHeading;
                block.label = section.label;
                if (startsChapter) {
                    block.chapterLabel = chapter->label;
                    block.chapterTitle = chapter->title;
                }
            } else if (startsChapter) {
                block.headingKind = ConfessionFullTextHeadingKind::heading;
                block.label = chapter->label;
                block.title = chapter->title;
            }
        }

        // Must come after the heading choice, because hasHeading reads the fields set there.
        if (!blocks.isEmpty())
            block.gapAbove = block.hasHeading() ? ConfessionFullTextGaps::kWithHeading : ConfessionFullTextGaps::kWithoutHeading;
        blocks.append(std::move(block));
    }
    return blocks;
}

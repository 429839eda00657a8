/*
 * Derives what the confession reader shows from the document, the query, the chosen chapter and
 * the active and recent ids, and builds its summary, related documents, copy text and share link.
 * The functions keep no state between calls. In the main derivation the order matters: the active
 * section can supply the chapter, and the chapter then decides the sections shown and the one in
 * focus.
 */
#include "features/confessions/domain/confession_reader_extras.h"

#include "features/confessions/application/confession_traditions.h"
#include "features/confessions/domain/confession_reader_helpers.h"
#include "services/deep_links/deep_link_service.h"

namespace {

constexpr qsizetype kRelatedDocumentLimit = 3;

// Label "Q. 1" with title "Of God" gives "Q. 1 — Of God"; an empty title leaves no dash behind.
QString labelWithTitle(const ConfessionSection &section)
{
    if (section.title.isEmpty())
        return section.label;
    return section.label + QStringLiteral(" — ") + section.title;
}

} // namespace

ConfessionReaderView confessionReaderDerive(const std::optional<QString> &activeSectionId, const ConfessionDocument &document,
    const QString &query, std::optional<int> chapterNumber, const QStringList &recentIds)
{
    ConfessionReaderView view;
    if (activeSectionId)
        view.activeSection = document.sectionById(*activeSectionId);
    // A chapter passed in wins over the active section's. With neither, or with chapter 0, the
    // view counts as the whole document.
    if (!chapterNumber && view.activeSection)
        chapterNumber = view.activeSection->chapter;
    view.wholeDocument = !chapterNumber || *chapterNumber == 0;

    if (!document.chapters.isEmpty()) {
        // The first chapter stands in for an unknown number and for the whole document, so there
        // is still a chapter to take a focus section from.
        view.chapterInView = document.chapters.first();
        if (!view.wholeDocument) {
            for (const ConfessionChapter &chapter : document.chapters) {
                if (chapter.number == *chapterNumber) {
                    view.chapterInView = chapter;
                    break;
                }
            }
        }
    }

    // A query searches every chapter, whichever one is in view.
    if (!query.isEmpty()) {
        for (const ConfessionChapter &chapter : document.chapters) {
            for (const ConfessionSection &section : chapter.sections) {
                if (section.matchesQuery(query))
                    view.visibleSections.append(section);
            }
        }
    } else if (view.wholeDocument) {
        view.visibleSections = document.sections();
    } else {
        view.visibleSections = view.chapterInView.sections;
    }

    // The focus need not be among the visible sections: an active section that a search filters
    // out keeps it.
    if (view.activeSection)
        view.focusSection = view.activeSection;
    else if (!view.chapterInView.sections.isEmpty())
        view.focusSection = view.chapterInView.sections.first();

    view.recentSections = confessionSectionsFromIds(document, recentIds);
    return view;
}

ConfessionReaderSummary confessionReaderSummary(
    int chapterCount, const QString &chapterLabel, const QString &chapterTitle, int visibleCount, const QString &query, bool wholeDocument)
{
    // The query is tested first, so a search made in the whole document is still summed up as
    // results.
    if (!query.isEmpty())
        return {QStringLiteral("Search Results"), QString::number(visibleCount) + QStringLiteral(" matches")};
    if (wholeDocument)
        return {QStringLiteral("Full Text"), QString::number(chapterCount) + QStringLiteral(" chapters")};
    return {chapterLabel, chapterTitle};
}

QList<ConfessionDocument> confessionRelatedDocuments(const QList<ConfessionDocument> &documents, const ConfessionDocument &document)
{
    QList<ConfessionDocument> sharing;
    QList<ConfessionDocument> others;
    for (const ConfessionDocument &candidate : documents) {
        if (candidate.meta.id == document.meta.id)
            continue;
        // The first three other documents are collected as a fallback while the scan goes on,
        // since a sharing one may come late in the list. The third sharing one ends the scan.
        if (others.size() < kRelatedDocumentLimit)
            others.append(candidate);
        if (ConfessionTraditions::share(candidate.meta, document.meta)) {
            sharing.append(candidate);
            if (sharing.size() == kRelatedDocumentLimit)
                break;
        }
    }
    // The two lists are not mixed: a single sharing document is returned alone, not filled up to
    // three.
    return sharing.isEmpty() ? others : sharing;
}

bool confessionShowsRelated(const QString &query, const std::optional<ConfessionSection> &focusSection)
{
    return query.isEmpty() && focusSection.has_value();
}

QString confessionSectionCopyText(const ConfessionDocument &document, const ConfessionSection &section)
{
    // The title and the label have a line each, and a blank line parts them from the wording.
    return document.meta.title + QLatin1Char('\n') + labelWithTitle(section) + QStringLiteral("\n\n") + section.text;
}

QString confessionSectionShareUrl(const ConfessionDocument &document, const ConfessionSection &section, bool fullText)
{
    return buildShareUrl(QStringLiteral("confessions"),
        {{QStringLiteral("id"), document.meta.id}, {QStringLiteral("section"), section.id},
            {QStringLiteral("view"), fullText ? QStringLiteral("full") : QStringLiteral("sections")}});
}

QString confessionSectionShareSubject(const ConfessionDocument &document, const ConfessionSection &section)
{
    return document.meta.title + QStringLiteral(" · ") + labelWithTitle(section);
}

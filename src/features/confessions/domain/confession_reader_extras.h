#pragma once

#include "models/confession_document.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the confession reader derives from its state and shows around its page: which
// sections it lists, the summary row, the related documents, and the texts it copies and
// shares. Pure functions of their arguments.

// The reader's view of its document for one state.
struct ConfessionReaderView
{
    std::optional<ConfessionSection> activeSection;
    QList<ConfessionSection> recentSections;
    QList<ConfessionSection> visibleSections;
    ConfessionChapter chapterInView;
    bool wholeDocument = false;
    std::optional<ConfessionSection> focusSection;
};

// A search query lists every matching section; otherwise the whole document (no chapter
// number, or 0) or the chapter in view (the one numbered so, else the first). The chapter
// number falls back to the active section's. `recentIds` are the document's recent
// section ids (the reader store's), newest first.
ConfessionReaderView confessionReaderDerive(const std::optional<QString> &activeSectionId, const ConfessionDocument &document,
    const QString &query, std::optional<int> chapterNumber, const QStringList &recentIds);

struct ConfessionReaderSummary
{
    QString caption;
    QString heading;

    bool operator==(const ConfessionReaderSummary &) const = default;
};

// "Search Results" / "N matches" while searching, "Full Text" / "N chapters" for the
// whole document, else the chapter's label over its title.
ConfessionReaderSummary confessionReaderSummary(
    int chapterCount, const QString &chapterLabel, const QString &chapterTitle, int visibleCount, const QString &query, bool wholeDocument);

// The other documents that share a tradition with the document, in order, else all the
// others; at most three.
QList<ConfessionDocument> confessionRelatedDocuments(const QList<ConfessionDocument> &documents, const ConfessionDocument &document);

// Whether the page ends with related topics and documents: only when not searching and
// there is a section to take the topics from.
bool confessionShowsRelated(const QString &query, const std::optional<ConfessionSection> &focusSection);

// The title, the label (" — title" when there is one), a blank line and the original
// wording; the modern wording is never copied.
QString confessionSectionCopyText(const ConfessionDocument &document, const ConfessionSection &section);

// The web link that opens the section: "/open?to=confessions&id=…&section=…&view=full"
// (or "sections" for the cards).
QString confessionSectionShareUrl(const ConfessionDocument &document, const ConfessionSection &section, bool fullText);

// The subject of a shared section: "Title · Label", with " — title" when it has one.
QString confessionSectionShareSubject(const ConfessionDocument &document, const ConfessionSection &section);

#pragma once

#include "models/confession_document.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The texts the confession reader and its aids show about a document and its sections:
// what its units are called, the search field's hint, a note on its spelling, the short
// and anchor labels of a section, and the anchors of the contents aids. Pure functions of
// their arguments.

// "questions" for a catechism, "sections" for every other kind.
QString confessionEntryLabel(const ConfessionDocument &document);

// "Search WSC by question, answer, or number" for a catechism, "Search WCF by section,
// text, or proof" otherwise.
QString confessionSearchHint(const ConfessionDocument &document);

// A note on how the document is spelt; only the Scots Confession has one.
std::optional<QString> confessionSpellingNote(const ConfessionDocument &document);

// The section's label as the aids show it: the whole label in capitals for the
// Westminster standards and the Scots Confession ("WCF 1.1"), else the label without a
// leading "<abbreviation> " ("HC Q. 1" → "Q. 1"), else the label itself; all trimmed.
QString confessionShortLabel(const ConfessionDocument &document, const ConfessionSection &section);

// The title of the section's chapter (the first chapter when no chapter has its number);
// "" for a document without chapters.
QString _chapterTitleFor(const ConfessionDocument &document, const ConfessionSection &section);

// The first words of a text on one line: the whole text while it is shorter than 53
// characters, else its first 52 cut at their last blank when that lies after index 34,
// trimmed and ending in "…".
QString _sectionIncipit(const QString &text);

// "short · title", the title alone without a short label, or the short (else raw) label
// without a title. The title is the section's own, else the chapter's (only when
// `showChapterTitle`), else the incipit of the body in the chosen wording.
QString confessionAnchorLabel(
    const ConfessionDocument &document, const ConfessionSection &section, bool modern, bool showChapterTitle = true);

// One anchor of the contents aids, before the view gives it its key: the section it
// leads to, its label, whether it opens a chapter without a title of its own (drawn as a
// heading) and whether the part before " · " is drawn extra bold (always).
struct ConfessionAnchor
{
    QString sectionId;
    QString label;
    bool heading = false;
    bool lead = true;

    bool operator==(const ConfessionAnchor &) const = default;
};

// One anchor per section in order. A section opens a chapter when it is the first of the
// list or its chapter number differs from the previous one's; only then does its label
// carry the chapter title.
QList<ConfessionAnchor> buildConfessionAnchors(const ConfessionDocument &document, const QList<ConfessionSection> &sections, bool modern);

// The sections with these ids, in the ids' order; unknown ids are skipped.
QList<ConfessionSection> confessionSectionsFromIds(const ConfessionDocument &document, const QStringList &ids);

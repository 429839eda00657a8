#pragma once

#include "confession_documents.h"

#include <QList>

// The two markdown inputs.
//
// A Book of Concord page as captured from BookOfConcord.org: the site's navigation comes
// first and last as link lines; the document is the run of "### " headings between them
// (the preface, "Article I. Of God." and the rest, the conclusion), each a chapter of one
// section. The Triglotta's margin numbers, which the capture runs into the text, are taken
// out where they count up from 1 in their article; the lines of a paragraph are joined and
// the capture's doubly encoded dashes read back as dashes.
//
// The 1662 prayer book's services, one file each: "# " is the service (a chapter), "## " a
// part of it (a section, the text before the first one a section of its own), "> " lines
// rubrics, "**Priest.**" and the like the speaker of a said line, a line that only cites a
// verse a note; the files' HTML comments are their editors' notes and are left out.
namespace ConfessionMarkdown {

// Stops the run, naming the file and the line, when the page has no "### " heading or an
// article heading that is not numbered in order.
void readConcordPage(const ConfessionDocumentSpec &spec, const ConfessionInputFile &file, ConfessionConversion &conversion);

// Stops the run, naming the file, when a service has no "# " title or a "## " part comes
// before it.
void readPrayerBookServices(const ConfessionDocumentSpec &spec, const QList<ConfessionInputFile> &files, ConfessionConversion &conversion);

// The margin numbers taken out of one article's paragraphs: a number standing at the start
// of a paragraph or a line, or after two spaces, that continues the count from 1 (skipping
// at most three that the capture lost); a number out of the count stays as text. Each
// paragraph comes back with its lines joined.
QStringList withoutMarginNumbers(const QStringList &paragraphs, int &removed);

} // namespace ConfessionMarkdown

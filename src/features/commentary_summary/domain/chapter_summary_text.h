#pragma once

#include "models/chapter_summary_records.h"

#include <QString>

// The summary page of a commentator on a chapter: "/commentary/summary/<id>/<book>/<chapter>",
// each id one encoded path segment (an id holding "?run=1" cannot start a run).
QString chapterSummaryPath(const QString &commentatorId, const QString &bookId, int chapter);
// The comparison of a chapter led by a commentator: "/commentary/compare/<book>/<chapter>?lead=<id>".
QString chapterComparePath(const QString &bookId, int chapter, const QString &leadId);

// A summary as plain text for the clipboard: the heading line, the headline, each movement
// with its verified quoted lines, what they press, and where the words come from.
QString chapterSummaryAsText(const ChapterSummary &summary, const QString &bookName, const QString &commentatorName);

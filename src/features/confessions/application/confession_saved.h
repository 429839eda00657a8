#pragma once

#include "features/confessions/domain/confession_bookmark_ref.h"
#include "models/confession_document.h"

#include <QList>
#include <QString>

#include <functional>

// What the saved confessions show: the documents saved whole, and the saved sections
// grouped by document, the document of the newest saved section first.

struct ConfessionSavedGroup
{
    ConfessionDocument document;
    QList<ConfessionSection> sections;
};

// The loaded documents, in loaded order, that are saved whole.
QList<ConfessionDocument> _savedDocuments(
    const QList<ConfessionDocument> &documents, const std::function<bool(const QString &documentId)> &isDocumentBookmarked);

// The section bookmarks (newest first) grouped by document in the order their documents
// are first met; a bookmark whose document is not loaded or whose section no longer
// exists is skipped.
QList<ConfessionSavedGroup> _groups(const QList<ConfessionDocument> &documents, const QList<ConfessionBookmarkRef> &bookmarks);

// The groups whose sections hold the trimmed query (ignoring case) in their label, title,
// text or document title; groups left empty are dropped. A blank query keeps them all.
QList<ConfessionSavedGroup> _filtered(const QList<ConfessionSavedGroup> &groups, const QString &query);

// The sections over all groups.
int confessionSavedSectionCount(const QList<ConfessionSavedGroup> &groups);

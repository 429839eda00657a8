#pragma once

#include "features/devotional/domain/devotional_profile.h"
#include "models/bible_models.h"
#include "models/commentary_category.h"

#include <QString>

#include <optional>

// The devotional's commentary pager: how many commentators a reader sees, which page stays
// shown, and how each page names its source.

// The entries kept of `available`: two for a beginner, six for "some", all for a seasoned
// reader.
int devotionalCommentaryKeptCount(ScriptureFamiliarity familiarity, int available);

// The page shown once `kept` pages remain: the current one while it is still there, else
// the first.
int devotionalCommentaryPage(int current, int kept);

// The footer's label: "1 source" under two pages, none otherwise.
std::optional<QString> devotionalCommentarySourceLabel(int kept);

// What one catalogue load is for: book id, chapter and verse joined by "|".
QString devotionalCommentaryKey(const QString &bookId, int chapter, int verse);

// The book of the translation's index the verse is read under: the one with the id, else
// the index's first; none for an empty index.
std::optional<BibleBookMeta> devotionalCommentaryBook(const BibleIndex &index, const QString &bookId);

// The small line under a commentator's name: the category's label and, with a work, " · "
// and the work, all in upper case.
QString devotionalCommentaryKicker(CommentaryCategory category, const QString &work);

#pragma once

#include "services/commentary/commentator_directory.h"

#include <QMap>
#include <QStringList>

#include <optional>

// The record a summary or comparison shows for a commentator the directory does not know:
// the id as id and name, nothing else.
Commentator placeholderCommentator(const QString &commentatorId);

// `lead`, then `ids` in their order without the lead and without repeats: the order of a
// comparison's commentators.
QStringList leadFirst(const QString &lead, const QStringList &ids);

// The commentators who write anywhere in `chapter`, in the order of `authorIds`: the verse
// masks of the chapter (chapter → verse → mask; bit i, from the least significant, is the
// i-th author) joined together. An absent chapter, or one without verses, gives none.
QStringList commentatorsOnChapter(const QStringList &authorIds, const QMap<int, QMap<int, quint64>> &verseMasks, int chapter);

// The first commentator of the directory whose name is exactly `name` trimmed (case
// included); none for a blank name or no such commentator.
std::optional<Commentator> commentatorNamed(const CommentatorDirectory &directory, const QString &name);

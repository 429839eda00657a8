#pragma once

#include "data/bible_study_snapshot.h"
#include "data/study_row_ids.h"

// How a pulled study snapshot joins the local one. Passages, markups, references and
// appearances merge additively (local wins); topics, notes and verse notes keep the
// newer copy (strictly newer: ties keep the local one). Then every list drops what
// `deleted` names; appearances also go with their verse note; passage topics unite per
// passage and lose the deleted pairs. Deleted topic ids come from `local`. `deleted`
// may be null (nothing deleted).
BibleStudySnapshot mergeSnapshots(const RemoteDeletedIds *deleted, const BibleStudySnapshot &local, const BibleStudySnapshot &remote);

// True when `after` differs from `before` in any list (length, or the element at some
// position) or in the passage-topic map (passages, or a passage's topic ids).
bool snapshotHasChanges(const BibleStudySnapshot &before, const BibleStudySnapshot &after);

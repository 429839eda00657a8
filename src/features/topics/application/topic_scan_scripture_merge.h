#pragma once

#include "features/topics/domain/topic_scan_result.h"
#include "models/letters/letter_scripture_ref.h"
#include "services/topics/topic_scripture_queries.h"
#include "services/topics/topic_summaries.h"

#include <QList>
#include <optional>

// A topic's Scripture with a stored scan laid over it: the verses that the scan-matched
// letters cite fill the scan-letter list, ranked by author count, then letter count (both
// descending), and the verses the scan found are appended to the other verses; a verse
// already confessional, cited or other is never added again. Without a scan result the
// sources come back as given. A letter reference counts from its first verse, to its last
// when that stays in the chapter and lies at most 12 verses on, else its first verse alone.
TopicScriptureSources mergeScanScripture(const TopicScriptureSources &sources, const QList<LetterScriptureRef> &letterRefs,
    const std::optional<TopicScanResult> &scan, const QList<TopicLetterSummary> &letterSummaries);

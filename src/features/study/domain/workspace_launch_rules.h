#pragma once

#include "features/study/application/analysis/topic_verse_weight.h"
#include "models/bible_models.h"
#include "models/study_records.h"
#include "services/study/note_document.h"
#include "utils/color.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class BibleTextSource;

// What the study workspace's synthesis and topic weight modes and its topic picker decide,
// apart from their views.

// The blocks of a passage's newest note that hold a saved reference or synthesis analysis,
// in document order: interpretive analyses and every other block are left out, and so is
// a note whose content is blank.
QList<NoteBlock> savedWorkspaceAnalyses(const std::optional<StudyNote> &note);

// How many topics one topic weighing takes.
inline constexpr qsizetype kMaxWeighableTopics = 6;

// The topics to weigh: the passage's own (in the store's topic order), then the store's
// topics whose id is among `backboneIds`, each once at its first place; the first six.
// Backbone ids the store lacks are passed over.
QList<Topic> weighableTopics(const QList<Topic> &passageTopics, const QList<Topic> &storeTopics, const QSet<QString> &backboneIds);

// The book a workspace analysis reads the passage under: its stored book resolved to a
// book id, or the stored book when nothing matches.
QString workspaceBookId(const BiblePassage &passage, const BibleTextSource *text = nullptr);

// The topic-verse weighing of the passage's first verse, under the label of its whole
// range, over the topics in order (a topic without a description has an empty one).
TopicVerseWeightRequest topicWeightRequest(
    const BiblePassage &passage, const QList<Topic> &topics, const QString &translationId, const BibleTextSource *text = nullptr);

// A topic's colour in the picker and the chips: its "#" and six hexadecimal digits as an
// opaque colour; `fallback` for any other text, which would read as a see-through or
// partial colour.
Color workspaceTopicColor(const QString &colorText, Color fallback);

// The picker's list: the topics sorted by name in plain code-unit order (capitals before
// small letters, equal names in their order), then, for a query that is not blank, those
// whose lower-cased name holds the query trimmed and lower-cased.
QList<Topic> passageTopicPickerTopics(const QList<Topic> &topics, const QString &query);

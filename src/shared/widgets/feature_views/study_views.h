#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

#include <optional>

class BibleStudyStore;
class QWidget;
struct BiblePassage;
struct ReferenceLink;
struct ReferenceWeightArgs;
struct Topic;

// What other features show of the study (features/study), filled by `installFeatureViews`.

// The weight of the link between two passages, as a modal bottom sheet over `context`;
// completes when it closes.
struct ReferenceWeightSheetView
{
    static constexpr const char *name = "reference weight sheet";
    using Signature = QCoro::Task<>(QWidget *context, ReferenceWeightArgs args);
};

// The passage picker that starts a study note, with its defaults: the stored passage's id,
// or none when it was dismissed.
struct NewNotePassagePickerView
{
    static constexpr const char *name = "new note passage picker";
    using Signature = QCoro::Task<std::optional<QString>>(QWidget *context, BibleStudyStore *store);
};

// The card of one study passage drawn from the given records rather than the store; a tap
// runs `onOpen`.
struct StudyPassageCardView
{
    static constexpr const char *name = "study passage card";
    using Signature = QWidget *(const BiblePassage &passage, const QList<Topic> &topics, const QList<ReferenceLink> &references,
        int noteCount, std::function<void()> onOpen, QWidget *parent);
};

#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class BibleStudyStore;
class QWidget;
struct ReferenceWeightArgs;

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

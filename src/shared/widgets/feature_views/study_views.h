#pragma once

#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include <optional>

class BibleStudyStore;
class InlineNoteSource;
class QPainter;
class QPointF;
class QWidget;
class TickerProvider;
enum class RwOverlap;
struct Color;
struct ReferenceHighlight;
struct ReferenceWeightDimension;
struct BiblePassage;
struct NoteBlock;
struct ReferenceLink;
struct ReferenceWeightArgs;
struct Topic;

// What other features show of the study (features/study), filled by `installFeatureViews`.

// The weight of the link between two passages, as a modal bottom sheet over `context`;
// completes when it closes.
struct ReferenceWeightSheetView
{
    static constexpr const char *name = "reference weight sheet";
    using Signature = Task<>(QWidget *context, ReferenceWeightArgs args);
};

// The inline rich-text editor of one note, framed, opened for editing with its Edit switch
// on and no expand action; `onReadingChanged(true)` once the switch is turned off (the note
// saved first).
struct InlineNoteEditorView
{
    static constexpr const char *name = "inline note editor";
    using Signature
        = QWidget *(std::shared_ptr<const InlineNoteSource> source, std::function<void(bool reading)> onReadingChanged, QWidget *parent);
};

// A saved analysis embed's word map, as a sheet over `context`; completes when it closes.
struct StoredAnalysisMapSheetView
{
    static constexpr const char *name = "stored analysis map sheet";
    using Signature = Task<>(QWidget *context, NoteBlock block);
};

// The passage picker that starts a study note, with its defaults: the stored passage's id,
// or none when it was dismissed.
struct NewNotePassagePickerView
{
    static constexpr const char *name = "new note passage picker";
    using Signature = Task<std::optional<QString>>(QWidget *context, BibleStudyStore *store);
};

// The card of one study passage drawn from the given records rather than the store; a tap
// runs `onOpen`.
struct StudyPassageCardView
{
    static constexpr const char *name = "study passage card";
    using Signature = QWidget *(const BiblePassage &passage, const QList<Topic> &topics, const QList<ReferenceLink> &references,
        int noteCount, std::function<void()> onOpen, QWidget *parent);
};

// The pieces a finished reference-style result is shown with, for showcases that draw one
// from built-in data: a passage card with its highlight phrases tinted by `colorOf` and an
// optional `trailing` badge, the stacked weight bar, one weighted dimension, the summary.
struct ReferenceResultKitView
{
    struct Kit
    {
        std::function<QWidget *(const QString &label, const QString &text, const QList<ReferenceHighlight> &highlights,
            std::function<Color(const QString &key)> colorOf, RwOverlap overlap, QWidget *trailing)>
            highlightCard;
        std::function<QWidget *(const QList<ReferenceWeightDimension> &dimensions)> weightBar;
        std::function<QWidget *(const ReferenceWeightDimension &dimension)> dimensionRow;
        std::function<QWidget *(const QString &summary)> summary;
    };

    static constexpr const char *name = "reference result kit";
    using Signature = Kit();
};

// The moving marks of a reference diagram's edge, from `leave` toward `arrive`: the flowing
// dashes, and the single travelling dot.
struct ReferenceFlowPaintersView
{
    using Paint = std::function<void(QPainter &painter, Color color, const QPointF &arrive, const QPointF &leave, double t, double phase)>;
    struct Painters
    {
        Paint edge;
        Paint dot;
    };

    static constexpr const char *name = "reference flow painters";
    using Signature = Painters();
};

// The loading line of an analysis that cycles through `stages` (a spinner and the stage's
// text), as a view that streams an analysis shows it.
struct AnalysisStageTickerView
{
    static constexpr const char *name = "analysis stage ticker";
    using Signature = QWidget *(const QStringList &stages, QWidget *parent, TickerProvider *ticker);
};

// The note that the analysis reads `analysed` because `requested` has no word-level
// analysis.
struct AnalysisTranslationNoteView
{
    static constexpr const char *name = "analysis translation note";
    using Signature = QWidget *(const QString &requested, const QString &analysed, QWidget *parent);
};

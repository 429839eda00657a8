#pragma once

#include "features/confessions/domain/confession_reader_page.h"
#include "models/confession_document.h"
#include "shared/widgets/reader_row.h"
#include "utils/task.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ConfessionReaderStore;
class QWidget;

// What the middle of the reader's page is made from.
struct ConfessionResultViewsInputs
{
    std::optional<QString> activeAudioSectionId;
    std::optional<QString> selectedSectionId;
    // The reader's one key per section id, the same for cards, full text and anchors.
    std::function<AnchorKey(const QString &sectionId)> anchorKeyFor;
    ConfessionDocument document;
    QString arrivalHighlight;
    std::function<bool(const QString &sectionId)> isHighlighted;
    ConfessionViewMode viewMode = ConfessionViewMode::fullText;
    QString summaryCaption;
    QString summaryHeading;
    ConfessionReaderStore *store = nullptr;
    // All chapters shown and nothing searched.
    bool wholeDocument = false;
    QList<ConfessionSection> visibleSections;
    QString query; // trimmed
    bool useModern = false;
    // The reader's font size; 0 takes the reading preferences'.
    double fontSize = 0;
    // Where a proof-text chip opens its sheet; null leaves chips inert.
    QWidget *context = nullptr;

    std::function<void(ConfessionViewMode)> onViewModeChanged;
    std::function<void(bool modern)> onModernChanged;
    std::function<Task<>(ConfessionSection)> onToggleSectionBookmark;
    std::function<Task<>()> onToggleDocumentBookmark;
    std::function<void(const ConfessionSection &)> onShare;
    std::function<void(const ConfessionSection &)> onCopy;
    std::function<void(const ConfessionSection &)> onSelect;
    std::function<void(const ConfessionSection &)> onSeekAudio;
};

// The rows of the results in page order, each built on demand: the toggle block and the
// summary row as one widget row, then the no-match line, the full text's blocks or one
// painted card per visible section, each carrying its section's key.
struct ConfessionResultViews
{
    ConfessionResultPlan plan;
    std::vector<std::function<std::unique_ptr<ReaderRow>()>> rows;
};

ConfessionResultViews buildConfessionResultViews(const ConfessionResultViewsInputs &inputs);

// The toggles (when the plan shows them), the AI note and the summary row with the
// download buttons and the document's "Bookmark" button.
QWidget *buildConfessionResultHeader(
    const ConfessionResultViewsInputs &inputs, const ConfessionResultPlan &plan, QWidget *parent = nullptr);

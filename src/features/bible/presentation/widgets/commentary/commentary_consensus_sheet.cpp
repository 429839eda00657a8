/*
 * Builds the comparison sheet and opens it in one of two forms, split or draggable. The form is
 * settled once, when the sheet is requested; it then decides the frame's layout, who draws the
 * title and close control, and the sheet's heights. The frame calls a content builder during its
 * own construction, and the comparison sheet supplies one that creates the view. Opening is a task
 * that finishes when the sheet closes, and closing goes from either form's close control through
 * the frame to the popup helper.
 */
#include "features/bible/presentation/widgets/commentary/commentary_consensus_sheet.h"

#include "features/bible/presentation/widgets/commentary/commentary_consensus_view.h"
#include "shared/state/app_colors.h"
#include "shared/state/foldable_state.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_chrome.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The donut icon and "How the commentators read <label>"; `action` ends the row.
QWidget *sheetTitle(const QString &text, QWidget *action)
{
    auto *title = new QWidget;
    auto *row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new MaterialGlyph(QStringLiteral("donut_large"), AppColors::primary(), 20, title));
    row->addSpacing(8);
    auto *label = plainTextLabel(text, fontPx(16, QFont::Bold), AppColors::text(), title, true);
    label->setObjectName(QStringLiteral("consensus-sheet-title"));
    // The label takes the spare width, which pushes the action to the right end of the row.
    row->addWidget(label, 1);
    if (action) {
        row->addWidget(action);
    }
    return title;
}

} // namespace

bool consensusSheetSplit()
{
    return duoSplitSheet(ShellWindowMetrics{}, FoldableStateNotifier::instance().value());
}

ConsensusSheetFrame::ConsensusSheetFrame(const QString &label, bool split, const ContentBuilder &content, QWidget *parent)
    : QWidget(parent)
    , m_split(split)
    , m_title(QStringLiteral("How the commentators read ") + label)
{
    setObjectName(QStringLiteral("ConsensusSheetFrame"));
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    QPointer<ConsensusSheetFrame> self(this);
    // Both forms hand out copies of this callback, so it holds the frame weakly and does nothing
    // once the frame is gone.
    const auto onClose = [self] {
        if (self) {
            self->close();
        }
    };
    if (split) {
        // The bottom margin grows by the safe area, read once here: an inset of 34 gives 54.
        outer->setContentsMargins(20, 20, 20, 20 + int(safeAreaInsets(this).bottom()));
        auto *header = new QWidget;
        auto *headerColumn = new QVBoxLayout(header);
        headerColumn->setContentsMargins(0, 0, 0, 4);
        headerColumn->addWidget(sheetTitle(m_title, nullptr));
        // The header has no parent yet and is not added to this layout; the content has to place
        // it.
        m_content = content(true, header, onClose);
        outer->addWidget(m_content, 1);
        return;
    }
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = plainScrollArea(this);
    scroll->setObjectName(QStringLiteral("consensus-sheet-list"));
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 8, 16, 32);
    column->setSpacing(0);
    m_handle = new SheetGrabHandle(inner);
    m_handle->setObjectName(QStringLiteral("consensus-sheet-handle"));
    column->addWidget(m_handle, 0, Qt::AlignHCenter);
    column->addSpacing(14);
    m_close = new SheetCloseButton(onClose, nullptr);
    m_close->setObjectName(QStringLiteral("consensus-sheet-close"));
    column->addWidget(sheetTitle(m_title, m_close));
    m_content = content(false, nullptr, onClose);
    column->addWidget(m_content);
    // Keeps short content at the top when the sheet is taller than the list.
    column->addStretch(1);
    scroll->setWidget(inner);
    // Must follow setWidget(), which turns background filling on for the widget it takes; without
    // this the list would paint its own background over the sheet's.
    inner->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);
}

void ConsensusSheetFrame::close()
{
    // Pops the sheet when it is the current route; a run inside goes on.
    closePopup(this);
}

Task<> openConsensusSheet(QWidget *context, ConsensusSheetFrame *frame)
{
    SheetShape shape;
    shape.radius = 20;
    shape.fill = AppColors::surface();
    // Set for both forms: the draggable frame brings its own handle, and the split one is meant to
    // have none.
    shape.contentDrawsHandle = true;
    if (frame->isSplit()) {
        // With 800 px available the split sheet is 536 high, while the draggable one opens at 680
        // and moves between 320 and 760. The split form sets no drag limits.
        shape.heightFraction = 0.67;
    } else {
        shape.heightFraction = 0.85;
        shape.minHeightFraction = 0.4;
        shape.maxHeightFraction = 0.95;
    }
    auto showing = SheetHost::show<bool>(context, frame, SheetHost::defaultOptions(), shape);
    // The sheet's bool result is dropped; callers learn only that it has closed.
    co_await showing;
}

// The builder runs inside the base constructor, before this object is complete, so it works on its
// own copy of `config` and must not touch `this`.
CommentaryConsensusSheet::CommentaryConsensusSheet(const Config &config, QWidget *parent)
    : ConsensusSheetFrame(
        config.referenceLabel, config.split,
        [config](bool split, QWidget *splitHeader, std::function<void()> onClose) -> QWidget * {
            CommentaryConsensusView::Config view;
            view.referenceLabel = config.referenceLabel;
            view.voices = config.voices;
            view.split = split;
            view.splitHeader = splitHeader;
            // In the draggable form the frame already has a close button, so the view gets an
            // empty action.
            view.onClose = split ? std::move(onClose) : std::function<void()>();
            view.scope = config.scope;
            view.service = config.service;
            view.ticker = config.ticker;
            return new CommentaryConsensusView(view);
        },
        parent)
{
    setObjectName(QStringLiteral("CommentaryConsensusSheet"));
}

// The label, scope and voices are taken by value because the task outlives the call that starts
// it: the compare button does not wait for it. A null `service` is passed on as it is.
Task<> showCommentaryConsensusSheet(QWidget *context, QString referenceLabel, std::optional<ChapterScope> scope,
    QList<CommentaryVoice> voices, std::optional<bool> split, CommentaryConsensusService *service)
{
    CommentaryConsensusSheet::Config config;
    config.referenceLabel = std::move(referenceLabel);
    config.voices = std::move(voices);
    config.scope = std::move(scope);
    // An explicit `split`, including false, wins over the device's state. The frame has no way to
    // change form later, so a change of posture while the sheet is open leaves it as it is.
    config.split = split.value_or(consensusSheetSplit());
    config.service = service;
    auto opening = openConsensusSheet(context, new CommentaryConsensusSheet(config));
    co_await opening;
}

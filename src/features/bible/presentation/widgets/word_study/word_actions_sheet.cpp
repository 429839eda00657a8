/*
 * Builds the body of the word actions sheet and swaps it between two contents, the action sections
 * and the mark picker. Both go through rebuild(), which drops the old frame, clears the pointers
 * into it and places a new frame made from the stored inputs and the picker flag. Taps reach the
 * caller through the callbacks in m_inputs, while opening and closing the picker only flips the
 * flag and rebuilds. What has to outlast a frame, such as the panels' memory, is kept in m_inputs.
 */
#include "features/bible/presentation/widgets/word_study/word_actions_sheet.h"

#include "features/bible/presentation/widgets/inspector/inspector_surface_frame.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_action_button.h"
#include "shared/widgets/page_header.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The actions' column scrolls past its cap and is as high as its sections below it.
class SectionsScroll final : public QScrollArea
{
public:
    explicit SectionsScroll(QWidget *parent)
        : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        viewport()->setAutoFillBackground(false);
    }

    // Tells the layout around the scroll area to ask for a height at a given width, so wrapped
    // text in the sections is measured at the width it really gets.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Before setWidget() there is nothing to measure. A column in which nothing wraps has no
        // height for width, and its size hint stands in.
        QWidget *inner = widget();
        if (!inner) {
            return 0;
        }
        return inner->hasHeightForWidth() ? inner->heightForWidth(width) : inner->sizeHint().height();
    }
};

} // namespace

WordActionsSheetBody::WordActionsSheetBody(WordActionsInputs inputs, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(480), parent)
    , m_inputs(std::move(inputs))
    , m_place(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("WordActionsSheetBody"));
    m_place->setContentsMargins(0, 0, 0, 0);
    m_place->setSpacing(0);
    // Must come after m_place is set up, since place() adds the frame to it.
    rebuild();
}

QStringList WordActionsSheetBody::actionLabels() const
{
    QStringList labels;
    for (const ReaderActionButton *button : m_actions) {
        labels.append(button->label());
    }
    return labels;
}

void WordActionsSheetBody::openMarkPicker()
{
    if (m_inputs.countAction) {
        m_inputs.countAction(QStringLiteral("mark_open"));
    }
    m_markPickerOpen = true;
    rebuild();
}

void WordActionsSheetBody::closeMarkPicker()
{
    // The picker's close action may be called more than once; without this check each extra call
    // would build the actions again.
    if (!m_markPickerOpen) {
        return;
    }
    m_markPickerOpen = false;
    rebuild();
}

QWidget *WordActionsSheetBody::askButton(QWidget *parent)
{
    // The callback is read from m_inputs at the tap, and an empty one makes the button do nothing.
    return new AskAssistantButton(
        [this] {
            if (m_inputs.onAssistant) {
                m_inputs.onAssistant();
            }
        },
        QStringLiteral("Exegete this text"), QStringLiteral("Exegete this text with the Study Assistant"), parent);
}

QWidget *WordActionsSheetBody::buildActionsChromeRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("WordActionsChromeRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(askButton(row));
    // With the same stretch on its other side, this keeps the toggle between the two buttons as
    // the row widens.
    layout->addStretch(1);
    m_toggle = new WordVerseToggle(WordVerseToggle::Scope::word, {}, m_inputs.onVerseToggle, false, row);
    layout->addWidget(m_toggle);
    layout->addStretch(1);
    layout->addWidget(new WordSheetIconButton(QStringLiteral("close"), QStringLiteral("Close"), m_inputs.onClose, 36, row));
    return row;
}

QWidget *WordActionsSheetBody::buildTopRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("WordActionsTopRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(askButton(row));
    layout->addSpacing(8);
    layout->addStretch(1);
    layout->addWidget(new WordSheetIconButton(QStringLiteral("close"), QStringLiteral("Close"), m_inputs.onClose, 36, row));
    return row;
}

void WordActionsSheetBody::rebuild()
{
    // A rebuild can start from a button inside this very frame, "Mark" or one of the picker's. So
    // the frame leaves the layout and the screen now, but is deleted only when control is back in
    // the event loop.
    if (m_frame) {
        m_place->removeWidget(m_frame);
        m_frame->hide();
        m_frame->deleteLater();
    }
    // These all point into the old frame. Clearing them first also makes the accessors answer null
    // for what the next content lacks: toggle() while the picker is open, markPicker() while it is
    // closed.
    m_frame = nullptr;
    m_chrome = nullptr;
    m_top = nullptr;
    m_toggle = nullptr;
    m_actions.clear();
    m_dictionary = nullptr;
    m_encyclopedia = nullptr;
    m_picker = nullptr;

    // Both the actions and the mark picker take their content's height (the split sheet of
    // folding phones, which takes a share instead, is not built).
    BibleInspectorSurfaceFrame::Options frame;
    frame.mode = m_inputs.mode;
    frame.hugContent = true;
    if (m_markPickerOpen) {
        // The picker may keep its close action longer than the sheet lives; a call after that
        // finds a null pointer and does nothing.
        QPointer<WordActionsSheetBody> self(this);
        std::function<void()> close = [self] {
            if (self) {
                self->closeMarkPicker();
            }
        };
        auto *content = new SurfaceContentBox;
        if (m_inputs.markPicker) {
            m_picker = m_inputs.markPicker(m_inputs.markContext, close);
        }
        // Without a picker the frame is still placed, with an empty content box, and
        // markPickerOpen() goes on answering true until closeMarkPicker().
        if (m_picker) {
            m_picker->setParent(content);
            content->column()->addWidget(m_picker);
        }
        place(new BibleInspectorSurfaceFrame(frame, content));
        return;
    }

    auto *content = new SurfaceContentBox(kMaxHeightShare);
    auto *scroll = new SectionsScroll(content);
    content->column()->addWidget(scroll);
    auto *inner = new QWidget(scroll);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_inputs.showToggle) {
        m_chrome = buildActionsChromeRow(inner);
        column->addWidget(m_chrome);
        column->addSpacing(16);
    } else {
        m_top = buildTopRow(inner);
        column->addWidget(m_top);
    }
    column->addSpacing(8);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(0);
    // Makes one button of the row. `counted` is reported before `run` is called, and `gap` puts 12
    // px in front. Both values are captured by copy, because the tap comes long after this
    // function has returned. The equal stretch lets the buttons grow alike.
    const auto add = [this, inner, actions](
                         const QString &icon, const QString &label, const QString &counted, const std::function<void()> &run, bool gap) {
        if (gap) {
            actions->addSpacing(12);
        }
        auto *button = new ReaderActionButton(
            icon, label,
            [this, counted, run] {
                if (m_inputs.countAction && !counted.isEmpty()) {
                    m_inputs.countAction(counted);
                }
                if (run) {
                    run();
                }
            },
            inner);
        m_actions.append(button);
        actions->addWidget(button, 1);
    };
    QPointer<WordActionsSheetBody> self(this);
    // "Mark" counts itself as it opens the picker.
    m_actions.append(new ReaderActionButton(
        QStringLiteral("edit"), QStringLiteral("Mark"),
        [self] {
            if (self) {
                self->openMarkPicker();
            }
        },
        inner));
    actions->addWidget(m_actions.last(), 1);
    add(QStringLiteral("content_copy"), QStringLiteral("Copy"), QStringLiteral("copy"), m_inputs.onCopy, true);
    if (m_inputs.onShare) {
        add(shareIconFor(this), QStringLiteral("Share"), QStringLiteral("share"), m_inputs.onShare, true);
    }
    column->addLayout(actions);
    // Made once and stored in the inputs, so the panels built after the picker closes get the same
    // memory as the ones before it.
    if (!m_inputs.panels) {
        m_inputs.panels = std::make_shared<ReferencePanelMemory>();
    }
    m_dictionary = new DictionaryPanel(m_inputs.word, m_inputs.languageCode, true, m_inputs.lookups, m_inputs.panels, inner);
    column->addWidget(m_dictionary);
    m_encyclopedia = new IsbePanel(m_inputs.word, true, m_inputs.lookups, m_inputs.panels, inner);
    column->addWidget(m_encyclopedia);
    // Takes up spare height, so the sections stay together at the top.
    column->addStretch(1);
    scroll->setWidget(inner);
    // Set after setWidget, which turns it on: the sections stay on the sheet's surface.
    inner->setAutoFillBackground(false);
    place(new BibleInspectorSurfaceFrame(frame, content));
}

void WordActionsSheetBody::place(BibleInspectorSurfaceFrame *frame)
{
    m_frame = frame;
    frame->setParent(this);
    m_place->addWidget(frame);
    // Under a parent that is already on screen the layout would show the frame only a turn later.
    // The geometry update then makes the outer layout ask again, as heightForWidth() now answers
    // for another frame.
    frame->show();
    updateGeometry();
}

int WordActionsSheetBody::heightForWidth(int width) const
{
    return m_frame ? m_frame->heightForWidth(width) : 0;
}

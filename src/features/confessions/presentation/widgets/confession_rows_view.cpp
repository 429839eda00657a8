/*
 * Turns mouse and key events on a list of painted rows into text selection, copying and taps. A
 * left press asks the row under it to begin a selection; if the row agrees, m_selecting holds its
 * index until release and the base list sees none of that gesture. Moves extend the selection once
 * the drag threshold is met, and a release without a drag becomes a tap. Presses off body text go
 * to PaintedRowList.
 */
#include "features/confessions/presentation/widgets/confession_rows_view.h"

#include "features/confessions/presentation/widgets/confession_section_card.h"
#include "utils/async.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Measured as horizontal plus vertical travel: 2 px across and 1 px down already makes a drag.
constexpr double kSelectionDragStart = 3;

ConfessionSelectableRow *selectableRow(ReaderRow *row)
{
    // Null for a row of another type, so callers test the result before using it.
    return dynamic_cast<ConfessionSelectableRow *>(row);
}

} // namespace

ConfessionRowsView::ConfessionRowsView(QWidget *parent)
    : PaintedRowList(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

QPointF ConfessionRowsView::localIn(int index, QPointF point) const
{
    return point - rowRect(index).topLeft();
}

void ConfessionRowsView::clearSelections(std::optional<int> except)
{
    for (int i = 0; i < rowCount(); ++i) {
        // An empty `except` equals no index, so the default argument clears each row.
        if (i == except)
            continue;
        if (auto *row = selectableRow(this->row(i)))
            row->clearSelection();
    }
}

QString ConfessionRowsView::selectedText() const
{
    for (int i = 0; i < rowCount(); ++i) {
        if (auto *row = selectableRow(this->row(i)); row && !row->selectedText().isEmpty())
            return row->selectedText();
    }
    return {};
}

void ConfessionRowsView::mousePressEvent(QMouseEvent *event)
{
    m_selecting.reset();
    m_dragged = false;
    if (event->button() == Qt::LeftButton) {
        if (const std::optional<int> index = rowAt(event->position())) {
            if (auto *row = selectableRow(this->row(*index)); row && row->beginSelection(localIn(*index, event->position()))) {
                // Clearing the other rows leaves at most one selection, which is why
                // selectedText() can stop at the first it finds.
                clearSelections(index);
                m_selecting = index;
                m_pressAt = event->position();
                setFocus(Qt::MouseFocusReason);
                event->accept();
                return;
            }
        }
        // A left press off the text drops the selection; other buttons leave it for copying.
        clearSelections();
    }
    PaintedRowList::mousePressEvent(event);
}

void ConfessionRowsView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_selecting) {
        PaintedRowList::mouseMoveEvent(event);
        return;
    }
    // Once set, m_dragged stays true until the next press, even if the pointer returns to where it
    // started.
    if ((event->position() - m_pressAt).manhattanLength() >= kSelectionDragStart)
        m_dragged = true;
    if (m_dragged) {
        if (auto *row = selectableRow(this->row(*m_selecting)))
            row->extendSelection(localIn(*m_selecting, event->position()));
    }
    event->accept();
}

void ConfessionRowsView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_selecting) {
        PaintedRowList::mouseReleaseEvent(event);
        return;
    }
    const int index = *m_selecting;
    // Ended before the tap runs, so the gesture is over whatever the tap does.
    m_selecting.reset();
    event->accept();
    // After a drag the selection stays in place, ready for Ctrl+C.
    if (m_dragged)
        return;
    // A click on the text without a drag is a tap on the row.
    if (auto *row = selectableRow(this->row(index))) {
        row->clearSelection();
        const QPointF local = localIn(index, event->position());
        if (row->hasActionAt(local))
            runGuarded([row, local] { row->tap(local); }, QStringLiteral("[ConfessionRows] tap"));
    }
}

void ConfessionRowsView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        const QString text = selectedText();
        // With nothing selected the key goes on to the base list and the clipboard keeps its
        // content.
        if (!text.isEmpty()) {
            QGuiApplication::clipboard()->setText(text);
            event->accept();
            return;
        }
    }
    PaintedRowList::keyPressEvent(event);
}

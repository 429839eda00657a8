#pragma once

#include "features/study/application/note_document.h"

#include <QWidget>

class QPushButton;

// Stand-in: the card of an analysis saved in a note: its kind and the label of what it
// analysed, with the toggle "Show word map" / "Hide word map". The word map itself comes
// with the analysis views; the toggle only changes its own text until then.
class StoredAnalysisMapCard : public QWidget
{
    Q_OBJECT

public:
    explicit StoredAnalysisMapCard(NoteBlock block, QWidget *parent = nullptr);

    const NoteBlock &block() const { return m_block; }
    QString kindLabel() const { return m_kind; }
    QPushButton *mapToggle() const { return m_toggle; }
    bool mapShown() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NoteBlock m_block;
    QString m_kind;
    QPushButton *m_toggle = nullptr;
    bool m_shown = false;
};

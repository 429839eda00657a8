#pragma once

#include "models/bible_models.h"

#include <QWidget>

class AnimationController;
class ElidedTextLabel;
class LivePassageText;
class QScrollArea;
class BibleTextSource;
class TickerProvider;

// The quiet quotation at the top of the passage workspace: an accent bar and the text in
// two lines, with a chevron when it is longer; a tap anywhere on it then opens a scrolling
// box of min(0.35 × window height, 190) px with its scroll thumb always shown, and a tap
// closes it again. A text that fits takes no taps; an empty one takes no room. A new text
// closes the box. Height changes and the chevron's turn ease out over 180 ms.
class StudyPassageText : public QWidget
{
    Q_OBJECT

public:
    explicit StudyPassageText(const QString &text = QString(), QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~StudyPassageText() override;

    QString text() const { return m_text; }
    // A different text collapses the view; the same one keeps its state.
    void setText(const QString &text);
    bool isExpanded() const { return m_expanded; }
    // The text needs more than two lines at `width` less the bar, the gap and the chevron.
    bool overflows() const { return m_overflows; }
    // The scrolling box while expanded, else null.
    QScrollArea *scrollBox() const;
    // The expanded box's height for this window.
    int expandedBoxHeight() const;
    // The chevron's turn, 0 (down) to 0.5 (up).
    double chevronTurns() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int naturalHeight() const;
    void relayout(bool animate);
    void placeChildren();

    QString m_text;
    bool m_expanded = false;
    bool m_overflows = false;
    ElidedTextLabel *m_lines;
    QScrollArea *m_scroll;
    ElidedTextLabel *m_whole;
    AnimationController *m_height;
    AnimationController *m_turn;
    double m_fromHeight = 0;
    double m_toHeight = 0;
};

// The study passage in the reader's translation (stored text as fallback), shown in a
// StudyPassageText.
class LivePassageTextView : public QWidget
{
    Q_OBJECT

public:
    explicit LivePassageTextView(BibleTextSource *source = nullptr, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setInputs(const BiblePassage &passage, const QString &translationId);
    LivePassageText &loader() const { return *m_loader; }
    StudyPassageText *view() const { return m_view; }

private:
    LivePassageText *m_loader;
    StudyPassageText *m_view;
};

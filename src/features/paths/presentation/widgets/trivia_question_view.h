#pragma once

#include "features/living_scene/application/original_word.h"
#include "features/paths/domain/scene_foreground.h"
#include "features/paths/domain/trivia_question_look.h"
#include "features/paths/presentation/widgets/trivia_answer_panel.h"
#include "models/trivia_question.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QTextLayout;
class QVBoxLayout;
class TickerProvider;
class TriviaOptionRow;
class TriviaSourceLine;

// What one build of the trivia question view shows; the caller owns the pick and the
// reveal and builds the view anew (`setInputs`) after each change.
struct TriviaQuestionViewInputs
{
    TriviaQuestion question;
    // In display order; normally the answer is one of them.
    QStringList options;
    QString bookName;
    std::optional<QString> picked;
    std::function<void(const QString &option)> onPick;
    TriviaAnswerVersesLoader loadVerses;
    // Absent: the first pick answers. False: picks can change until the caller reveals.
    std::optional<bool> revealed;
    bool showAnswerPanel = false;
    std::optional<OriginalWord> keyword;
    std::optional<QString> keywordReference;
    // Given while the view stands over a living scene: its fixed ink replaces the palette.
    const SceneForeground *foreground = nullptr;
    // The entrance of the keyword card runs on it; the system's frames when none.
    TickerProvider *ticker = nullptr;
    // Off inside a view that scrolls it: the card is then one column at its full height,
    // never split around a fold.
    bool ownScrolling = true;
};

// One Bible-trivia question as a round shows it: a source line (a coloured difficulty chip,
// the book and chapter), the question, the options lettered A., B., C., … as rows, and once
// answered the right option in green, a wrong pick in red and under the options the
// keyword reveal card and, when asked for, the answer panel. Every text is plain. The
// top and bottom panes of a fold split are built only when a fold shows them.
class TriviaQuestionView : public QWidget
{
    Q_OBJECT

public:
    explicit TriviaQuestionView(TriviaQuestionViewInputs inputs, QWidget *parent = nullptr);
    ~TriviaQuestionView() override;

    // The caller's rebuild. The keyword card is kept while the question id stays (its
    // entrance plays once); so is the answer panel, with its verse load.
    void setInputs(TriviaQuestionViewInputs inputs);
    const TriviaQuestionViewInputs &inputs() const { return m_inputs; }

    bool answered() const;
    TriviaQuestionColors colors() const;
    QList<TriviaOptionRow *> rows() const { return m_rows; }
    TriviaSourceLine *sourceLine() const { return m_source; }
    // The keyword reveal card, while shown.
    QWidget *keywordCard() const { return m_card; }
    TriviaAnswerPanel *answerPanel() const { return m_panel; }
    // The answer's letter, "?" when it is not among the options.
    QString answerLetter() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildSingle();
    void rebuildAnswers(const std::optional<QString> &previousId);
    void refreshLooks();

    TriviaQuestionViewInputs m_inputs;
    TriviaSourceLine *m_source = nullptr;
    QLabel *m_questionLabel = nullptr;
    // The rows, the card and the panel, in the single layout or the bottom pane.
    QWidget *m_answersColumn = nullptr;
    QVBoxLayout *m_answers = nullptr;
    QVBoxLayout *m_singleHost = nullptr;
    QVBoxLayout *m_bottomHost = nullptr;
    QList<TriviaOptionRow *> m_rows;
    QPointer<QWidget> m_card;
    QPointer<TriviaAnswerPanel> m_panel;
};

// The chip of the question's difficulty and its book and chapter, painted.
class TriviaSourceLine : public QWidget
{
    Q_OBJECT

public:
    explicit TriviaSourceLine(QWidget *parent = nullptr);

    void set(const QString &chip, const QString &text, const TriviaQuestionColors &colors, TriviaDifficulty difficulty);
    QString chipText() const { return m_chip; }
    QString text() const { return m_text; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_chip;
    QString m_text;
    Color m_chipInk;
    Color m_chipFill;
    Color m_textInk;
};

// One lettered option: a rounded, bordered row whose text is laid out once per width and
// painted, so that a repaint over a moving scene shapes nothing.
class TriviaOptionRow : public QWidget
{
    Q_OBJECT

public:
    TriviaOptionRow(int index, QString option, QWidget *parent = nullptr);

    void setLook(TriviaOptionState state, const TriviaOptionLook &look, bool tappable);
    const QString &option() const { return m_option; }
    QString text() const { return m_text; }
    TriviaOptionState state() const { return m_state; }
    const TriviaOptionLook &look() const { return m_look; }
    bool isTappable() const { return m_tappable; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void tapped(const QString &option);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void layOut(int width) const;

    QString m_option;
    QString m_text;
    TriviaOptionState m_state = TriviaOptionState::plain;
    TriviaOptionLook m_look;
    bool m_tappable = true;
    mutable int m_laidWidth = -1;
    mutable std::unique_ptr<QTextLayout> m_layout;
    mutable int m_textHeight = 0;
};

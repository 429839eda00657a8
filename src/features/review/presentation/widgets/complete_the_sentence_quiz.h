#pragma once

#include "constants/study_language.h"
#include "features/review/application/complete_the_sentence.h"
#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"
#include "shared/widgets/height_for_width_widget.h"

#include "shared/widgets/duo_fold_split.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QuizPushButton;
class QuizResultBar;
class QuizSfx;
class Scheduler;
class TickerProvider;
class WrapRow;

struct CompleteTheSentenceQuizSpec
{
    ReviewCard card;
    // Called once, when the user continues, with whether the answer was right.
    std::function<void(bool correct)> onAnswered;
    // A prepared exercise; none builds one from the card's text.
    std::optional<SentenceExercise> exercise;
    bool isLast = false;
    bool padded = false;
    // The exercise's and the glosses' language; the labels follow the scope.
    StudyLanguage language = StudyLanguage::en;
    TickerProvider *ticker = nullptr;
    Scheduler *scheduler = nullptr;
    QuizSfx *sfx = nullptr;
    // Today, for the card's own exercise; the local date when none.
    std::optional<QDate> today;
    // Where the display folds across, in window coordinates (a Linux window never does).
    std::function<std::optional<FoldBand>()> foldBand;
};

// The sentence with its blank laid out inline (at least 64 px wide, the word bold in it).
class CompleteTheSentenceText : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    CompleteTheSentenceText(const SentenceExercise &exercise, TickerProvider *ticker, QWidget *parent = nullptr);
    ~CompleteTheSentenceText() override;

    // The word shown in the blank (none: a single space) and its colour, cross-fading in 180 ms.
    void setBlank(const std::optional<QString> &word, QColor color);
    std::optional<QString> blankWord() const { return m_word; }
    QColor blankColor() const { return m_color; }
    // The blank's box in this view's coordinates.
    QRectF blankRect() const;
    std::function<void()> onBlankTap;

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Piece
    {
        QString text;
        bool blank = false;
        QPointF at;
        double width = 0;
    };
    QList<Piece> layoutFor(double width, double *height) const;
    double blankWidthFor(const std::optional<QString> &word) const;

    SentenceExercise m_exercise;
    QFont m_font;
    QFont m_blankFont;
    std::optional<QString> m_word;
    std::optional<QString> m_previousWord;
    QColor m_color;
    QColor m_previousColor;
    AnimationController *m_fade;
    QList<Piece> m_pieces;
    bool m_pressed = false;
};

// One option tile. Its look (normal, ghost, right, wrong) moves over 220 ms.
class CompleteTheSentenceTile : public QWidget
{
    Q_OBJECT

public:
    enum class Look { normal, ghost, right, wrong };

    CompleteTheSentenceTile(const QString &word, std::function<void()> onTap, TickerProvider *ticker, QWidget *parent = nullptr);

    QString word() const { return m_word; }
    Look look() const { return m_look; }
    void setLook(Look look);
    void setTappable(bool tappable) { m_tappable = tappable; }
    bool tappable() const { return m_tappable; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_word;
    std::function<void()> m_onTap;
    Look m_from = Look::normal;
    Look m_look = Look::normal;
    AnimationController *m_motion;
    bool m_tappable = true;
    bool m_pressed = false;
};

// The word on its arc from a tile to the blank (or back), on the root navigator's overlay
// layer; it takes no pointer events and removes itself when it lands.
class CompleteTheSentenceFlyingWord : public QWidget
{
    Q_OBJECT

public:
    CompleteTheSentenceFlyingWord(QRectF from, QRectF to, QString word, QFont font, QColor color, std::function<void()> onLanded,
        TickerProvider &ticker, QWidget *overlay);

    void start();
    double progress() const;
    // Where the word's centre stands now, in the overlay's coordinates.
    QPointF centre() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF m_from;
    QRectF m_to;
    QString m_word;
    QFont m_font;
    QColor m_color;
    std::function<void()> m_onLanded;
    AnimationController *m_motion;
};

// The one question view of every quiz: the kicker, the card's title and source, the
// sentence with its blank, the word tiles, Check, then the result bar. It grades nothing:
// Continue reports right or wrong to the host, once.
class CompleteTheSentenceQuiz : public QWidget
{
    Q_OBJECT

public:
    explicit CompleteTheSentenceQuiz(CompleteTheSentenceQuizSpec spec, QWidget *parent = nullptr);
    ~CompleteTheSentenceQuiz() override;

    const std::optional<SentenceExercise> &exercise() const { return m_exercise; }
    const CompleteTheSentence::QuestionState &state() const { return m_state; }
    bool showsFallback() const { return !m_exercise.has_value(); }

    // The parts, for hosts' tests and grabs (null where the state has none).
    CompleteTheSentenceText *sentence() const { return m_sentence; }
    QList<CompleteTheSentenceTile *> tiles() const { return m_tiles; }
    QuizPushButton *checkButton() const { return m_check; }
    QuizResultBar *resultBar() const { return m_result; }
    QuizPushButton *fallbackButton() const { return m_fallbackButton; }
    QString kicker() const;
    // The flying word on the overlay, while one flies.
    CompleteTheSentenceFlyingWord *flyingWord() const { return m_flying; }
    // How many times the view changed its parts (a flight changes them at its start and end).
    int rebuilds() const { return m_rebuilds; }

    // The sentence sits above a fold and the tiles below it (both panes at least 160 px).
    bool isSplitAtFold() const { return m_foldGap && m_foldGap->height() > 0; }

    // Taps, as a tile or the blank report them.
    void tapWord(const QString &word);
    void tapBlank();
    void check();
    void showWhy();

private:
    void buildQuestion(QVBoxLayout *column);
    void buildFallback(QVBoxLayout *column);
    void refresh();
    bool reveal(std::function<void()> then);
    void startFlight(const CompleteTheSentence::Flight &flight, std::chrono::milliseconds delay);
    std::optional<QRectF> overlayRectOf(const QWidget *view, QRectF local) const;
    void answer(bool correct);
    void applyFold();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    CompleteTheSentenceQuizSpec m_spec;
    std::optional<SentenceExercise> m_exercise;
    CompleteTheSentence::QuestionState m_state;
    TickerProvider *m_ticker;
    Scheduler *m_scheduler;
    QLabel *m_kicker = nullptr;
    QScrollArea *m_scroll = nullptr;
    CompleteTheSentenceText *m_sentence = nullptr;
    QList<CompleteTheSentenceTile *> m_tiles;
    QVBoxLayout *m_footer = nullptr;
    QuizPushButton *m_check = nullptr;
    QuizResultBar *m_result = nullptr;
    QuizPushButton *m_fallbackButton = nullptr;
    QPointer<CompleteTheSentenceFlyingWord> m_flying;
    AnimationController *m_scrollRun = nullptr;
    QWidget *m_upper = nullptr;
    QWidget *m_foldGap = nullptr;
    bool m_answered = false;
    bool m_right = false;
    int m_rebuilds = 0;
};

// The why sheet's panel: the whole sentence with the answer in green, and the notes.
class CompleteTheSentenceWhyPanel : public QWidget
{
    Q_OBJECT

public:
    CompleteTheSentenceWhyPanel(const SentenceExercise &exercise, const QString &selected, bool spanish, QWidget *parent = nullptr);

    QStringList notes() const { return m_notes; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_notes;
};

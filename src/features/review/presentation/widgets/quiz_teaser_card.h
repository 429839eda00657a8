#pragma once

#include "features/review/application/quiz_teaser.h"
#include "features/review/application/quiz_teaser_card_rules.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/painted_text_widget.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class ElidedTextLabel;
class QVBoxLayout;
class TickerProvider;
class WrapRow;

// The teaser card's own palette: it looks the same on every theme.
namespace QuizTeaserPalette {
inline const QColor kNavy = QColor(0x15, 0x20, 0x3A);
inline const QColor kDeepNavy = QColor(0x0C, 0x14, 0x28);
inline const QColor kCream = QColor(0xF4, 0xEC, 0xD8);
inline const QColor kGold = QColor(0xE7, 0xB8, 0x4B);
inline const QColor kRose = QColor(0xE7, 0x9A, 0x8E);
} // namespace QuizTeaserPalette

// The navy panel with its thin gold frame and glow; a tap anywhere on it (that no child
// takes) calls `onTap`.
class QuizTeaserWindow : public QWidget
{
    Q_OBJECT

public:
    QuizTeaserWindow(std::function<void()> onTap, bool compact, QWidget *parent = nullptr);

    QVBoxLayout *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
    QVBoxLayout *m_content;
    bool m_pressed = false;
};

// A deep navy disc with a gold rim holding a gold serif "?".
class QuizTeaserMonogram : public QWidget
{
    Q_OBJECT

public:
    explicit QuizTeaserMonogram(double size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_size;
};

// Gold text on a light gold ground inside a gold border ("3 due").
class QuizTeaserBadge : public PaintedTextWidget
{
    Q_OBJECT

public:
    explicit QuizTeaserBadge(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The full form's head: monogram, title over subtitle, and the badge when there is one.
class QuizTeaserHeader : public QWidget
{
    Q_OBJECT

public:
    QuizTeaserHeader(const QString &title, const QString &subtitle, int dueCount, int learnedCount, QWidget *parent = nullptr);

    // None when the counts give no badge.
    QuizTeaserBadge *badge() const { return m_badge; }

private:
    QuizTeaserBadge *m_badge = nullptr;
};

// The compact head: the due disc, the title over the kicker, and the gold pill.
class QuizTeaserCompactHeader : public QWidget
{
    Q_OBJECT

public:
    QuizTeaserCompactHeader(
        const QString &title, const QString &kicker, const QString &buttonLabel, int dueCount, QWidget *parent = nullptr);

    void setButtonLabel(const QString &label);
    QString kicker() const;
    // The due disc's tag ("99+"), none on a bare monogram.
    std::optional<QString> dueTag() const { return m_dueTag; }
    QString pillLabel() const;

private:
    ElidedTextLabel *m_kicker;
    QWidget *m_pill;
    std::optional<QString> m_dueTag;
};

// The teaser sentence: the text around the blank cut to a short window, the blank (gold
// underline, the answer in gold once revealed) set with the punctuation after it as one
// piece on the text's baseline, at most 4 (compact) or 10 lines.
class QuizTeaserSentence : public HeightForWidthWidget
{
    Q_OBJECT

public:
    QuizTeaserSentence(const SentenceExercise &exercise, bool compact, TickerProvider *ticker = nullptr, QWidget *parent = nullptr);
    ~QuizTeaserSentence() override;

    void setRevealed(bool revealed);
    double fontSize() const { return m_fontSize; }
    // The blank's width now (it moves over 220 ms once revealed).
    double blankWidth() const;
    // The laid-out lines, the blank as "[blank]" followed by its punctuation.
    QStringList shownLines() const;

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Piece
    {
        QString text; // with its trailing space
        bool blank = false;
        double x = 0;
        double width = 0;
    };
    struct Line
    {
        QList<Piece> pieces;
    };
    QList<Line> layoutFor(double width) const;
    void relayout();

    SentenceExercise m_exercise;
    bool m_compact;
    double m_fontSize;
    QString m_before;
    QString m_punctuation;
    QString m_after;
    AnimationController *m_reveal;
    QFont m_font;
    QList<Line> m_lines;
    bool m_revealed = false;
};

// How one option chip looks: before an answer (and faded after one), right, or wrong.
enum class QuizTeaserChipLook { open, right, wrong, faded };

// One option word. Before an answer it picks; after one it has no tap of its own.
class QuizTeaserOptionChip : public QWidget
{
    Q_OBJECT

public:
    QuizTeaserOptionChip(const QString &word, bool compact, std::function<void(const QString &)> onPick, TickerProvider *ticker = nullptr,
        QWidget *parent = nullptr);

    QString word() const { return m_word; }
    QuizTeaserChipLook look() const { return m_look; }
    void setLook(QuizTeaserChipLook look);
    QSize sizeHint() const override;

    static QSize chipSize(const QString &word, bool compact, bool withIcon);
    // Paints a chip moving from `from` to `to` (`t` from 0 to 1) in `box`.
    static void paintChip(
        QPainter &painter, const QRectF &box, const QString &word, bool compact, QuizTeaserChipLook from, QuizTeaserChipLook to, double t);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_word;
    bool m_compact;
    std::function<void(const QString &)> m_onPick;
    QuizTeaserChipLook m_from = QuizTeaserChipLook::open;
    QuizTeaserChipLook m_look = QuizTeaserChipLook::open;
    AnimationController *m_motion;
    bool m_pressed = false;
};

// The compact form's one row of chips, scaled down as a whole (never up) to fit its width
// and aligned left; taps are found in the scaled places.
class QuizTeaserCompactChipRow : public QWidget
{
    Q_OBJECT

public:
    QuizTeaserCompactChipRow(
        const QStringList &words, std::function<void(const QString &)> onPick, TickerProvider *ticker = nullptr, QWidget *parent = nullptr);

    void setLooks(const QList<QuizTeaserChipLook> &looks);
    double scale() const;
    // Where chip `index` is drawn, in this view's coordinates.
    QRectF chipRect(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double naturalWidth() const;
    double scaleFor(double width) const;
    int chipAt(QPointF point) const;

    QStringList m_words;
    std::function<void(const QString &)> m_onPick;
    QList<QuizTeaserChipLook> m_from;
    QList<QuizTeaserChipLook> m_looks;
    AnimationController *m_motion;
    int m_pressed = -1;
};

// The option words in the exercise's order: a wrapping flow (full) or one scaled row (compact).
class QuizTeaserOptions : public QWidget
{
    Q_OBJECT

public:
    QuizTeaserOptions(const SentenceExercise &exercise, bool compact, std::function<void(const QString &)> onPick,
        TickerProvider *ticker = nullptr, QWidget *parent = nullptr);

    void setPicked(const std::optional<QString> &picked);
    QList<QuizTeaserChipLook> looks() const { return m_looks; }
    // The full form's chips; empty in the compact form.
    QList<QuizTeaserOptionChip *> chips() const { return m_chips; }
    QuizTeaserCompactChipRow *compactRow() const { return m_row; }

private:
    SentenceExercise m_exercise;
    QList<QuizTeaserOptionChip *> m_chips;
    QuizTeaserCompactChipRow *m_row = nullptr;
    QList<QuizTeaserChipLook> m_looks;
};

// The status icon in gold and one line of text.
class QuizTeaserStatusLine : public QWidget
{
    Q_OBJECT

public:
    explicit QuizTeaserStatusLine(QWidget *parent = nullptr);

    void set(const QString &text, const QString &icon);
    QString text() const;
    QString icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ElidedTextLabel *m_text;
    QString m_icon;
};

// The full-width gold bar at the foot; it has no tap of its own (the card's starts the round).
class QuizTeaserGoButton : public QWidget
{
    Q_OBJECT

public:
    explicit QuizTeaserGoButton(QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};

struct QuizTeaserCardSpec
{
    QString title;
    QString subtitle; // the full form only
    std::function<void()> onStart;
    std::optional<QuizTeaser> teaser;
    int questionCount = 8;
    QString detail; // appended to the status line
    int dueCount = 0;
    int learnedCount = 0;
    bool compact = false;
    TickerProvider *ticker = nullptr;
};

// The invitation into a feature's quiz: its title and review standing, today's teaser
// question to answer in place (never graded), and a tap anywhere else starting a round.
class QuizTeaserCard : public QWidget
{
    Q_OBJECT

public:
    explicit QuizTeaserCard(QuizTeaserCardSpec spec, QWidget *parent = nullptr);

    // A teaser of another card (or to or from none) forgets the picked word.
    void setTeaser(std::optional<QuizTeaser> teaser);
    void setCounts(int dueCount, int learnedCount);
    void setSubtitle(const QString &subtitle);

    const QuizTeaserCardSpec &spec() const { return m_spec; }
    const std::optional<QString> &picked() const { return m_picked.picked(); }
    QuizTeaserCardRules::Pick pick() const;
    QString statusText() const;
    QString statusIcon() const;
    QString buttonLabel() const;

    // The parts as built now (null where the form has none).
    QuizTeaserHeader *header() const { return m_header; }
    QuizTeaserCompactHeader *compactHeader() const { return m_compactHeader; }
    QuizTeaserSentence *sentence() const { return m_sentence; }
    QuizTeaserOptions *options() const { return m_options; }
    QuizTeaserStatusLine *statusLine() const { return m_status; }
    QuizTeaserGoButton *goButton() const { return m_go; }
    ElidedTextLabel *kickerLabel() const { return m_kicker; }

private:
    void rebuild();
    void onPick(const QString &word);
    void showPick();

    QuizTeaserCardSpec m_spec;
    QuizTeaserCardRules::PickedWord m_picked;
    QVBoxLayout *m_outer;
    QuizTeaserWindow *m_window = nullptr;
    QuizTeaserHeader *m_header = nullptr;
    QuizTeaserCompactHeader *m_compactHeader = nullptr;
    ElidedTextLabel *m_kicker = nullptr;
    QuizTeaserSentence *m_sentence = nullptr;
    QuizTeaserOptions *m_options = nullptr;
    QuizTeaserStatusLine *m_status = nullptr;
    QuizTeaserGoButton *m_go = nullptr;
};

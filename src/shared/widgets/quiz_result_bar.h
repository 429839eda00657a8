#pragma once

#include "shared/widgets/press_bounce.h"
#include "utils/color.h"

#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class ElidedTextLabel;
class QLabel;
class TickerProvider;
class TransformEffect;

// The chunky three-dimensional button of the quizzes: a face that sinks 5 px onto a darker
// base while pressed (70 ms, ease-out). Without a tap callback it is disabled: it does not
// sink, keeps the default cursor and is announced as a disabled button; given one later
// (`setOnTap`), it takes clicks again. The label shows
// upper-cased but is announced as given.
class QuizPushButton : public PressableBase
{
    Q_OBJECT

public:
    struct Options
    {
        double height = 52;
        // Defaults: the border colour and the muted text colour.
        std::optional<Color> disabledFill;
        std::optional<Color> disabledLabel;
        // When given, the disabled face has a 1.5 px border of it.
        std::optional<Color> disabledBorder;
    };

    QuizPushButton(const QString &label, Color color, std::function<void()> onTap, Options options, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);
    ~QuizPushButton() override;

    QString label() const { return m_label; }
    void setLabel(const QString &label);
    void setColor(Color color);
    bool isPressed() const { return m_pressed; }
    // How far the face has sunk now, 0..5 px.
    double faceOffset() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void tapDown() override;
    void tapReleased() override;
    void actionChanged() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setPressed(bool pressed);

    QString m_label;
    Color m_color;
    Options m_options;
    AnimationController *m_sink;
    bool m_pressed = false;
};

// The bar that rises at the end of a quiz question: green after a right answer, red after
// a wrong one with the right answer under the title, and the "Why?" and continue (or
// finish) buttons. It rises once (280 ms; at once while animations are off). The texts
// follow the study language in scope.
class QuizResultBar : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        bool correct = false;
        QString answer;
        bool lastQuestion = false;
        std::function<void()> onWhy;
        std::function<void()> onContinue;
        // Flush on the bottom edge: top corners rounded, padding over the bottom inset.
        bool docked = false;
        // Defaults: the palette's surface and text colours.
        std::optional<Color> surfaceColor;
        std::optional<Color> answerColor;
    };

    static constexpr Color kCorrect = Color::argb(0xFF34C759);
    static constexpr Color kIncorrect = Color::argb(0xFFE5484D);

    explicit QuizResultBar(Options options, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~QuizResultBar() override;

    QString title() const;
    // Empty after a right answer.
    QString answerLine() const;
    QuizPushButton *whyButton() const { return m_why; }
    QuizPushButton *continueButton() const { return m_continue; }
    // The rise now (0..1) and the bar's opacity and downward shift it gives.
    double rise() const;
    double opacity() const;
    double slideOffset() const;
    Color background() const;
    double bottomPadding() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTexts();
    void applyRise();
    void applyPadding();

    Options m_options;
    Color m_resultColor;
    AnimationController *m_rise;
    TransformEffect *m_effect;
    QWidget *m_icon = nullptr;
    QLabel *m_title = nullptr;
    ElidedTextLabel *m_answer = nullptr;
    QuizPushButton *m_why = nullptr;
    QuizPushButton *m_continue = nullptr;
    class QVBoxLayout *m_column = nullptr;
};

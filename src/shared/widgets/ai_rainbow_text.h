#pragma once

#include "shared/widgets/painted_text_widget.h"
#include "utils/color.h"

#include <QFont>
#include <QImage>
#include <QWidget>

#include <chrono>
#include <functional>
#include <vector>

class AnimationController;
class TickerProvider;

// A word drawn in moving colours: the glyphs show a repeating horizontal gradient over
// `colors` that slides left by one text width every `period`. With animations off the
// colours stand still.
class AiRainbowText : public PaintedTextWidget
{
    Q_OBJECT

public:
    AiRainbowText(const QString &text, const QFont &font, std::vector<Color> colors,
        std::chrono::milliseconds period = std::chrono::milliseconds(2600), QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~AiRainbowText() override;

    // The gradient's shift now, as a fraction of the text's width (0..1).
    double slide() const;
    bool sliding() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void sync();

    std::vector<Color> m_colors;
    AnimationController *m_slide;
    QImage m_glyphs;
};

// The pill button that starts an AI analysis: a sparkle and the label on the primary
// colour (`primary`) or the surface, ringed by a 2 px rim of the AI colours that turns
// once every 4 s (standing still with animations off). One tap target.
class AiSynthButton : public QWidget
{
    Q_OBJECT

public:
    AiSynthButton(
        const QString &label, bool primary, std::function<void()> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~AiSynthButton() override;

    QString label() const { return m_label; }
    bool isPrimary() const { return m_primary; }
    double rotation() const;
    bool spinning() const;
    // The fill and the colour of the icon and label.
    Color fillColor() const;
    Color inkColor() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QFont labelFont() const;
    void sync();
    void tap();

    QString m_label;
    bool m_primary;
    std::function<void()> m_onTap;
    AnimationController *m_spin;
    bool m_pressed = false;
};

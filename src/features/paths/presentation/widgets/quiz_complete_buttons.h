#pragma once

#include "shared/widgets/press_bounce.h"
#include "utils/color.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

// The painted buttons of the round and path completion views.

// The completion views' column width on wide windows; narrower windows give it their width.
inline constexpr int kQuizCompleteColumnMaxWidth = 480;

// A stadium-cornered button with a centred label: filled, outlined or both.
class QuizCompleteButton : public PressableBase
{
    Q_OBJECT

public:
    struct Look
    {
        std::optional<Color> fill;
        std::optional<Color> border;
        Color text;
        double padH = 28;
        double padV = 14;
        QFont::Weight weight = QFont::Bold;
        double radius = 14;
    };

    QuizCompleteButton(const QString &label, Look look, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    const Look &look() const { return m_look; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void tapDown() override;
    void tapReleased() override;

private:
    QFont font() const;

    QString m_label;
    Look m_look;
    bool m_pressed = false;
};

// A quiet text link; on night land it stands on two soft shadows (blur 3 and 10) of the
// background colour, painted from a blurred copy of the text kept until the text changes.
class QuietLinkButton : public PressableBase
{
    Q_OBJECT

public:
    QuietLinkButton(const QString &label, Color color, std::optional<Color> shadow, std::function<void()> onTap, QWidget *parent = nullptr,
        QFont::Weight weight = QFont::DemiBold, const QString &icon = {}, std::optional<Color> iconColor = std::nullopt);

    QString label() const { return m_label; }
    Color color() const { return m_color; }
    std::optional<Color> shadow() const { return m_shadow; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont font() const;
    void paintContent(QPainter &painter, const QColor &ink, const QColor &iconInk) const;
    const QImage &shadowImage();

    QString m_label;
    Color m_color;
    std::optional<Color> m_shadow;
    QFont::Weight m_weight;
    QString m_icon;
    std::optional<Color> m_iconColor;
    QImage m_shadowImage;
    double m_shadowRatio = 0;
};

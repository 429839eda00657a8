#pragma once

#include "features/paths/domain/trivia_node_state.h"
#include "shared/state/card_decoration.h"
#include "utils/color.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <vector>

class AnimationController;
class TickerProvider;

// Everything a chapter disc draws that can move between two looks.
struct TriviaDiscLook
{
    double size = 44;
    Color fill;
    Color ink;
    Color border;
    double borderWidth = 1.4;
    // How far the whole disc stands below its place (3 while pressed).
    double offsetY = 0;
    // In painting order: the coin's rim, its drop shadow, the current chapter's glow.
    std::vector<BoxShadowSpec> shadows;

    friend bool operator==(const TriviaDiscLook &, const TriviaDiscLook &) = default;

    // The look at rest for a state, tint and size, pressed or hovered.
    static TriviaDiscLook of(TriviaNodeState state, Color tint, double size, bool pressed, bool hovered);
    // A fraction `t` of the way from `from` to `to`.
    static TriviaDiscLook lerp(const TriviaDiscLook &from, const TriviaDiscLook &to, double t);
    // How far the rim's depth reaches below the disc (4 at rest, 1 pressed).
    double rimDepth() const;
};

// The round, coin-like disc of one chapter on a trivia map, with its number. It paints its
// own shadows, so the widget is the disc grown on every side by shadowMargin(); the disc
// stands at its centre. Presses and hover come from the press wrapper around it (setPressed,
// setHovered); every change of look runs over 90 ms (ease-out), at once while the desktop
// disables animations.
class TriviaChapterDisc : public QWidget
{
    Q_OBJECT

public:
    TriviaChapterDisc(
        int chapter, TriviaNodeState state, Color tint, double size, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~TriviaChapterDisc() override;

    int chapter() const { return m_chapter; }
    TriviaNodeState state() const { return m_state; }
    Color tint() const { return m_tint; }
    double discSize() const { return m_size; }
    bool pressed() const { return m_pressed; }
    bool hovered() const { return m_hovered; }

    void setChapter(int chapter);
    void setState(TriviaNodeState state);
    void setTint(Color tint);
    void setDiscSize(double size);
    void setPressed(bool pressed);
    void setHovered(bool hovered);

    // What is drawn now (between the last look and the next while they move).
    TriviaDiscLook lookNow() const;
    // The disc at rest, in the widget's coordinates.
    QRectF discRect() const;
    // The room around the disc its shadows need, pressed or not, in a state.
    static int shadowMargin(TriviaNodeState state, double size);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TriviaDiscLook target() const;
    void changeLook(const std::function<void()> &apply);
    void fitToLooks();

    int m_chapter;
    TriviaNodeState m_state;
    Color m_tint;
    double m_size;
    bool m_pressed = false;
    bool m_hovered = false;
    AnimationController *m_move;
    TriviaDiscLook m_from;
    QFont m_font;
    double m_fontSize = 0;
};

// Paints a disc's look centred on `centre`, chapter number and all.
void paintTriviaDisc(QPainter &painter, QPointF centre, const TriviaDiscLook &look, const QString &number, const QFont &font);

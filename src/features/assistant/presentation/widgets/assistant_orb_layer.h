#pragma once

#include <QPointer>
#include <QWidget>

class AnimationController;

// Stand-in for the study assistant's floating orb layer: a full-window layer between the
// page and the drawer panel, given the drawer's animation. Empty until the assistant
// subsystem draws its orb; it never takes pointer events.
class AssistantOrbLayer : public QWidget
{
    Q_OBJECT

public:
    explicit AssistantOrbLayer(AnimationController *drawer, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_drawer(drawer)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    AnimationController *drawerAnimation() const { return m_drawer; }

private:
    QPointer<AnimationController> m_drawer;
};

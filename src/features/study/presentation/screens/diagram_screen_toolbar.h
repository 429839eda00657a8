#pragma once

#include "features/study/domain/diagram_mode.h"
#include "shared/widgets/press_bounce.h"

#include <QList>
#include <QWidget>

#include <functional>

class TickerProvider;
template<typename T>
class SegmentedTabs;

// One mode of the narrow toolbar: a rounded box with the icon (16 px), 6 px and the label
// (13 px, weight 600, one line), filled with the primary colour when selected, else on the
// surface with a border, in the secondary text colour.
class DiagramModeButton : public PressableBase
{
    Q_OBJECT

public:
    DiagramModeButton(DiagramModeFace face, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    const DiagramModeFace &face() const { return m_face; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DiagramModeFace m_face;
    bool m_selected;
};

// The workspace's mode switch: segmented tabs over the six modes on the desktop shell,
// three rows of two buttons on a narrow window. The connections mode has no button, so
// none is selected while it shows. It keeps no mode of its own: the screen passes it back.
class DiagramModesToolbar : public QWidget
{
    Q_OBJECT

public:
    DiagramModesToolbar(DiagramMode mode, bool desktop, std::function<void(DiagramMode)> onChanged, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    DiagramMode mode() const { return m_mode; }
    void setMode(DiagramMode mode);
    bool isDesktop() const { return m_desktop; }
    // Builds the other face when the shell changed.
    void setDesktop(bool desktop);

    // Null on a narrow window.
    SegmentedTabs<DiagramMode> *tabs() const { return m_tabs; }
    // Empty on the desktop shell.
    QList<DiagramModeButton *> buttons() const { return m_buttons; }

private:
    void rebuild();

    DiagramMode m_mode;
    bool m_desktop;
    std::function<void(DiagramMode)> m_onChanged;
    TickerProvider *m_ticker;
    QWidget *m_face = nullptr;
    SegmentedTabs<DiagramMode> *m_tabs = nullptr;
    QList<DiagramModeButton *> m_buttons;
};

#pragma once

#include "shared/widgets/press_bounce.h"

#include <QString>
#include <QWidget>

#include <functional>

class AnimationController;
class TickerProvider;

// The pieces of the drawer's settings rail, shown instead of the settings dock when the
// shell has a side column on the drawer's side: a disc per settings link, the toggle of
// the name tags, the tags and the veil over the drawer while they show.

// A round disc (as large as the rail gives it) holding the link's icon (26 px; primary when accented, else
// the secondary text colour) on the background colour, ringed in the light border colour.
class RailDisc : public PressableBase
{
    Q_OBJECT

public:
    RailDisc(const QString &icon, const QString &label, bool accented, std::function<void()> onTap, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    bool accented() const { return m_accented; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QString m_label;
    bool m_accented;
};

// A stadium-shaped tag: the label in 13 px semibold (primary when accented, else the text
// colour), 12 px of space sideways and 7 above and below, on the surface colour.
class RailNameTag : public PressableBase
{
    Q_OBJECT

public:
    RailNameTag(const QString &label, std::function<void()> onTap, bool accented, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    bool accented() const { return m_accented; }
    // The tags' cross-fade draws each tag at the column's opacity.
    void setOpacity(double opacity);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    bool m_accented;
    double m_opacity = 1.0;
};

// A 36 x 36 round button with three dots (24 px), primary while the tags show, else muted;
// announced as "Hide labels" while they show and "Show labels" while they are hidden.
class RailLabelsToggle : public PressableBase
{
    Q_OBJECT

public:
    RailLabelsToggle(bool shown, std::function<void()> onToggle, QWidget *parent = nullptr);
    bool labelsShown() const { return m_shown; }
    void setLabelsShown(bool shown);
    QSize sizeHint() const override { return QSize(36, 36); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_shown;
};

// Black at 72 % over its whole box, fading in and out over 160 ms as `shown` changes.
// While hidden it lets every press through to what lies under it; while shown a tap runs
// the dismiss action.
class RailVeil : public QWidget
{
    Q_OBJECT

public:
    RailVeil(bool shown, std::function<void()> onDismiss, TickerProvider *ticker, QWidget *parent = nullptr);
    bool isShown() const { return m_shown; }
    void setShown(bool shown);
    // The opacity drawn now (0 ... 0.72).
    double opacity() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void follow();

    bool m_shown;
    std::function<void()> m_onDismiss;
    AnimationController *m_fade;
};

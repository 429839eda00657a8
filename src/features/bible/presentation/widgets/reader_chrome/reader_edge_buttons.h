#pragma once

#include <QAbstractButton>
#include <QPainterPath>

#include <functional>
#include <memory>

class AnimationController;
class TickerProvider;

// A tab's outline against a screen edge: square on the edge side, rounded by `radius`
// toward the page.
QPainterPath readerEdgeTabShape(const QRectF &body, bool onLeft, double radius);

// A small outlined tab pressed against the reading surface's edge, for the reader's edge
// tabs to place: a 16 × 36 tab in the accent ink holding its icon, inside a 30 × 36 tap
// area. Read as a button with its label. Hidden, it fades out over 200 ms and ignores the
// pointer; shown, it fades back in.
class ReaderEdgeButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kWidth = 30;
    static constexpr int kHeight = 36;

    ReaderEdgeButton(const QString &label, const QString &icon, TickerProvider *ticker = nullptr, QWidget *parent = nullptr);
    ~ReaderEdgeButton() override;

    void setOnLeftEdge(bool onLeft);
    bool onLeftEdge() const { return m_onLeft; }
    // Fades unless `animate` is off (the first placement shows the state as it is).
    void setHiddenOnEdge(bool hidden, bool animate = true);
    bool hiddenOnEdge() const { return m_hidden; }
    void setAction(std::function<void()> action) { m_action = std::move(action); }
    double opacity() const;
    QSize sizeHint() const override { return QSize(kWidth, kHeight); }

Q_SIGNALS:
    // Each step of the fade (whoever lets the pointer through around it follows).
    void opacityChanged(double opacity);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    bool m_onLeft = false;
    bool m_hidden = false;
    std::function<void()> m_action;
    std::unique_ptr<AnimationController> m_fade;
};

// "New tab", with a plus.
class ReaderEdgeNewTab : public ReaderEdgeButton
{
    Q_OBJECT

public:
    explicit ReaderEdgeNewTab(TickerProvider *ticker = nullptr, QWidget *parent = nullptr);
};

// "All tabs", with a grid of four squares.
class ReaderEdgeAllTabs : public ReaderEdgeButton
{
    Q_OBJECT

public:
    explicit ReaderEdgeAllTabs(TickerProvider *ticker = nullptr, QWidget *parent = nullptr);
};

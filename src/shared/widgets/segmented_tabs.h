#pragma once

#include "shared/widgets/fading_segment.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QScrollArea;
class TickerProvider;

// One tab's face: its label, an optional symbol and an optional name for screen readers.
struct SegmentedTabFace
{
    QString label;
    QString icon;
    QString semanticLabel;
};

// One tab of the bar: filled with the primary colour when selected, transparent with
// muted content otherwise (changes fade over 140 ms); the label shrinks to fit.
class SegmentedTabButton : public FadingSegment
{
    Q_OBJECT

public:
    SegmentedTabButton(SegmentedTabFace face, bool selected, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    // The factor the label is drawn at to fit (1 when it fits).
    double labelScale() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    SegmentedTabFace m_face;
};

// The bar of tabs that switches a page between views, over tab indexes: a framed row in
// which the tabs share the width, or scroll sideways (each 112 wide with an icon, else
// 92) when they do not fit. A tap reports the tab's index, the selected one's too; the
// bar keeps no selection of its own.
class SegmentedTabsView : public QWidget
{
    Q_OBJECT

public:
    SegmentedTabsView(QList<SegmentedTabFace> faces, int selected, std::function<void(int index)> onChanged, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }
    bool scrolling() const { return m_scrolling; }
    double cellWidth() const { return m_cell; }
    QList<SegmentedTabButton *> buttons() const { return m_buttons; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void relayout();

    QList<SegmentedTabButton *> m_buttons;
    std::function<void(int)> m_onChanged;
    int m_selected;
    double m_cell;
    bool m_scrolling = false;
    QScrollArea *m_scroll;
    QWidget *m_strip;
};

template<typename T>
struct SegmentedTabOption
{
    T value;
    QString label;
    QString icon;
    QString semanticLabel;
};

// The bar over values of T: `onChanged` gets the tapped tab's value; the parent passes the
// new selection back with setSelected.
template<typename T>
class SegmentedTabs : public SegmentedTabsView
{
public:
    SegmentedTabs(QList<SegmentedTabOption<T>> options, const T &selected, std::function<void(const T &)> onChanged,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr)
        : SegmentedTabsView(
            facesOf(options), indexOf(options, selected),
            [options, onChanged](int index) {
                if (onChanged && index >= 0 && index < options.size()) {
                    onChanged(options.at(index).value);
                }
            },
            parent, ticker)
        , m_options(options)
    { }

    void setSelected(const T &value) { setSelectedIndex(indexOf(m_options, value)); }

private:
    static QList<SegmentedTabFace> facesOf(const QList<SegmentedTabOption<T>> &options)
    {
        QList<SegmentedTabFace> faces;
        for (const auto &option : options) {
            faces.append(SegmentedTabFace{option.label, option.icon, option.semanticLabel});
        }
        return faces;
    }
    static int indexOf(const QList<SegmentedTabOption<T>> &options, const T &value)
    {
        for (int i = 0; i < options.size(); ++i) {
            if (options.at(i).value == value) {
                return i;
            }
        }
        return -1;
    }

    QList<SegmentedTabOption<T>> m_options;
};

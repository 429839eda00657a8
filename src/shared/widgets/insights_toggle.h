#pragma once

#include "shared/widgets/fading_segment.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>

class TickerProvider;

// One segment of an insights toggle: its label on the surface colour when selected (the
// change fades over 160 ms), on nothing otherwise.
class InsightsToggleSegment : public FadingSegment
{
    Q_OBJECT

public:
    InsightsToggleSegment(const QString &label, bool selected, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
};

// The segmented switch of the insights cards over option indexes: a framed row only as
// wide as its segments. A tap reports its segment's index, the selected one's too; the
// switch keeps no choice of its own beyond what it is told.
class InsightsToggleView : public QWidget
{
    Q_OBJECT

public:
    InsightsToggleView(const QStringList &labels, int selected, std::function<void(int index)> onChanged, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }
    QList<InsightsToggleSegment *> segments() const { return m_segments; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<InsightsToggleSegment *> m_segments;
    int m_selected;
};

// The switch over values of T: `onChanged` gets the tapped segment's value; the owner
// passes the new value back with setValue.
template<typename T>
class InsightsToggle : public InsightsToggleView
{
public:
    using Option = QPair<T, QString>;

    InsightsToggle(QList<Option> options, const T &value, std::function<void(const T &)> onChanged, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr)
        : InsightsToggleView(
            labelsOf(options), indexOf(options, value),
            [options, onChanged](int index) {
                if (onChanged && index >= 0 && index < options.size()) {
                    onChanged(options.at(index).first);
                }
            },
            parent, ticker)
        , m_options(options)
    { }

    void setValue(const T &value) { setSelectedIndex(indexOf(m_options, value)); }

private:
    static QStringList labelsOf(const QList<Option> &options)
    {
        QStringList labels;
        for (const Option &option : options) {
            labels.append(option.second);
        }
        return labels;
    }
    static int indexOf(const QList<Option> &options, const T &value)
    {
        for (int i = 0; i < options.size(); ++i) {
            if (options.at(i).first == value) {
                return i;
            }
        }
        return -1;
    }

    QList<Option> m_options;
};

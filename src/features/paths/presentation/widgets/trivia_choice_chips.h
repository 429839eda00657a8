#pragma once

#include "shared/widgets/press_bounce.h"
#include "shared/widgets/wrap_row.h"

#include <QList>
#include <QString>

#include <functional>

class AnimationController;

// One pill of a choice group: a bold label, filled with the primary colour while selected,
// else on the surface colour with a border; the fill moves over 200 ms.
class TriviaChoiceChip : public PressableBase
{
    Q_OBJECT

public:
    TriviaChoiceChip(bool selected, const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);

    bool selected() const { return m_selected; }
    QString label() const { return m_label; }
    void setSelected(bool selected);
    // The fill drawn now.
    QColor shownFill() const;
    QColor labelColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor fillFor(bool selected) const;

    bool m_selected;
    QString m_label;
    AnimationController *m_motion;
};

// A wrapping group of choice chips over any value type, 8 px between chips and lines, one
// chip per value in order. A tap calls onSelected with the chip's value, the selected one
// too.
template<typename T>
class TriviaChoiceChips : public WrapRow
{
public:
    TriviaChoiceChips(QList<T> values, T selected, std::function<QString(const T &)> labelOf, std::function<void(const T &)> onSelected,
        QWidget *parent = nullptr)
        : WrapRow(8, 8, parent)
    {
        for (const T &value : values) {
            auto *chip = new TriviaChoiceChip(
                value == selected, labelOf(value), [onSelected, value] { onSelected(value); }, this);
            add(chip);
            m_chips.append(chip);
        }
    }

    QList<TriviaChoiceChip *> chips() const { return m_chips; }

private:
    QList<TriviaChoiceChip *> m_chips;
};

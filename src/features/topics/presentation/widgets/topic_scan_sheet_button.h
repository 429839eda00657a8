#pragma once

#include <QAbstractButton>

#include <functional>

// A button of the topic scan sheet's faces, painted in the palette: `filled` (the primary
// colour, the text in the background colour, a pill), `outlined` (a 1.2 px border in the
// border colour, a stadium), `text` (the text alone, in the secondary colour) or `link`
// (the text alone, in the primary colour). Greyed and deaf to taps while disabled. One
// button for screen readers.
class TopicScanSheetButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Look { filled, outlined, text, link };

    TopicScanSheetButton(Look look, const QString &text, std::function<void()> onTap, QWidget *parent = nullptr);

    void setLabel(const QString &text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
};

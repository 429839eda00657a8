#pragma once

#include <QWidget>

// The content of a scroll area on a page that paints its background colour
// (`AppColors::background()`) behind the area anyway: it paints that colour itself and is
// opaque, so a scroll moves what is already painted and repaints only the strip it
// uncovers, where a see-through content makes every scroll step repaint every view in
// sight and the page behind them. With a background that is not opaque it paints nothing
// and stays see-through. It leaves the palette alone, so its children draw as before.
class OpaqueScrollContent : public QWidget
{
public:
    explicit OpaqueScrollContent(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

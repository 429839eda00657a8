#pragma once

#include "utils/color.h"

#include <QAbstractButton>

#include <functional>

// A borderless icon button of the hymn players: one glyph at a size in a colour read from
// the palette when it paints; its name is its tooltip and what assistive technology reads.
class HymnGlyphButton : public QAbstractButton
{
    Q_OBJECT

public:
    HymnGlyphButton(
        QString glyph, double glyphPx, std::function<Color()> color, const QString &name, QSize size, QWidget *parent = nullptr);

    void setGlyph(const QString &glyph, const QString &name);
    const QString &glyph() const { return m_glyph; }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_glyph;
    double m_glyphPx;
    std::function<Color()> m_color;
    QSize m_size;
};

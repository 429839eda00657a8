#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// A book title on one line: the name and its suffix (" 3:16") when they fit the width the
// view is given, else the abbreviated name and the suffix; what still does not fit ends in
// an ellipsis.
class AdaptiveBookTitle : public QWidget
{
    Q_OBJECT

public:
    AdaptiveBookTitle(const QString &name, const QString &suffix, const QFont &font, const QColor &colour, QWidget *parent = nullptr);

    // The title for the width the view has now, before any ellipsis.
    QString title() const;
    // The text as drawn.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QString m_suffix;
    QColor m_colour;
};

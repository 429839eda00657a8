#pragma once

#include <QWidget>

class FeatureTourButton;

// The heading line over a section of the settings screens: "[TITLE]" in 11 px of the
// heaviest weight with 0.6 of letter spacing, in the muted colour; the section's tour
// button 2 px after it when there is one; then 12 px and a one-pixel line in the border
// colour to the row's end. 8 px of space above and below. The title is shown as given
// (the screens pass capitals).
class SettingsSectionHeader : public QWidget
{
    Q_OBJECT

public:
    // Takes `tourButton` as its child.
    explicit SettingsSectionHeader(const QString &title, FeatureTourButton *tourButton = nullptr, QWidget *parent = nullptr);

    QString text() const;
    FeatureTourButton *tourButton() const { return m_tour; }
    // In this view's coordinates.
    QRectF titleRect() const;
    QRectF dividerRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    double titleWidth() const;
    double rowHeight() const;

    QString m_title;
    FeatureTourButton *m_tour;
};

#pragma once

#include <QAbstractButton>
#include <QString>

// A 44 × 44 round button of a now-playing sheet's title row: the light surface at 60 % with an icon
// (20 px) or a label (13 px bold), both in the secondary text colour.
class NowPlayingCircleButton : public QAbstractButton
{
    Q_OBJECT

public:
    NowPlayingCircleButton(const QString &label, const QString &icon, QWidget *parent = nullptr);
    void setLabel(const QString &label);
    QString label() const { return m_label; }
    QSize sizeHint() const override { return QSize(44, 44); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_icon;
};

#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

// The choice between a hymn's recordings: a bordered pill with one segment per
// instrument label, the selected one filled in the primary colour. A click on any
// segment, the selected one too, calls the action with its label.
class HymnInstrumentToggle : public QWidget
{
    Q_OBJECT

public:
    HymnInstrumentToggle(QStringList labels, QString selected, std::function<void(const QString &)> onSelect, QWidget *parent = nullptr);

    void setLabels(const QStringList &labels, const QString &selected);
    const QStringList &labels() const { return m_labels; }
    const QString &selected() const { return m_selected; }
    QRectF segmentRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double segmentWidth(int index) const;

    QStringList m_labels;
    QString m_selected;
    std::function<void(const QString &)> m_onSelect;
};

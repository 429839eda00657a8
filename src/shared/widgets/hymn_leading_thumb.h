#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

// Stand-in: the square picture at the start of a hymn's row: corners of 0.24 × its size,
// tinted with the colour of the hymn's first tradition (the primary colour without one)
// and a music note, since no author pictures exist yet.
class HymnLeadingThumb : public QWidget
{
    Q_OBJECT

public:
    HymnLeadingThumb(QString author, QStringList traditions, double size, QWidget *parent = nullptr);

    const QStringList &traditions() const { return m_traditions; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_author;
    QStringList m_traditions;
    double m_size;
};

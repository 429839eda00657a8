#pragma once

#include <QStringList>
#include <QWidget>

// "HOW TO READ THIS": three fixed points on reading the lexicon's figures, in an outlined
// box with an accent bar down its left edge.
class LexiconMethodNote : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kHeading = QStringLiteral("HOW TO READ THIS");
    static const QStringList &points();

    explicit LexiconMethodNote(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

#pragma once

#include "features/lexicon/data/lexeme_copy.h"

#include <QString>
#include <QWidget>

class QLabel;

// The card that warns when one Strong's number covers several senses: the primary sense
// and each other sense with the verses where it is found. An entry that is not conflated
// gives a hidden notice that takes no room.
class LexemeSenseNotice : public QWidget
{
    Q_OBJECT

public:
    explicit LexemeSenseNotice(const LexemeCopyEntry &entry, QWidget *parent = nullptr);

    // The texts of the sense rows, gloss and second line, for tests.
    QList<QPair<QString, QString>> rowTexts() const { return m_rowTexts; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QPair<QString, QString>> m_rowTexts;
};

// The card of a word that has a lexicon entry but no place in the tagged text.
class LexemeMissingDataNotice : public QWidget
{
    Q_OBJECT

public:
    explicit LexemeMissingDataNotice(const QString &headword, QWidget *parent = nullptr);

    QLabel *headingLabel() const { return m_heading; }
    QLabel *bodyLabel() const { return m_body; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_heading = nullptr;
    QLabel *m_body = nullptr;
};

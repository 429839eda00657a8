#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The end of a devotional quiz: a green check, "2 of 3 right" and the closing line (the
// quiz's perfect line or the note that missed cards come back in Review).
class DevotionalQuizSummary : public QWidget
{
    Q_OBJECT

public:
    DevotionalQuizSummary(int correct, int total, const QString &perfectLine, QWidget *parent = nullptr);

    QString countText() const;
    QString closingText() const;

private:
    QLabel *m_count;
    QLabel *m_closing;
};

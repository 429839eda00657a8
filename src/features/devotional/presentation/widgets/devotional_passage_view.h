#pragma once

#include <QString>
#include <QWidget>

#include <optional>

// Stand-in: the passage step of the session, given the chapter it reads, the verses it
// focuses (none for the whole chapter) and the step's header label. It keeps them, fills
// the space it is given and shows nothing yet.
class DevotionalPassageView : public QWidget
{
    Q_OBJECT

public:
    DevotionalPassageView(QString book, int chapter, std::optional<int> focusStart, std::optional<int> focusEnd, QString headerLabel,
        QWidget *parent = nullptr);

    QString book() const { return m_book; }
    int chapter() const { return m_chapter; }
    std::optional<int> focusStart() const { return m_focusStart; }
    std::optional<int> focusEnd() const { return m_focusEnd; }
    QString headerLabel() const { return m_headerLabel; }

private:
    QString m_book;
    int m_chapter;
    std::optional<int> m_focusStart;
    std::optional<int> m_focusEnd;
    QString m_headerLabel;
};

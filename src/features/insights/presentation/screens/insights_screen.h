#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// Stand-in for the book insights view while it is embedded in the reader's inspector: the
// book (and chapter) as its title, a short line, and the close button the host gives.
class InsightsScreen : public QWidget
{
    Q_OBJECT

public:
    InsightsScreen(QString bookId, QString bookName, std::optional<int> chapter, std::function<void()> onClose, QWidget *parent = nullptr);

    const QString &bookId() const { return m_bookId; }
    std::optional<int> chapter() const { return m_chapter; }
    QString title() const;
    // The host's close action.
    void requestClose();

private:
    QString m_bookId;
    QString m_bookName;
    std::optional<int> m_chapter;
    std::function<void()> m_onClose;
};

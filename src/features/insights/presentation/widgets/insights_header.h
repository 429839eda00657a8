#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

// The insights page's header: the back arrow when the page can go back, the book's name
// over "INSIGHTS", and the close button when a host gives one.
class InsightsHeader : public QWidget
{
    Q_OBJECT

public:
    // `onBack` none: no back arrow (embedded). `onClose` none: no close button.
    InsightsHeader(const QString &title, std::function<void()> onBack, std::function<void()> onClose, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    QToolButton *backButton() const { return m_back; }
    QToolButton *closeButton() const { return m_close; }

private:
    QLabel *m_title;
    QToolButton *m_back = nullptr;
    QToolButton *m_close = nullptr;
};

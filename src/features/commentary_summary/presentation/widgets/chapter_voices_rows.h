#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class AnimatedGradientBorder;
class TickerProvider;

// The head of the chapter voices sheet: its drag handle, "<scope> · one page each" with a
// close button, and how many voices of the comparison it lists.
class ChapterVoicesHead : public QWidget
{
    Q_OBJECT

public:
    ChapterVoicesHead(const QString &scopeLabel, int knownCount, std::function<void()> onClose, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString sentence() const { return m_sentence; }
    QWidget *closeButton() const { return m_close; }

private:
    QString m_title;
    QString m_sentence;
    QWidget *m_close;
};

// "Compare them on <scope>": its rainbow ring turns once two summaries are ready; the tap
// is always there. Under it the readiness line.
class ChapterVoicesFooter : public QWidget
{
    Q_OBJECT

public:
    ChapterVoicesFooter(const QString &scopeLabel, const QStringList &readyNames, std::function<void()> onTap, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    bool isReady() const { return m_ready; }
    QString readiness() const { return m_readiness; }
    QWidget *button() const { return m_button; }
    AnimatedGradientBorder *ring() const { return m_ring; }

private:
    bool m_ready;
    QString m_readiness;
    QWidget *m_button;
    AnimatedGradientBorder *m_ring;
};

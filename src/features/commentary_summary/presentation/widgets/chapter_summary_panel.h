#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class TickerProvider;

// A card that says where a summary stands when there is none to show: a title, a text, a
// busy bar while something is under way, and an action button.
class ChapterSummaryPanel : public QWidget
{
    Q_OBJECT

public:
    struct Action
    {
        QString label;
        std::function<void()> onTap;
    };

    ChapterSummaryPanel(
        QString title, QString text, bool busy, std::optional<Action> action, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    QString title() const { return m_title; }
    QWidget *actionButton() const { return m_button; }

private:
    QString m_title;
    QWidget *m_button = nullptr;
};

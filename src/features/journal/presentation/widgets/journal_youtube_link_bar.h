#pragma once

#include "shared/widgets/press_bounce.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

// Opens a journal video in the browser, at `atSeconds` when given. The link comes from the
// user or a synced row, so only an http(s) address with a host is handed over; anything
// else, or a browser that did not take it, shows "Couldn't open the video." for 4 seconds
// while `context` lives.
Task<> openJournalYoutube(QPointer<QWidget> context, QString link, std::optional<int> atSeconds = std::nullopt);

// "Watch on YouTube": a red square with a play arrow, the title above the shortened link,
// and an open-in-new icon; a tap opens the link.
class JournalYoutubeLinkBar : public PressableBase
{
    Q_OBJECT

public:
    explicit JournalYoutubeLinkBar(QString link, QWidget *parent = nullptr);

    const QString &link() const { return m_link; }
    // What the bar shows of the link.
    QString shownLink() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void hoverChanged(bool hovered) override;

private:
    QString m_link;
    bool m_hovered = false;
};

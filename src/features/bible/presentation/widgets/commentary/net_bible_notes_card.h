#pragma once

#include "utils/task.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class CommentaryVoiceCard;
class QScrollArea;

// The last page of the commentator pager: what the NET Bible's notes on the verse hold,
// and a button that opens the verse on the notes site in the browser. It pages like a
// commentator's card; below 190 px of height it leaves out the site's badge.
class NetBibleNotesCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBadgeMinHeight = 190;

    struct Inputs
    {
        QString bookName;
        int chapter = 0;
        int verse = 0;
        std::function<void()> onToggleExpanded;
        bool expanded = false;
        // The notes site's host; default: the build's setting.
        QString host;
        // Opens an address outside the app and answers whether that worked; default: the
        // platform's opener.
        std::function<Task<bool>(QUrl)> launch;
    };

    explicit NetBibleNotesCard(Inputs inputs, QWidget *parent = nullptr);

    QString host() const { return m_inputs.host; }
    QString reference() const;
    QUrl address() const;
    QWidget *badge() const { return m_badge; }
    QWidget *openButton() const { return m_open; }
    CommentaryVoiceCard *frame() const { return m_card; }
    // Opens the verse on the site; a failure says so in a snack bar while the card is
    // still shown.
    void open();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    static Task<> runOpen(
        QPointer<NetBibleNotesCard> self, std::function<Task<bool>(QUrl)> launch, QUrl address, QString host);

    Inputs m_inputs;
    CommentaryVoiceCard *m_card = nullptr;
    QWidget *m_badge = nullptr;
    QWidget *m_open = nullptr;
};

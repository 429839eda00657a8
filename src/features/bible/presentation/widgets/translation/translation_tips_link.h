#pragma once

#include "shared/widgets/open_hint_chip.h"
#include "utils/task.h"

#include <QUrl>

#include <functional>

class CircularProgress;
class QNetworkAccessManager;
class Scheduler;
class TickerProvider;

struct TranslationTipsLinkDeps
{
    // The verse count of every chapter of the book as in the King James text; default:
    // the text service's. A failure counts as no counts.
    std::function<Task<QList<int>>(QString bookId)> kjvVerseCounts;
    // Defaults: the process's network access, the system scheduler and ticker.
    QNetworkAccessManager *network = nullptr;
    Scheduler *scheduler = nullptr;
    TickerProvider *ticker = nullptr;
};

// "Translation TIPs": a pill that opens a verse's page on the outside translators' notes
// site in the browser, or the site's search for the reference when the site has no page
// for it. While the address is being found it shows a small ring in place of its icon;
// when the address cannot be opened it says "Couldn't open <host>." for 4 s.
class TranslationTipsLink : public KitChip
{
    Q_OBJECT

public:
    struct Inputs
    {
        QString bookId;
        // The English name the site knows the book by.
        QString bookName;
        int chapter = 0;
        int verse = 0;
        // The site (see TranslationTips::site).
        QUrl site;
    };

    TranslationTipsLink(Inputs inputs, TranslationTipsLinkDeps deps = {}, QWidget *parent = nullptr);

    bool busy() const { return m_busy; }
    const Inputs &inputs() const { return m_inputs; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void open();
    static Task<> openTask(QPointer<TranslationTipsLink> self, Inputs inputs, TranslationTipsLinkDeps deps);
    void finish(bool opened);

    Inputs m_inputs;
    TranslationTipsLinkDeps m_deps;
    bool m_busy = false;
    CircularProgress *m_ring = nullptr;
};

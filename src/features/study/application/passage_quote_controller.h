#pragma once

#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class DebouncedCall;
class Scheduler;

// One item a quote lets the user leave in or out (a commentator of a comparison).
struct PassageQuoteOption
{
    QString id;
    QString label;
    bool chosen = true;
    // A compact word count shown after the label ("1.2k").
    QString words;
    // The portrait's address; empty for none.
    QString portrait;
};

// What the chosen verses will yield, as the picker's caller sizes them.
struct PassageQuote
{
    // The picker's primary action shows it as its label.
    QString label;
    // The sentence of the quote line.
    QString detail;
    // The primary action is enabled only when true.
    bool ok = false;
    QList<PassageQuoteOption> options;
    // The quote for another choice of options, at once; none when there is nothing to
    // choose.
    std::function<PassageQuote(const QSet<QString> &chosen)> recompute;
};

// Asks the picker's caller for the quote of (book id, book name, chapter, first, last). A
// StateError's message is shown as the reason it failed.
using PassageQuoter = std::function<Task<PassageQuote>(QString bookId, QString bookName, int chapter, int first, int last)>;

// Keeps the quote of the picker's selection up to date: a change of the selection shows
// "loading" at once and asks the quote source 350 ms after the last change; every
// request, toggle and clear starts a new generation, and an answer of an older one is
// dropped. Notifies through changed().
class PassageQuoteController : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDebounce{350};

    explicit PassageQuoteController(PassageQuoter quoter, QObject *parent = nullptr);
    PassageQuoteController(PassageQuoter quoter, Scheduler &scheduler, QObject *parent = nullptr);
    ~PassageQuoteController() override;

    const std::optional<PassageQuote> &quote() const { return m_quote; }
    bool loading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    int generation() const { return m_generation; }

    void request(const QString &bookId, const QString &bookName, int chapter, int first, int last);
    // The selection is gone: nothing shown, an answer in flight dropped.
    void clear();
    // Chooses or leaves out an option: the quote's own recompute shows at once, the source
    // is asked again after the pause. Nothing without a quote that can recompute.
    void toggle(const QString &optionId);
    // The last request again; nothing without one.
    void retry();
    // Cancels the pending question; later answers change nothing.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    struct Request
    {
        QString bookId;
        QString bookName;
        int chapter = 0;
        int first = 0;
        int last = 0;
    };

    void askNow();
    void answered(int generation, std::optional<PassageQuote> quote, std::optional<QString> error);
    friend Task<> askPassageQuote(
        QPointer<PassageQuoteController> controller, PassageQuoter quoter, Request request, int generation);

    PassageQuoter m_quoter;
    std::unique_ptr<DebouncedCall> m_debounce;
    std::optional<PassageQuote> m_quote;
    bool m_loading = false;
    std::optional<QString> m_error;
    int m_generation = 0;
    std::optional<Request> m_last;
    bool m_disposed = false;
};

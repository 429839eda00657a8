#pragma once

#include "shared/widgets/open_hint_chip.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class BibleSearchController;
class WrapRow;

// A suggestion of the search help, and the word chips of a search without results: a
// bordered pill with its text in semibold secondary colour; a tap runs the action.
class BibleSearchSuggestionChip : public KitChip
{
    Q_OBJECT

public:
    static constexpr int kHeight = 32;

    BibleSearchSuggestionChip(const QString &text, std::function<void()> onTap, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The buttons of the search messages: filled with the primary colour, outlined, or a
// bare text button.
class BibleSearchActionButton : public KitChip
{
    Q_OBJECT

public:
    enum class Look { filled, outlined, text };

    BibleSearchActionButton(const QString &label, Look look, std::function<void()> onTap, QWidget *parent = nullptr);
    Look look() const { return m_look; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
};

// The help of an empty search box: how searching works, five suggestions to try and
// where the edition is searched.
class BibleSearchIdle : public QWidget
{
    Q_OBJECT

public:
    BibleSearchIdle(const QString &translationId, bool online, std::function<void(const QString &)> tryText, QWidget *parent = nullptr);

    QList<BibleSearchSuggestionChip *> suggestions() const { return m_chips; }
    QString helpText() const;
    QString whereLine() const;

private:
    QList<BibleSearchSuggestionChip *> m_chips;
    QString m_help;
    QString m_where;
};

// A centred message of the search list: an icon, a semibold title, an optional body in
// the secondary colour and its actions in a wrapping row 8 apart.
class BibleSearchMessage : public QWidget
{
    Q_OBJECT

public:
    BibleSearchMessage(
        const QString &icon, const QString &title, const std::optional<QString> &body, QList<QWidget *> actions, QWidget *parent = nullptr);

    // "Search KJV", "Search BSB", "Search WEB", each for an id the translation table knows.
    static QList<QWidget *> searchInstead(std::function<void(const QString &)> action);

    const QString &icon() const { return m_icon; }
    const QString &title() const { return m_title; }
    const std::optional<QString> &body() const { return m_body; }
    QList<QWidget *> actions() const { return m_actions; }

private:
    QString m_icon;
    QString m_title;
    std::optional<QString> m_body;
    QList<QWidget *> m_actions;
};

// The status entries of the list, for the controller's status: the searching line, the
// offline, not-downloaded and error messages, and the message of a search without hits.
namespace BibleSearchStatusViews {

QWidget *searching(const QString &translationId, QWidget *parent = nullptr);
// Null for a status that has no message of its own.
BibleSearchMessage *message(BibleSearchController &controller);
BibleSearchMessage *noResults(BibleSearchController &controller, std::function<void(const QString &)> tryText);

} // namespace BibleSearchStatusViews

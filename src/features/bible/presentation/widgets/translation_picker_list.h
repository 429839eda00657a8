#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

// How far the list's edges fade where it is wrapped in a scroll-more hint.
inline constexpr double kTranslationListHintHeight = 44.0;

// The reading translations under their picker groups, each a row with its name, its
// abbreviation and an "Online" tag for texts read over the network, the current one
// checked; ending in the "Translation copyright notices" footer. With a second-select
// callback, each other row also offers to read it beside the main text, and the second
// one is marked. Up and Down move the keyboard focus from row to row.
class TranslationPickerList : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        QString currentId;
        std::function<void(const QString &id)> onSelect;
        std::optional<QString> secondId;
        std::function<void(const QString &id)> onSelectSecond;
        std::function<void()> onCopyrights;
        // Only the texts that cover both testaments.
        bool wholeCanonOnly = false;
    };

    explicit TranslationPickerList(Options options, QWidget *parent = nullptr);

    // The row of `id`, null when the list does not show it.
    QAbstractButton *rowFor(const QString &id) const;
    // The rows in order, the footer last.
    QList<QAbstractButton *> focusChain() const { return m_chain; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Options m_options;
    QList<QAbstractButton *> m_chain;
};

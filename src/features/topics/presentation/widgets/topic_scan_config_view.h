#pragma once

#include "features/topics/domain/topic_scan_scope.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class AnimatedGradientBorder;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class SettingsSwitch;
class TopicScanBookChip;
class TopicScanSheetButton;

// A catalogue's traditions as filter chips, largest count first, labelled "Reformed · 120"
// and selected while chosen; nothing at all for a tally without named traditions. A tap
// hands a copy of the chosen set with the name added or taken out to `onChanged` (an empty
// set means every tradition).
class TopicScanTraditionChips : public QWidget
{
    Q_OBJECT

public:
    TopicScanTraditionChips(
        const QHash<QString, int> &tally, const QStringList &chosen, std::function<void(QStringList)> onChanged, QWidget *parent = nullptr);

    QList<TopicScanBookChip *> chips() const { return m_chips; }

private:
    QList<TopicScanBookChip *> m_chips;
};

// One corpus of the scan: its icon, title and subtitle, an optional trailing button and the
// switch, with the tradition chips under them. Bordered in the primary colour while on.
class TopicScanCorpusCard : public QWidget
{
    Q_OBJECT

public:
    TopicScanCorpusCard(const QString &icon, const QString &title, std::function<void(bool)> onSwitched, QWidget *parent = nullptr);

    // Replaces what the card shows; the card takes `trailing` and `chips` over (either may
    // be null) and drops the earlier ones.
    void show(const QString &subtitle, bool on, QWidget *trailing, TopicScanTraditionChips *chips);

    QString subtitle() const;
    bool isOn() const { return m_on; }
    SettingsSwitch *toggle() const { return m_switch; }
    QWidget *trailing() const { return m_trailing; }
    TopicScanTraditionChips *chips() const { return m_chips; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void(bool)> m_onSwitched;
    QLabel *m_subtitle;
    QWidget *m_trailingSlot;
    QVBoxLayout *m_column;
    SettingsSwitch *m_switch = nullptr;
    QWidget *m_trailing = nullptr;
    TopicScanTraditionChips *m_chips = nullptr;
    bool m_on = false;
};

// "Start scan", a pill in the primary colour inside the rainbow ring (radius 26, width 2),
// which turns only while starting is possible; disabled otherwise.
class TopicScanStartFooter : public QWidget
{
    Q_OBJECT

public:
    explicit TopicScanStartFooter(std::function<void()> onStart, QWidget *parent = nullptr);

    void setStartEnabled(bool enabled);
    TopicScanSheetButton *button() const { return m_button; }
    AnimatedGradientBorder *ring() const { return m_ring; }

private:
    TopicScanSheetButton *m_button;
    AnimatedGradientBorder *m_ring;
};

// The scan sheet before a scan: the header with its close button, the line saying whether
// the matches update this topic or build a new one, the name and the definition, the
// Bible, letters and hymns cards and the start footer. The view holds the two text fields;
// the sheet holds the scope and the catalogue figures and hands them back through
// setScope() and setCatalogInfo() after each change it is told of.
class TopicScanConfigView : public QWidget
{
    Q_OBJECT

public:
    struct Callbacks
    {
        std::function<void(TopicScanScope)> scopeChanged;
        std::function<void()> start;
        std::function<void()> close;
        // Opens the book picker on the given books; nothing when it was dismissed. Defaults
        // to the picker sheet over this view.
        std::function<void(QStringList, std::function<void(std::optional<QStringList>)>)> chooseBooks;
    };

    TopicScanConfigView(const QString &name, const QString &definition, bool scanInPlace, Callbacks callbacks, QWidget *parent = nullptr);

    void setScope(const TopicScanScope &scope);
    void setCatalogInfo(const std::optional<TopicScanCatalogInfo> &info);

    QString name() const;
    QString definition() const;
    QLineEdit *nameField() const { return m_name; }
    QPlainTextEdit *definitionField() const { return m_definition; }
    QString modeText() const;
    TopicScanCorpusCard *bibleCard() const { return m_bible; }
    TopicScanCorpusCard *lettersCard() const { return m_letters; }
    TopicScanCorpusCard *hymnsCard() const { return m_hymns; }
    TopicScanStartFooter *footer() const { return m_footer; }
    QAbstractButton *closeButton() const { return m_close; }

private:
    void refresh();
    void change(const TopicScanScope::Changes &changes);

    Callbacks m_callbacks;
    TopicScanScope m_scope = TopicScanScope::opening();
    std::optional<TopicScanCatalogInfo> m_info;
    QLabel *m_mode;
    QLineEdit *m_name;
    QPlainTextEdit *m_definition;
    TopicScanCorpusCard *m_bible;
    TopicScanCorpusCard *m_letters;
    TopicScanCorpusCard *m_hymns;
    TopicScanStartFooter *m_footer;
    QAbstractButton *m_close;
};

#pragma once

#include "features/bible/presentation/widgets/translation/translation_download_controls.h"
#include "utils/task.h"

#include <QAbstractButton>
#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class BibleAudioAvailability;
class QAbstractButton;
class QLabel;
class TranslationOffers;
class TranslationPickerRow;

// The small outlined "2nd": on the second text's row in the primary colour and inert; on
// the others muted, a tap making that translation the text read beneath each verse.
class TranslationSecondChip : public QAbstractButton
{
    Q_OBJECT

public:
    TranslationSecondChip(bool isSecond, const QString &abbreviation, std::function<void()> onTap, QWidget *parent = nullptr);

    bool isSecond() const { return m_second; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_second;
};

// The app's translation offers, one for the run, so that each text is probed once.
TranslationOffers &appTranslationOffers();
// Starts probing the reading translations in the background, so that the first picker
// opened already lists every one that reads here.
void probeReadingTranslations();

// How far the list's edges fade where it is wrapped in a scroll-more hint.
inline constexpr double kTranslationListHintHeight = 44.0;

// The reading translations a pick can open (TranslationOffers; the current and second
// ones always), under their picker groups, a group without such a row left out; rows come
// and go as the offers' answers change. Each row names the translation
// (abbreviation, a speaker when it has narration, an "Online" tag for texts read over the
// network, the full name, the rights line) and ends in its controls: the "2nd" chip while
// the host reads two texts (never on the current row), the check mark on the current
// one, the narrated audio's control and the offline text's. The list ends in the
// "Translation copyright notices" footer. Up and Down move the keyboard focus from row
// to row. The controls follow the download stores; the speaker and the catalogue entries
// arrive as the audio availability answers.
class TranslationPickerList : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        QString currentId;
        std::function<void(const QString &id)> onSelect = {};
        std::optional<QString> secondId = {};
        std::function<void(const QString &id)> onSelectSecond = {};
        std::function<void()> onCopyrights = {};
        // Only the texts that cover both testaments.
        bool wholeCanonOnly = false;
        TranslationDownloadDeps downloads = {};
        // Default: the app's.
        BibleAudioAvailability *availability = nullptr;
        // Which translations may be listed. Default: the app's.
        TranslationOffers *offers = nullptr;
    };

    explicit TranslationPickerList(Options options, QWidget *parent = nullptr);

    // The row of `id`, null when the list does not show it.
    QAbstractButton *rowFor(const QString &id) const;
    // The ids of the rows listed now, in order.
    QStringList listedIds() const;
    // The rows in order, the footer last.
    QList<QAbstractButton *> focusChain() const { return m_chain; }
    // Whether `id`'s row shows the speaker, and the catalogue entry it was given.
    bool rowHasAudio(const QString &id) const;
    std::optional<BibleAudioCatalogEntry> rowEntry(const QString &id) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the rows the offers allow and the captions of groups that keep one.
    void applyOffers();
    void askAvailability();
    static Task<> loadCatalog(QPointer<TranslationPickerList> self, BibleAudioAvailability *availability);
    static Task<> loadHasAudio(QPointer<TranslationPickerList> self, BibleAudioAvailability *availability, QString id);

    Options m_options;
    QList<QAbstractButton *> m_chain;
    QHash<QString, TranslationPickerRow *> m_rows;
    // Each group's caption and its rows' ids.
    QList<std::pair<QLabel *, QStringList>> m_groups;
};

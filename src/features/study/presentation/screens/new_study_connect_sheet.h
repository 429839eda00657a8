#pragma once

#include "features/study/application/new_study_connect.h"
#include "features/study/presentation/screens/connect_type_sheet.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BibleStudyStore;
class NewNotePickerPrimaryButton;
class QLabel;
class QVBoxLayout;
class TickerProvider;

struct ConnectSheetDeps
{
    NewStudyConnectDeps load;
    ConnectTypeSheetDeps types;
    TickerProvider *ticker = nullptr;
    // The passage picker of "Connect another passage"; default: the study picker, whose
    // pick becomes a cross reference from the study's first verse.
    std::function<Task<std::optional<CrossReference>>(QWidget *context, int sourceVerse)> pickPassage;
    // The type sheet of a card; default: openConnectTypePicker.
    std::function<Task<std::optional<ReferenceType>>(QWidget *context, ConnectTypeRequest request)> pickType;
};

// "Connect related verses": the unlinked cross references of a new study as cards to tick,
// each ticked card with its type chip, "Connect another passage", and the button that
// stores every ticked card ("Add 2 connections & open study", or "Not now"). A failed
// write leaves the sheet open with a line saying so, ready for another try.
class NewStudyConnectSheet : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kCommitFailedText = QStringLiteral("Couldn't save the connections \u2014 try again.");

    NewStudyConnectSheet(BibleStudyStore *store, QString passageId, NewStudyConnectData data, ConnectSheetDeps deps = {},
        QWidget *parent = nullptr);

    const ConnectCards &cards() const { return m_cards; }
    bool committing() const { return m_committing; }
    QString headerLine() const;
    QString errorLine() const;
    NewNotePickerPrimaryButton *primaryButton() const { return m_primary; }
    // The card views in order.
    QList<QWidget *> cardViews() const;

    void toggleCard(int index);
    void openCardType(int index);
    void addCustomPassage();
    void addCard(const ResolvedXref &card);
    void commit();
    void closeSheet();

    // The texts the cards loaded, by card key.
    QString cachedText(const QString &cardKey) const { return m_texts.value(cardKey); }

private:
    friend Task<> connectSheetCardType(QPointer<NewStudyConnectSheet> sheet, int index);
    friend Task<> connectSheetCustom(QPointer<NewStudyConnectSheet> sheet);
    friend Task<> connectSheetCommit(QPointer<NewStudyConnectSheet> sheet);
    friend Task<> connectSheetLoadText(QPointer<NewStudyConnectSheet> sheet, QString key, CrossReference xref);

    void refresh();
    void loadTextFor(const ResolvedXref &card);

    BibleStudyStore *m_store;
    QString m_passageId;
    NewStudyConnectData m_data;
    ConnectSheetDeps m_deps;
    ConnectCards m_cards;
    bool m_committing = false;
    bool m_failed = false;
    bool m_closed = false;
    QHash<QString, QString> m_texts;
    QSet<QString> m_loading;
    QLabel *m_header = nullptr;
    QLabel *m_topics = nullptr;
    QLabel *m_error = nullptr;
    QVBoxLayout *m_cardColumn = nullptr;
    QList<QPointer<QWidget>> m_cardViews;
    NewNotePickerPrimaryButton *m_primary = nullptr;
    QueuedRebuild m_rebuildLater{this, [this] { refresh(); }};
};

// Loads the connect data when none is given and, when there is some and `context` is still
// there, shows the sheet (82 % of the window high, on the background colour) until it
// closes. With nothing to connect it completes at once. Default store: the app's.
Task<> showNewStudyConnectSheet(QWidget *context, QString passageId, BibleStudyStore *store = nullptr,
    std::optional<NewStudyConnectData> data = std::nullopt, ConnectSheetDeps deps = {});
